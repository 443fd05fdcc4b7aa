// Which raster format a file holds, and its size and resolution read from the header alone.
#pragma once

#include <cstdint>

#include "foundation/DLString.h"

namespace OXU {

// The lower-cased extension when it names a raster format, else ".bmp", ".png" or ".jpg" from
// the first bytes; "" when nothing matches (callers then try JPEG).
DLString DetectRasterFileExtension(const char16_t* path);

// Width, height, dots per inch and bits per pixel (1 for one-bit files); false unless the file
// is readable and its width and height are not zero.
bool GetRasterFileInfo(const char16_t* path, int& width, int& height, int& dpi, int& bits);

// The own one-bit formats compress blank areas to almost nothing, but not without end: an image
// may have at most 2^18 pixels for each byte of its file (any image up to 2^24 pixels), so that a
// few bytes cannot announce an image of gigabytes. Width times height is taken in 64 bits, a row
// counting as at least 64 pixels (each row is stored on its own).
bool IsImageSizeBackedByData(int64_t width, int64_t height, int64_t fileBytes);

// The same for formats whose rows are stored as they are decoded, or deflated: `rows` rows of
// `rowLength` bytes once decoded, where each of the `fileBytes` of their data gives at most
// `bytesPerByte` of them. Images of up to 2^24 bytes of rows are read whatever the file holds,
// so that a cut file still shows what it has; a larger one must be backed by its data.
bool AreRowsBackedByData(int64_t rowLength, int64_t rows, int64_t fileBytes, int64_t bytesPerByte);
// The most bytes that one byte of deflated data gives.
constexpr int64_t kDeflateLargestExpansion = 1032;

// What an image read from a file is to become: its depth in bits (1 for one-bit images) and the
// reduction of its sides (1: full size).
struct RasterReadTarget {
  int bitsPerPixel = 24;
  int factor = 1;
};

// Whether an image of the announced size may be read into the target: what it takes at most
// the pixel limit of the process (GetRasterPixelLimit; one-bit images may have as many more
// pixels as fit the same memory) and, where the format's check found it so, no more than its
// `fileBytes` of data can hold. A refusal adds warning 17 naming the file, the size and the
// bound passed.
bool AcceptAnnouncedRasterSize(const char16_t* path, int64_t width, int64_t height, RasterReadTarget target,
                               bool backedByData, int64_t fileBytes);

bool ReadIg4Header(const char16_t* path, int& width, int& height, int& dpi, int& bits);
bool ReadIrlHeader(const char16_t* path, int& width, int& height, int& dpi, int& bits);
bool ReadIcrHeader(const char16_t* path, int& width, int& height, int& dpi, int& bits);

}  // namespace OXU
