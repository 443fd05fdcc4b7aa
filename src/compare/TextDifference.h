// One run of the two comparison texts: added (only in the second), deleted (only in the first),
// changed (a run of the first replaced by one of the second) or unchanged. Positions are code
// unit indexes into the comparison texts, -1 when not used.
#pragma once

#include <cstdint>
#include <list>

namespace OXU {

enum class DifferenceKind : int { kAdded = 0, kDeleted = 1, kChanged = 2, kUnchanged = 3 };

struct TextDifference {
  int32_t first1 = -1, last1 = -1;  // inclusive
  // For an added run: the position in the first text before which it stands.
  int32_t anchor1 = -1;
  int32_t first2 = -1, last2 = -1;
  // For a deleted run: the position in the second text before which it stood.
  int32_t anchor2 = -1;
  // The display lines of the run in each pane and its band, filled by the panes' layout; for
  // added, deleted and changed runs relative to the band's first line.
  int32_t firstLine1 = -1, lastLine1 = -1, firstLine2 = -1, lastLine2 = -1;
  int32_t group = -1;
  DifferenceKind kind = DifferenceKind::kUnchanged;
  // On unchanged runs: the panes may fold it (and remember here whether they did).
  uint8_t foldable = 0;
};

// In text order.
using TextDifferenceList = std::list<TextDifference>;

}  // namespace OXU
