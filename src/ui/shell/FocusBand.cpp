/*
 * Places the focus band's rows within an area and clamps its size.
 */
#include "ui/shell/FocusBand.h"

#include <algorithm>

namespace OXU {
namespace {

constexpr int kEdgeRoom = 30;

}  // namespace

int32_t ClampFocusSize(int64_t pixels) {
  return static_cast<int32_t>(std::clamp<int64_t>(pixels, kFocusSizeMin, kFocusSizeMax));
}

// With top 0 and size 123, a height of 400 gives rows 138 to 261. A height of 100 is under 183, so
// rows 30 to 70; a height of 40 leaves an empty band at 20.
RECT FocusBand(const RECT& area, int32_t focusSize) {
  const int height = std::max(0, static_cast<int>(area.bottom - area.top));
  if (height < focusSize + 2 * kEdgeRoom) {
    const int room = std::min(kEdgeRoom, height / 2);
    return RECT{area.left, area.top + room, area.right, area.top + height - room};
  }
  const int centre = static_cast<int>(height * 0.5);
  return RECT{area.left, area.top + static_cast<int>(centre - focusSize * 0.5), area.right,
              area.top + static_cast<int>(centre + focusSize * 0.5)};
}

}  // namespace OXU
