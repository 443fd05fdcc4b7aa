// The PNG pictures written for immediate use (drawn pages, panes, previews), whether cairo drew
// them (SaveBgrxPngFile) or a colour raster holds them (SavePicturePngFile): one
// deflate level for all of them, the one picture viewers and converters write with, which keeps
// pages of text and photographs small without the time the tightest packing costs. Raster files
// saved as such keep their own level (CColorRasterImage::kPngFileCompressionLevel).
#pragma once

#include <cstdint>

namespace OXU {

class CColorRasterImage;

constexpr int kPicturePngLevel = 6;

// Writes pixels of four bytes (blue, green, red, unused: cairo's RGB24 in memory), rows top
// first, as an RGB PNG file at the picture level (a grey one when no pixel has a colour: the same
// pixels read back). False when the file cannot be written.
bool SaveBgrxPngFile(const char16_t* path, const uint8_t* pixels, int stride, int width, int height);

// Writes a colour raster's picture: RGB (or grey, as above) from a 24-bit image, RGBA from a
// 32-bit one. False when the image has no pixels of those depths or the file cannot be written.
bool SavePicturePngFile(const char16_t* path, const CColorRasterImage& image);

}  // namespace OXU
