// What a burn took out of a page's text, and the same taken out of the names and other texts a
// document keeps beside its pages (page names, bookmarks, the package index's texts, page links,
// the texts of markups), so that a burnt word leaves every text of the package and not only the
// page.
#pragma once

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "displaylist/elements/ZODDrawTruetypeText.h"
#include "foundation/DLString.h"

namespace OXU {

// The pieces of `before` that `after` (the same text, kErasedCharacter where a burn erased)
// no longer holds, split at white space. Empty when the two do not line up.
std::vector<DLString> BurntPieces(const DLString& before, const DLString& after);

// The pieces of a text that a burn is about to take out, split at white space.
std::vector<DLString> PiecesOf(const DLString& text);

// Every piece a burn took out of a document, each once whatever its case. A text loses each
// piece where it stands as the burnt word stood (as the search's whole-word rule reads words:
// never the letters of a longer word), in one pass over the text however many pieces are known.
class BurntWordSet {
 public:
  // Whether the piece was new (pieces that differ only in case are one).
  bool Add(const DLString& piece);
  void Add(const std::vector<DLString>& pieces) {
    for (const DLString& piece : pieces) Add(piece);
  }
  size_t Count() const { return folded_.size(); }
  bool IsEmpty() const { return folded_.empty(); }
  // Takes every known piece out of the text, then white space at either end; whether the text
  // changed. Where pieces overlap, the longest that starts first goes.
  bool RemoveFrom(DLString& text) const;

 private:
  struct Hash {
    using is_transparent = void;
    size_t operator()(std::u16string_view key) const { return std::hash<std::u16string_view>()(key); }
  };
  struct Equal {
    using is_transparent = void;
    bool operator()(std::u16string_view a, std::u16string_view b) const { return a == b; }
  };
  // The length of the known piece that stands at `at` of the text (folded beside it), 0 when
  // none does.
  int MatchAt(const DLString& text, const std::u16string& folded, int at) const;

  // Each piece once, folded to lower case.
  std::vector<std::u16string> folded_;
  // A piece is found by how it begins: the folded word it starts with, or its first character
  // when it starts with no word character. Each key lists the folded pieces it begins.
  std::unordered_map<std::u16string, std::vector<size_t>, Hash, Equal> byLead_;
};

}  // namespace OXU
