// Drawing a page as the viewer does, to compare what a pass changed with what the page shows.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "displaylist/document/ZODPage.h"

namespace OXU::testing {

// The bytes of a white 24-bit raster of width x height pixels on which the screen renderer drew
// the page's main list, one page unit to a pixel over 0..width by 0..height.
std::vector<uint8_t> DrawPage(ZODPage& page, int width, int height);

// Where two drawings of one size differ: "same", or the number of differing pixels and the
// first of them (x, y from the top left).
std::string DescribeDifference(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b, int width, int height);

}  // namespace OXU::testing
