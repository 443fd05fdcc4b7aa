// Pages of text built as a loader builds them: Liberation Sans through the page insert path.
#pragma once

#include <string>
#include <vector>

#include "displaylist/document/ZODPage.h"

namespace redactiontest {

// One run of text on a page: where its baseline starts (page units, y up) and the length it is
// fitted to (0: its own). A line that ends in a hyphen and a blank runs on into the next line.
struct TextLine {
  std::u16string text;
  float x = 50.0f;
  float y = 700.0f;
  float length = 0.0f;
};

// Pages 600 x 800 units (6 x 8 inches); a raster 100 x 50 units at (400, 100) when asked.
void BuildTextPage(OXU::ZODPage& page, const std::vector<TextLine>& lines, bool raster);

}  // namespace redactiontest
