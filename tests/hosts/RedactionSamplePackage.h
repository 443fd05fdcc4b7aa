// A package to redact: pages of Liberation Sans text made through the page insert path, with
// social security numbers (one split over two text runs, one running over a page break), names,
// other words and a raster.
#pragma once

#include <string>
#include <vector>

namespace redactiontest {

// The numbers the sample holds, and the words that must survive their redaction.
const std::vector<std::string>& SampleNumbers();
const std::vector<std::string>& SampleWords();

// Writes the three sample pages `copies` times over as a package whose index is
// `folder`/Index.xdl; false when it cannot be written.
bool WriteSamplePackage(const std::string& folder, int copies);

}  // namespace redactiontest
