// TIFF files through libtiff, opened over the virtual file layer.
#pragma once

#include <tiffio.h>

namespace OXU {

// Opens `path` for libtiff with a C library mode ("w" to write); null on failure. The file is
// written out when the handle is closed with TIFFClose.
TIFF* OpenTiffFile(const char16_t* path, const char* mode);

}  // namespace OXU
