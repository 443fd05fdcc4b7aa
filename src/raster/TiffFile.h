// TIFF files through libtiff, opened over the virtual file layer. libtiff and the codec libraries
// behind it (WebP, Zstandard, LZMA, JBIG, LERC...) are loaded by the first TIFF opened, not by
// every program that links the raster layer.
#pragma once

#include <tiffio.h>

namespace OXU {

// The libtiff calls of the raster layer, bound by name in the library.
struct Libtiff {
  decltype(&::TIFFClientOpen) TIFFClientOpen;
  decltype(&::TIFFClose) TIFFClose;
  decltype(&::TIFFGetField) TIFFGetField;
  decltype(&::TIFFGetFieldDefaulted) TIFFGetFieldDefaulted;
  decltype(&::TIFFSetField) TIFFSetField;
  decltype(&::TIFFWriteEncodedStrip) TIFFWriteEncodedStrip;
  decltype(&::TIFFWriteRawStrip) TIFFWriteRawStrip;
  decltype(&::TIFFWriteScanline) TIFFWriteScanline;
  decltype(&::TIFFWriteDirectory) TIFFWriteDirectory;
};

// Null when libtiff or one of its calls is missing. Loaded once and kept for the process; never
// null once OpenTiffFile has returned a handle.
const Libtiff* Tiff();

// Opens `path` for libtiff with a C library mode ("w" to write); null on failure. The file is
// written out when the handle is closed with TIFFClose.
TIFF* OpenTiffFile(const char16_t* path, const char* mode);
// Closes a handle of OpenTiffFile; false when the file could not be written out.
bool CloseTiffFile(TIFF* tiff);

}  // namespace OXU
