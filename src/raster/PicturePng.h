// The PNG pictures written for immediate use (drawn pages, panes, previews): one zlib level for
// all of them, the one picture viewers and converters write with, which keeps pages of text and
// photographs small without the time the tightest packing costs. Raster files saved as such keep
// their own level (CColorRasterImage::kPngFileCompressionLevel).
#pragma once

#include <cstdint>

namespace OXU {

constexpr int kPicturePngLevel = 6;

// Writes pixels of four bytes (blue, green, red, unused: cairo's RGB24 in memory), rows top
// first, as an RGB PNG file at the picture level. False when the file cannot be written.
bool SaveBgrxPngFile(const char16_t* path, const uint8_t* pixels, int stride, int width, int height);

}  // namespace OXU
