#include "displaylist/document/BurntWords.h"

#include <algorithm>

#include "platform/crt16/wide_ctype.h"

namespace OXU {

namespace {

void AddPiece(std::vector<DLString>& pieces, const DLString& before, int first, int end) {
  if (end > first) pieces.push_back(before.Mid(first, end - first));
}

// Folding keeps the length, so that places in the folded text are places in the text.
std::u16string Folded(const char16_t* text, int length) {
  std::u16string folded(text, static_cast<size_t>(length));
  for (char16_t& c : folded) c = static_cast<char16_t>(towlower(c));
  return folded;
}

// A character of a word as the search's whole-word rule counts one: letters, digits and the
// connecting underscore.
bool IsWordCharacter(char16_t c) { return iswalnum(c) || c == u'_'; }

// How a folded text that starts at `at` is looked up: the word that starts there, else its
// first character.
std::u16string_view LeadAt(std::u16string_view folded, size_t at) {
  size_t end = at;
  while (end < folded.size() && IsWordCharacter(folded[end])) ++end;
  return folded.substr(at, std::max<size_t>(end - at, 1));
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

bool BurntWordSet::Add(const DLString& piece) {
  if (piece.GetLength() == 0) return false;
  std::u16string folded = Folded(piece.GetData(), piece.GetLength());
  const std::u16string_view lead = LeadAt(folded, 0);
  auto it = byLead_.find(lead);
  if (it == byLead_.end()) it = byLead_.emplace(std::u16string(lead), std::vector<size_t>()).first;
  for (size_t known : it->second)
    if (folded_[known] == folded) return false;
  it->second.push_back(folded_.size());
  folded_.push_back(std::move(folded));
  return true;
}

int BurntWordSet::MatchAt(const DLString& text, const std::u16string& folded, int at) const {
  // A piece that begins with a word character begins a word of the text: it never takes the
  // end of a longer word.
  const bool wordStart = IsWordCharacter(text.GetAt(at));
  if (wordStart && at > 0 && IsWordCharacter(text.GetAt(at - 1))) return 0;
  const auto found = byLead_.find(LeadAt(folded, static_cast<size_t>(at)));
  if (found == byLead_.end()) return 0;
  int longest = 0;
  for (size_t index : found->second) {
    const std::u16string& piece = folded_[index];
    const int end = at + static_cast<int>(piece.size());
    if (end > text.GetLength() || static_cast<int>(piece.size()) <= longest ||
        folded.compare(static_cast<size_t>(at), piece.size(), piece) != 0)
      continue;
    // Nor the beginning of one.
    if (end < text.GetLength() && IsWordCharacter(piece.back()) && IsWordCharacter(text.GetAt(end))) continue;
    longest = static_cast<int>(piece.size());
  }
  return longest;
}

bool BurntWordSet::RemoveFrom(DLString& text) const {
  if (folded_.empty() || text.GetLength() == 0) return false;
  const std::u16string folded = Folded(text.GetData(), text.GetLength());
  DLString kept;
  int copied = 0;
  for (int at = 0; at < text.GetLength();) {
    const int length = MatchAt(text, folded, at);
    if (length == 0) {
      ++at;
      continue;
    }
    kept += text.Mid(copied, at - copied);
    at += length;
    copied = at;
  }
  if (copied == 0) return false;
  kept += text.Mid(copied, text.GetLength() - copied);
  kept.Trim();
  text = kept;
  return true;
}

}  // namespace OXU
