// The search members of the redlineable controller: every search text of the viewer (the search
// bar, automation, find and redact, privacy patterns, scripts, person names) is turned into
// regular expressions through one language and run over the document's text by
// FindExpressions, which also shows the outcome through the search host.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "displaylist/document/ZODTextSearchDocument.h"
#include "foundation/DLString.h"
#include "markup/tools/PersonName.h"
#include "markup/tools/SearchQuery.h"

namespace OXU {

class CDisplayListApp;
class ISearchHost;
class MacroTable;

// The result codes of a search.
enum SearchResult : int {
  kSearchNothingAnywhere = 1,  // nothing found over the whole document, or nothing searched
  kSearchNothingFromHere = 2,  // nothing found from a place inside the document
  kSearchFound = 3,
};

// Everything one run of compiled expressions needs.
struct ExpressionSearch {
  bool matchCase = false;
  bool findAll = false;
  int pageIndex = -1;
  bool spanPieces = false;
  bool fromCurrent = false;
  bool forward = true;
  bool singleLine = false;
  DLColor colour;
  std::vector<DLColor> colours;  // per expression; may be shorter than the expressions
  std::vector<std::u16string> expressions;
  std::vector<std::u16string> contextExpressions;  // missing ones are empty
  bool contextHits = false;
  int subExpression = 0;
  bool showHit = true;
  bool useStart = false;
  int startPage = 0;
  int startPosition = 0;
  const DLString* searchInText = nullptr;  // searched instead of the document when given
};

// Where a search reaches what is not its own. Each may be null: without an app the colours are
// black and no event is sent, without macros nothing expands, without a host nothing is found.
struct SearchServices {
  CDisplayListApp* app = nullptr;
  MacroTable* macros = nullptr;
  ISearchHost* host = nullptr;
};

class ZODRedlineSearch {
 public:
  // The app's UI callback hears this event at the end of every run.
  static constexpr int kEventSearchEnded = 39;

  explicit ZODRedlineSearch(const SearchServices& services) : services_(services) {}

  // Instead of searching, every run that would search is recorded here (the compiled
  // expressions of a query, for explaining it) and answers 1.
  void SetExplainSink(std::vector<ExpressionSearch>* sink) { explainSink_ = sink; }
  // Find-all runs over the document hand their hits to the sink page by page as they are found,
  // instead of returning them in the results and showing them through the host.
  void SetHitSink(IHitSink* sink) { hitSink_ = sink; }

  // A search text of any form, with the caller's options (its colour is ignored: a query starts
  // with the default colour).
  int FindAndRedact(std::u16string_view text, const SearchOptions& options, std::vector<HitRecord>& results);

  // The forms, each with a query's options.
  int FindPhrase(std::u16string_view phrase, const SearchOptions& options, std::vector<HitRecord>& results);
  int FindAnyOf(std::u16string_view text, const SearchOptions& options, std::vector<HitRecord>& results);
  int FindMacro(std::u16string_view name, const SearchOptions& options, std::vector<HitRecord>& results);
  int FindPattern(std::u16string_view pattern, const SearchOptions& options, std::vector<HitRecord>& results);
  int FindRegex(std::u16string_view text, const SearchOptions& options, std::vector<HitRecord>& results);
  int FindPersonName(const PersonName& name, const SearchOptions& options, std::vector<HitRecord>& results);

  int FindExpressions(const ExpressionSearch& search, std::vector<HitRecord>& results);
  // Whether a run could not search: an expression the engine cannot read or gave up on. Such a
  // run answers as one that found nothing, with its warning on the warning list.
  bool Failed() const { return failed_; }

 private:
  int RunExpressions(const ExpressionSearch& search, std::vector<HitRecord>& results);
  // Where a document search starts, and the result it has when it finds nothing; false when it
  // stops before searching (after the last hit going forward, before the first going back).
  bool FindStart(const ExpressionSearch& search, int& page, int& position, int& result);
  void ShowHit(const std::vector<HitRecord>& results);
  // Makes the next search start just past the hit (its records) in the search's direction;
  // false when the hit starts the document going back.
  static bool StartPast(const std::vector<HitRecord>& hit, SearchOptions& options);
  bool LooseSpacing();
  ExpressionSearch BaseSearch(const SearchOptions& options) const;
  // The text of a hit, from the document's text.
  DLString HitText(const HitRecord& hit);

  SearchServices services_;
  SearchPalette palette_{nullptr};
  std::vector<ExpressionSearch>* explainSink_ = nullptr;
  IHitSink* hitSink_ = nullptr;
  bool failed_ = false;
};

}  // namespace OXU
