// Warnings that raster images add to the warning list.
#pragma once

#include <cstdint>

namespace OXU {

// Warning 16: an image's pixels could not be allocated; the size is given in whole megabytes.
void ReportRasterMemoryFailure(int64_t bytes);

}  // namespace OXU
