// What one search text of the search language carries into the search: its form, the options
// of its options block, the colours of its expressions and the named sub-expressions it defines.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "geometry/DLColor.h"

namespace OXU {

class CDisplayListApp;
class DLString;

// Named texts a query hands to the macro table: the M option's name=value pairs, or the parts
// of a person's name. The default expression serves conditional macro invocations.
struct SubExpressionEntry {
  std::u16string name;
  std::u16string value;
  int32_t subExpression = 0;  // 0 when made by the M option
};

struct SubExpressionMap {
  std::vector<SubExpressionEntry> entries;
  std::u16string defaultExpression;
};

// The colours of a query: one per expression index, with the indices the query set itself.
struct SearchColours {
  std::vector<DLColor> colours;
  std::vector<bool> explicitlySet;
};

struct SearchOptions {
  bool wholeWord = false;
  bool matchCase = false;
  bool findAll = false;
  bool spanPieces = false;
  bool fromCurrent = false;
  bool forward = true;
  int pageIndex = -1;
  // How the caller wants the outcome: shown in the view, and where the search starts.
  bool showHit = true;
  bool useStart = false;
  int startPage = 0;
  int startPosition = 0;  // -1 with useStart: the end of the start page going back
  const DLString* searchInText = nullptr;  // searched instead of the document when given
  int subExpression = 0;  // capture group reported as the hit
  DLColor colour;         // the query colour
  bool colourSet = false; // the C option gave a colour without an index
  SearchColours colours;
  SubExpressionMap subExpressions;
};

enum class SearchForm { kUnprefixed, kPhrase, kAnyOf, kMacro, kPattern, kRegex, kName };

// A search text cut into its form, options block and search text. Without a colon behind the
// options block the text is empty and no option is read.
struct QueryParts {
  SearchForm form = SearchForm::kUnprefixed;
  bool hasOptions = false;
  std::u16string_view options;
  std::u16string_view text;
};

QueryParts SplitQuery(std::u16string_view query);

// The app's search palette and highlight colour, and the palette cursor of one query.
class SearchPalette {
 public:
  explicit SearchPalette(const CDisplayListApp* app) : app_(app) {}
  DLColor GetPaletteColor(int index) const;
  DLColor NextPaletteColor();
  DLColor GetHighlightColor() const;
  // The colour a query starts with: palette colour 0 for find all, else the highlight colour.
  DLColor DefaultColour(bool findAll) const { return findAll ? GetPaletteColor(0) : GetHighlightColor(); }

 private:
  const CDisplayListApp* app_;
  int cursor_ = 0;
};

// Reads an options block into the options; unknown letters add the warning "Invalid
// Parameter" (29). Colour indices the block did not set take the query colour when the C
// option set one, else the palette's next colours.
void ParseSearchOptions(std::u16string_view block, SearchOptions& options, SearchPalette& palette);

// The highest expression index a C option may colour: a query never has more expressions.
constexpr int kMaxColourIndex = 1023;

}  // namespace OXU
