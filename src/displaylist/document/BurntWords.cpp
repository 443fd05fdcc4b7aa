#include "displaylist/document/BurntWords.h"

#include "platform/crt16/wide_ctype.h"

namespace OXU {

namespace {

void AddPiece(std::vector<DLString>& pieces, const DLString& before, int first, int end) {
  if (end > first) pieces.push_back(before.Mid(first, end - first));
}

DLString Folded(const DLString& text) {
  DLString folded = text;
  for (int i = 0; i < folded.GetLength(); ++i) folded.GetData()[i] = towlower(folded.GetAt(i));
  return folded;
}

// A character of a word as the search's whole-word rule counts one: letters, digits and the
// connecting underscore.
bool IsWordCharacter(char16_t c) { return iswalnum(c) || c == u'_'; }

// Whether the occurrence of `piece` at `at` in `text` stands as the burnt word did: a piece
// that begins (ends) with a word character does not continue a word of the text before (after)
// it, so that "plan" never cuts the letters out of "Planet" or "explanation".
bool StandsAlone(const DLString& text, int at, const DLString& piece) {
  const int end = at + piece.GetLength();
  if (at > 0 && IsWordCharacter(piece.GetAt(0)) && IsWordCharacter(text.GetAt(at - 1))) return false;
  if (end < text.GetLength() && IsWordCharacter(piece.GetAt(piece.GetLength() - 1)) && IsWordCharacter(text.GetAt(end)))
    return false;
  return true;
}

}  // namespace

std::vector<DLString> BurntPieces(const DLString& before, const DLString& after) {
  std::vector<DLString> pieces;
  if (before.GetLength() != after.GetLength()) return pieces;
  int first = -1;
  for (int i = 0; i <= before.GetLength(); ++i) {
    const bool burnt = i < before.GetLength() && after.GetAt(i) == kErasedCharacter &&
                       before.GetAt(i) != kErasedCharacter && !iswspace(before.GetAt(i));
    if (burnt && first < 0) first = i;
    if (!burnt && first >= 0) {
      AddPiece(pieces, before, first, i);
      first = -1;
    }
  }
  return pieces;
}

std::vector<DLString> PiecesOf(const DLString& text) {
  std::vector<DLString> pieces;
  int first = -1;
  for (int i = 0; i <= text.GetLength(); ++i) {
    const bool inPiece = i < text.GetLength() && !iswspace(text.GetAt(i)) && text.GetAt(i) != kErasedCharacter;
    if (inPiece && first < 0) first = i;
    if (!inPiece && first >= 0) {
      AddPiece(pieces, text, first, i);
      first = -1;
    }
  }
  return pieces;
}

bool RemoveBurntPieces(DLString& text, const std::vector<DLString>& pieces) {
  bool changed = false;
  for (const DLString& piece : pieces) {
    // Folding keeps the length: a shorter text cannot hold the piece. Every erase asks this of
    // every page name, so the answer must come without folding anything.
    if (piece.GetLength() == 0 || piece.GetLength() > text.GetLength()) continue;
    const std::u16string needle(Folded(piece).GetData(), piece.GetLength());
    DLString kept;
    const DLString folded = Folded(text);
    const std::u16string_view haystack(folded.GetData(), folded.GetLength());
    int copied = 0;
    for (size_t at = haystack.find(needle); at != std::u16string_view::npos; at = haystack.find(needle, at + 1)) {
      const int position = static_cast<int>(at);
      if (position < copied || !StandsAlone(text, position, piece)) continue;
      kept += text.Mid(copied, position - copied);
      copied = position + piece.GetLength();
    }
    if (copied == 0) continue;
    kept += text.Mid(copied, text.GetLength() - copied);
    text = kept;
    changed = true;
  }
  if (changed) text.Trim();
  return changed;
}

}  // namespace OXU
