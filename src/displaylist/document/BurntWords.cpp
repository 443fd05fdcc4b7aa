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

bool RemoveBurntPieces(DLString& text, const std::vector<DLString>& pieces) {
  bool changed = false;
  for (const DLString& piece : pieces) {
    // Folding keeps the length: a shorter text cannot hold the piece. Every erase asks this of
    // every page name, so the answer must come without folding anything.
    if (piece.GetLength() == 0 || piece.GetLength() > text.GetLength()) continue;
    const DLString needle = Folded(piece);
    for (int at = Folded(text).Find(needle.GetData()); at >= 0; at = Folded(text).Find(needle.GetData())) {
      DLString kept = text.Mid(0, at);
      kept += text.Mid(at + piece.GetLength(), text.GetLength() - at - piece.GetLength());
      text = kept;
      changed = true;
    }
  }
  if (changed) text.Trim();
  return changed;
}

}  // namespace OXU
