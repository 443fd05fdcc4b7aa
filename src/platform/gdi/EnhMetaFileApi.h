// Enhanced metafiles as files: opening one and reading its header record. A handle holds the
// checked header only; the records are read by whoever plays the file.
#pragma once

#include <cstdint>

#include "platform/wintypes.h"

struct HENHMETAFILE__;
using HENHMETAFILE = HENHMETAFILE__*;

struct RECTL {
  int32_t left;
  int32_t top;
  int32_t right;
  int32_t bottom;
};
struct SIZEL {
  int32_t cx;
  int32_t cy;
};

constexpr uint32_t EMR_HEADER = 1;
constexpr uint32_t ENHMETA_SIGNATURE = 0x464D4520;  // " EMF"

// The header record's fixed part (88 bytes in the file) and the two later extensions.
struct ENHMETAHEADER {
  uint32_t iType;
  uint32_t nSize;
  RECTL rclBounds;
  RECTL rclFrame;  // hundredths of a millimetre
  uint32_t dSignature;
  uint32_t nVersion;
  uint32_t nBytes;
  uint32_t nRecords;
  uint16_t nHandles;
  uint16_t sReserved;
  uint32_t nDescription;
  uint32_t offDescription;
  uint32_t nPalEntries;
  SIZEL szlDevice;
  SIZEL szlMillimeters;
  uint32_t cbPixelFormat;
  uint32_t offPixelFormat;
  uint32_t bOpenGL;
  SIZEL szlMicrometers;
};
static_assert(sizeof(ENHMETAHEADER) == 108);

// Null when the file cannot be read or does not start with a well-formed header record whose
// frame is a rectangle of sane size.
HENHMETAFILE GetEnhMetaFileW(LPCWSTR fileName);
// Copies up to `size` bytes of the header into `header`; the bytes copied, 0 on failure. A
// null header asks for the size.
UINT GetEnhMetaFileHeader(HENHMETAFILE metafile, UINT size, ENHMETAHEADER* header);
BOOL DeleteEnhMetaFile(HENHMETAFILE metafile);
