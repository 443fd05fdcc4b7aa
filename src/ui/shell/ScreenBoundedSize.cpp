/*
 * Clamps each side separately; the inner maximum keeps the upper bound from falling below 0.
 */
#include "ui/shell/ScreenBoundedSize.h"

#include <algorithm>

namespace OXU {

SIZE ScreenBoundedSize(int width, int height) {
  return SIZE{std::clamp(width, 0, std::max(0, GetSystemMetrics(SM_CXSCREEN))),
              std::clamp(height, 0, std::max(0, GetSystemMetrics(SM_CYSCREEN)))};
}

}  // namespace OXU
