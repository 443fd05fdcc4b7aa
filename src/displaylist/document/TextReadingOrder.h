// The order in which a page's pieces of text are read, from where they lie alone: loaders hand
// text over in whatever order their source drew it (a right column before the left, the words
// of one line one by one), and selection, copying and search must follow the reader's eye.
#pragma once

#include <cstddef>
#include <vector>

#include "geometry/DLRect.h"

namespace OXU {

// One piece of text as it lies on the page (page y runs up). Vertical pieces are characters of
// East Asian columns, whose columns are read from right to left.
struct TextReadingItem {
  DLRect box;
  bool vertical = false;
};

// The items in reading order, grouped into the lines they are read in: columns (blocks divided
// by a wide gap from top to bottom) one after the other from the left, bands divided by a gap
// across from the top, and within a band the lines from the top, each from the left.
std::vector<std::vector<size_t>> OrderTextForReading(const std::vector<TextReadingItem>& items);

}  // namespace OXU
