// Colour and one-bit images from PNG files, and the colour PNG writer's helpers.
#pragma once

#include "foundation/VirtualFile.h"
#include "raster/ColorRasterImage.h"
#include "raster/RasterProgress.h"

namespace OXU {

// Reads a whole PNG file into the image: one-bit images take bit depth 1 black-and-white
// files only; colour images become 24-bit, or 32-bit when the file has alpha or transparency.
bool ReadPngImage(OXU_FILE* file, CRasterImage& image);
bool LoadPng(const char16_t* path, CRasterImage& image);
// Reads the file reduced by n >= 2, each n x n block averaged into one pixel.
bool LoadPngReduced(CColorRasterImage& image, const char16_t* path, int n, RasterProgress* progress);
// Width, height, resolution and bit depth without decoding the pixels.
bool ReadPngHeader(const char16_t* path, int& width, int& height, int& dpi, int& bits);

}  // namespace OXU
