// What a burn took out of a page's text, and the same taken out of the names and other texts a
// document keeps beside its pages (page names, bookmarks, the package index's texts), so that a
// burnt word leaves every text of the package and not only the page.
#pragma once

#include <vector>

#include "foundation/DLString.h"

namespace OXU {

// The erased character that takes a burnt character's place until the page text is made again.
constexpr char16_t kErasedCharacter = 0xFFFF;

// The pieces of `before` that `after` (the same text, kErasedCharacter where a burn erased)
// no longer holds, split at white space. Empty when the two do not line up.
std::vector<DLString> BurntPieces(const DLString& before, const DLString& after);

// The pieces of a text that a burn is about to take out, split at white space.
std::vector<DLString> PiecesOf(const DLString& text);

// Takes each piece out of the text where it stands as the burnt word stood, whatever its case
// (as the search's whole-word rule reads words: never the letters of a longer word), then white
// space at either end; whether the text changed.
bool RemoveBurntPieces(DLString& text, const std::vector<DLString>& pieces);

}  // namespace OXU
