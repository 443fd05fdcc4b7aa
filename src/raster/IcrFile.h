// Reading the system's own colour file (".icr"); the writers are CColorRasterImage members.
#pragma once

#include "raster/ColorRasterImage.h"
#include "raster/RasterProgress.h"

namespace OXU {

// At full size for n = 1, else reduced by n with n x n blocks averaged.
bool LoadIcr(CColorRasterImage& image, const char16_t* path, int n, RasterProgress* progress);

}  // namespace OXU
