// Erasing a run's characters for a burn, and closing what was erased once the burn is done.
#include <algorithm>
#include <vector>

#include "displaylist/elements/ZODDrawTruetypeText.h"

namespace OXU {

namespace {

// The text without its `count` characters from `at` on.
DLString Without(const DLString& text, int at, int count) {
  DLString kept = text.Left(at);
  kept += text.Mid(at + count, text.GetLength() - at - count);
  return kept;
}

}  // namespace

void ZODDrawTruetypeText::CollapsePositions(int first, int last) {
  if (cumulative_) {
    for (int i = first; i < last && i < static_cast<int>(advances_.size()); ++i) advances_[i] = advances_[last];
  } else if (last < static_cast<int>(advances_.size())) {
    // Own advances: the range keeps its width in its first character.
    for (int i = first + 1; i <= last; ++i) {
      advances_[first] += advances_[i];
      advances_[i] = 0.0f;
    }
  }
  // The glyphs drawn for the range become empty spaces ending where the range ends.
  int lastGlyph = -1;
  for (size_t g = 0; g < glyphSources_.size(); ++g)
    if (glyphSources_[g] >= first && glyphSources_[g] <= last) lastGlyph = static_cast<int>(g);
  for (size_t g = 0; g < glyphSources_.size(); ++g) {
    if (glyphSources_[g] < first || glyphSources_[g] > last) continue;
    glyphs_.GetData()[g] = spaceGlyph_;
    if (cumulative_) glyphAdvances_[g] = glyphAdvances_[lastGlyph];
    else if (static_cast<int>(g) != lastGlyph) glyphAdvances_[g] = 0.0f;
  }
}

void ZODDrawTruetypeText::EraseTextRange(int& runningIndex, int first, int last) {
  if (IsEmpty()) return;
  if (RelativeRange(runningIndex, first, last)) {
    for (int i = first; i <= last; ++i) characters_.GetData()[i] = kErasedCharacter;
    CollapsePositions(first, last);
    StoreRecordSize(0);
  }
  // A shadow copy takes the numbers of the text it duplicates, which follows it.
  if (!shadow_) runningIndex += characters_.GetLength();
}

bool ZODDrawTruetypeText::CloseErasedRuns() {
  const int count = characters_.GetLength();
  const auto isErased = [this](int i) { return characters_.GetAt(i) == kErasedCharacter; };
  bool any = false;
  for (int i = 0; i < count && !any; ++i) any = isErased(i);
  if (!any) return false;
  // An advance for every character before any goes: a run never measured shares its length
  // evenly, and would spread it over fewer characters after.
  if (advances_.size() < static_cast<size_t>(count)) {
    advances_ = OwnAdvances();
    if (cumulative_)
      for (size_t i = 1; i < advances_.size(); ++i) advances_[i] += advances_[i - 1];
    advancesKnown_ = true;
  }
  const bool shaped = displayToLogical_.size() == static_cast<size_t>(count) && shapedDisplay_.GetLength() == count;
  std::vector<bool> logicalGone(shaped ? static_cast<size_t>(shapedSource_.GetLength()) : 0, false);
  // From the last run on, so that the places of the runs before stay.
  for (int last = count - 1; last >= 0; --last) {
    if (!isErased(last)) continue;
    int first = last;
    while (first > 0 && isErased(first - 1)) --first;
    const int gone = last - first;
    characters_.GetData()[first] = u' ';
    if (gone > 0) {
      if (cumulative_) {
        advances_[first] = advances_[last];
      } else {
        for (int k = first + 1; k <= last; ++k) advances_[first] += advances_[k];
      }
      characters_ = Without(characters_, first + 1, gone);
      advances_.erase(advances_.begin() + first + 1, advances_.begin() + last + 1);
      for (int& source : glyphSources_) {
        if (source > last) source -= gone;
        else if (source > first) source = first;
      }
      if (shaped) {
        for (int k = first + 1; k <= last; ++k) logicalGone[static_cast<size_t>(displayToLogical_[k])] = true;
        displayToLogical_.erase(displayToLogical_.begin() + first + 1, displayToLogical_.begin() + last + 1);
        shapedDisplay_ = Without(shapedDisplay_, first + 1, gone);
      }
    }
    last = first;
  }
  if (shaped) {
    // The logical text loses the same characters; every place after them moves up.
    std::vector<int> before(logicalGone.size() + 1, 0);
    for (size_t k = 0; k < logicalGone.size(); ++k) before[k + 1] = before[k] + (logicalGone[k] ? 1 : 0);
    for (int& at : displayToLogical_) at -= before[static_cast<size_t>(at)];
    const bool logicalMatches = logicalText_.GetLength() == shapedSource_.GetLength();
    for (size_t k = logicalGone.size(); k-- > 0;) {
      if (!logicalGone[k]) continue;
      shapedSource_.Delete(static_cast<int>(k));
      if (logicalMatches) logicalText_.Delete(static_cast<int>(k));
    }
  }
  StoreRecordSize(0);
  return true;
}


}  // namespace OXU
