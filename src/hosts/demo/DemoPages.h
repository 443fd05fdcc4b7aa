// The demonstration's sample document: pages of vector drawing, text and a raster image, built
// through the page insert path as a loader builds them.
#pragma once

#include "displaylist/document/ZODPage.h"

namespace OXU {

inline constexpr int kDemoPageCount = 3;

// Page 1: a floor plan of lines, dashes, fills, hatches, circles and a gradient. Page 2: text
// in several sizes, weights, colours and directions. Page 3: a raster image with a frame and a
// caption. Pages are 11 by 8.5 inches in hundredths of an inch.
void BuildDemoPage(int pageNumber, ZODPage& page);

}  // namespace OXU
