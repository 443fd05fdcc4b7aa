// TIFF files through libtiff, opened over the virtual file layer. libtiff and the codec libraries
// behind it (WebP, Zstandard, LZMA, JBIG, LERC...) are loaded by the first TIFF opened, not by
// every program that links the raster layer.
#pragma once

#include <tiffio.h>

#include <cstdint>
#include <string>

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
  // Reading, for the pages of a picture file.
  decltype(&::TIFFClientOpenExt) TIFFClientOpenExt;
  decltype(&::TIFFOpenOptionsAlloc) TIFFOpenOptionsAlloc;
  decltype(&::TIFFOpenOptionsFree) TIFFOpenOptionsFree;
  decltype(&::TIFFOpenOptionsSetMaxSingleMemAlloc) TIFFOpenOptionsSetMaxSingleMemAlloc;
  decltype(&::TIFFOpenOptionsSetErrorHandlerExtR) TIFFOpenOptionsSetErrorHandlerExtR;
  decltype(&::TIFFOpenOptionsSetWarningHandlerExtR) TIFFOpenOptionsSetWarningHandlerExtR;
  decltype(&::TIFFNumberOfDirectories) TIFFNumberOfDirectories;
  decltype(&::TIFFSetDirectory) TIFFSetDirectory;
  decltype(&::TIFFIsTiled) TIFFIsTiled;
  decltype(&::TIFFScanlineSize64) TIFFScanlineSize64;
  decltype(&::TIFFReadScanline) TIFFReadScanline;
  decltype(&::TIFFRGBAImageBegin) TIFFRGBAImageBegin;
  decltype(&::TIFFRGBAImageGet) TIFFRGBAImageGet;
  decltype(&::TIFFRGBAImageEnd) TIFFRGBAImageEnd;
};

// Null when libtiff or one of its calls is missing. Loaded once and kept for the process; never
// null once OpenTiffFile has returned a handle.
const Libtiff* Tiff();

// Opens `path` for libtiff with a C library mode ("w" to write); null on failure. The file is
// written out when the handle is closed with TIFFClose.
TIFF* OpenTiffFile(const char16_t* path, const char* mode);
// Opens `path` for reading with libtiff's messages going to `firstError` (the first error it
// reports, which says why a read failed) instead of standard error, and with no single
// allocation of libtiff's own larger than `largestAllocation` bytes. Null, with the reason in
// `firstError` when libtiff gave one, when the file is no TIFF file libtiff reads. The string
// must outlive the handle.
TIFF* OpenTiffFileForReading(const char16_t* path, int64_t largestAllocation, std::string& firstError);
// Closes a handle of OpenTiffFile; false when the file could not be written out.
bool CloseTiffFile(TIFF* tiff);

}  // namespace OXU
