// Drawing a page as the viewer does, to compare what a pass changed with what the page shows.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "displaylist/document/ZODPage.h"

namespace OXU {
class ZODRenderer;
}  // namespace OXU

namespace OXU::testing {

// The bytes of a white 24-bit raster of width x height pixels on which the screen renderer drew
// the page's main list, one page unit to a pixel over 0..width by 0..height (rows from the bottom,
// row y holding page y); `over` (may be empty) draws after the page.
std::vector<uint8_t> DrawPage(ZODPage& page, int width, int height,
                              const std::function<void(ZODRenderer&)>& over = {});

// Where two drawings of one size differ: "same", or the number of differing pixels and the
// first of them (x, y from the top left).
std::string DescribeDifference(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b, int width, int height);

}  // namespace OXU::testing
