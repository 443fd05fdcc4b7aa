// A package to redact: pages of Liberation Sans text made through the page insert path, with
// social security numbers (one split over two text runs, one running over a page break), an
// e-mail address, names, other words and a raster.
#pragma once

#include <string>
#include <vector>

#include "../markup/tools/TextPageBuilder.h"

namespace redactiontest {

// The numbers the sample holds, and the words that must survive their redaction.
const std::vector<std::string>& SampleNumbers();
const std::vector<std::string>& SampleWords();

// Writes the three sample pages `copies` times over as a package whose index is
// `folder`/Index.xdl; false when it cannot be written.
bool WriteSamplePackage(const std::string& folder, int copies);

// Writes pages of those lines as a package whose index is `folder`/Index.xdl, a raster on the
// first page and every `rasterEvery`-th after it; false when it cannot be written.
bool WriteTextPackage(const std::string& folder, const std::vector<std::vector<TextLine>>& pages, size_t rasterEvery);

}  // namespace redactiontest
