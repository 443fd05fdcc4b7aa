// Colour images from and to JPEG files through libjpeg. A comment marker "OXU:CMYK=RGBA"
// marks files whose four components are the B, G, R, A bytes of a 32-bit image.
#pragma once

#include <cstdint>

#include "raster/ColorRasterImage.h"
#include "raster/RasterProgress.h"

namespace OXU {

bool LoadJpegImage(CColorRasterImage& image, const char16_t* path, RasterProgress* progress);
// Decodes at full size and averages n x n blocks (n >= 2).
bool LoadJpegReduced(CColorRasterImage& image, const char16_t* path, int n, RasterProgress* progress);
bool ReadJpegHeader(const char16_t* path, int& width, int& height, int& dpi, int& bits);

// Stored CMYK components (255 = no ink) to B, G, R through the system's ink-corner table.
void CmykToRgb(const uint8_t* cmyk, uint8_t* bgr);

}  // namespace OXU
