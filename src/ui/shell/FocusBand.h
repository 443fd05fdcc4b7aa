// The reading band of focus mode: `focusSize` rows across the middle of the drawing area, the
// size kept within 50..200. An area too low for the band and 30 rows above and below it keeps
// 30 rows from each edge instead, and never fewer than half of itself, so the band stays inside
// even an area 0 rows high.
#pragma once

#include <cstdint>

#include "platform/win/WinTypes.h"

namespace OXU {

constexpr int32_t kFocusSizeMin = 50;
constexpr int32_t kFocusSizeMax = 200;
constexpr int32_t kFocusSizeDefault = 123;

int32_t ClampFocusSize(int64_t pixels);
RECT FocusBand(const RECT& area, int32_t focusSize);

}  // namespace OXU
