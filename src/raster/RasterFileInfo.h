// Which raster format a file holds, and its size and resolution read from the header alone.
#pragma once

#include "foundation/DLString.h"

namespace OXU {

// The lower-cased extension when it names a raster format, else ".bmp", ".png" or ".jpg" from
// the first bytes; "" when nothing matches (callers then try JPEG).
DLString DetectRasterFileExtension(const char16_t* path);

// Width, height, dots per inch and bits per pixel (1 for one-bit files); false unless the file
// is readable and its width and height are not zero.
bool GetRasterFileInfo(const char16_t* path, int& width, int& height, int& dpi, int& bits);

bool ReadIg4Header(const char16_t* path, int& width, int& height, int& dpi, int& bits);
bool ReadIrlHeader(const char16_t* path, int& width, int& height, int& dpi, int& bits);
bool ReadIcrHeader(const char16_t* path, int& width, int& height, int& dpi, int& bits);

}  // namespace OXU
