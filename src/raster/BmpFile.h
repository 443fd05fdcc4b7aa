// Images from BMP files (OS/2 and Windows headers; 1, 4, 8, 16, 24 and 32 bits per pixel;
// bit fields; bottom-up and top-down rows), read by the system itself.
#pragma once

#include "raster/ColorRasterImage.h"
#include "raster/MonochromeRasterImage.h"
#include "raster/RasterProgress.h"

namespace OXU {

// One-bit images take 1-bit files only; colour images become 24-bit.
bool LoadBmp(const char16_t* path, CRasterImage& image);
// Reduced by n >= 2, n x n blocks averaged; 32-bit files keep their fourth byte.
bool LoadBmpReduced(CColorRasterImage& image, const char16_t* path, int n, RasterProgress* progress);
bool ReadBmpHeader(const char16_t* path, int& width, int& height, int& dpi, int& bits);

}  // namespace OXU
