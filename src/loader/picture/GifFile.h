// GIF pictures through giflib: the first image of the file on its logical screen, as a colour
// raster image. The screen's size is checked against the raster pixel limit before any pixel
// is decoded; a file whose image data is damaged or cut short is refused with giflib's reason.
#pragma once

#include <string>

#include "raster/ColorRasterImage.h"

namespace OXU {

// True when the file starts with a GIF signature.
bool HasGifSignature(const uint8_t* head, size_t count);

// Reads the first image. Pixels of the screen that the image leaves uncovered, or that are of
// its transparent colour, are transparent, the image then being 32-bit; otherwise it is 24-bit.
// False, with the reason, when the file cannot be read whole.
bool LoadGif(const char16_t* path, CColorRasterImage& image, std::string& why);

}  // namespace OXU
