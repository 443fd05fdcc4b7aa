// Warnings that raster images add to the warning list.
#pragma once

#include <cstdint>

struct OXU_FILE;

namespace OXU {

// Warning 16: an image's pixels could not be allocated; the size is given in whole megabytes.
void ReportRasterMemoryFailure(int64_t bytes);

// Warning 17: a raster file could not be read; the format's %s takes the file's path.
void ReportUnreadableRasterFile(const char16_t* format, const char16_t* path);

// Closes a raster file that was read. False, with warning 17 "Failed to read reference file:
// PATH", when another program cut the file short while it was read: what was read of it is no
// whole image.
bool CloseReadRasterFile(OXU_FILE* file, const char16_t* path);

// Warning 17 for a raster file refused before its pixels were read: the file (when known), the
// width and height it announces and the bound they pass.
void ReportRefusedRasterSize(const char16_t* path, int64_t width, int64_t height, const char16_t* bound);

}  // namespace OXU
