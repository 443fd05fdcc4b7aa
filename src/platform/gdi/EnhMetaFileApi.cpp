/*
 * Opens an enhanced metafile just far enough to check its header record, and keeps that header on
 * the heap behind an opaque handle. GetEnhMetaFileW reads the bytes, decodes them field by field
 * and gives null with ERROR_BAD_FORMAT when a check fails. The other two calls work from the
 * stored copy, so the file itself is not needed after opening. Whoever opens a handle frees it
 * with DeleteEnhMetaFile.
 */
#include "platform/gdi/EnhMetaFileApi.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <fstream>
#include <limits>

#include "platform/kernel/last_error.h"
#include "platform/kernel/utf16_path.h"

struct HENHMETAFILE__ {
  ENHMETAHEADER header;
  UINT size;  // of the header as the file has it, at most sizeof(ENHMETAHEADER)
};

namespace {

constexpr DWORD ERROR_BAD_FORMAT = 11;
constexpr uint32_t kMinimumHeaderSize = 88;
// A frame is at most about 3 km wide: anything bigger is a damaged file, not a page.
constexpr int32_t kMaxFrame = 1 << 28;

// Assembles the bytes as little-endian whatever the host's order or the pointer's alignment. Each
// byte is widened first, so the shift by 24 does not reach the sign bit of an int.
uint32_t U32(const uint8_t* p) {
  return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) | (static_cast<uint32_t>(p[2]) << 16) |
         (static_cast<uint32_t>(p[3]) << 24);
}
int32_t I32(const uint8_t* p) { return static_cast<int32_t>(U32(p)); }

RECTL Rect(const uint8_t* p) { return RECTL{I32(p), I32(p + 4), I32(p + 8), I32(p + 12)}; }
SIZEL Size(const uint8_t* p) { return SIZEL{I32(p), I32(p + 4)}; }

// Empty and inverted frames fail too. With both edges inside the limit, right minus left still
// fits an int32_t.
bool SaneFrame(const RECTL& frame) {
  const auto within = [](int32_t v) { return v > -kMaxFrame && v < kMaxFrame; };
  return within(frame.left) && within(frame.top) && within(frame.right) && within(frame.bottom) &&
         frame.right > frame.left && frame.bottom > frame.top;
}

}  // namespace

HENHMETAFILE GetEnhMetaFileW(LPCWSTR fileName) {
  std::ifstream in(kernel::NativePath(fileName), std::ios::binary);
  std::array<uint8_t, sizeof(ENHMETAHEADER)> bytes{};
  in.read(reinterpret_cast<char*>(bytes.data()), bytes.size());
  // A short file leaves the rest of the array zero, and a failed open counts as 0 bytes.
  const auto got = static_cast<uint32_t>(in.gcount());
  if (!fileName || got < kMinimumHeaderSize) {
    SetLastError(ERROR_BAD_FORMAT);
    return nullptr;
  }
  ENHMETAHEADER header{};
  header.iType = U32(&bytes[0]);
  header.nSize = U32(&bytes[4]);
  header.rclBounds = Rect(&bytes[8]);
  header.rclFrame = Rect(&bytes[24]);
  header.dSignature = U32(&bytes[40]);
  header.nVersion = U32(&bytes[44]);
  header.nBytes = U32(&bytes[48]);
  header.nRecords = U32(&bytes[52]);
  header.nHandles = static_cast<uint16_t>(bytes[56] | (bytes[57] << 8));
  header.nDescription = U32(&bytes[60]);
  header.offDescription = U32(&bytes[64]);
  header.nPalEntries = U32(&bytes[68]);
  header.szlDevice = Size(&bytes[72]);
  header.szlMillimeters = Size(&bytes[80]);
  // Later fields count only if the record claims them and the file holds them. With nSize 100, the
  // pixel format fields are read but szlMicrometers stays zero, as the bytes from 100 on belong to
  // the next record.
  const uint32_t size = std::min<uint32_t>(header.nSize, got);
  if (size >= 100) {
    header.cbPixelFormat = U32(&bytes[88]);
    header.offPixelFormat = U32(&bytes[92]);
    header.bOpenGL = U32(&bytes[96]);
  }
  if (size >= 108) header.szlMicrometers = Size(&bytes[100]);
  if (header.iType != EMR_HEADER || header.dSignature != ENHMETA_SIGNATURE || header.nSize < kMinimumHeaderSize ||
      header.nSize % 4 != 0 || header.nBytes < header.nSize || !SaneFrame(header.rclFrame)) {
    SetLastError(ERROR_BAD_FORMAT);
    return nullptr;
  }
  auto* metafile = new HENHMETAFILE__{header, std::min<UINT>(size, sizeof(ENHMETAHEADER))};
  return metafile;
}

UINT GetEnhMetaFileHeader(HENHMETAFILE metafile, UINT size, ENHMETAHEADER* header) {
  if (!metafile) return 0;
  if (!header) return metafile->size;
  const UINT copied = std::min<UINT>(size, sizeof(ENHMETAHEADER));
  std::memcpy(header, &metafile->header, copied);
  return copied;
}

BOOL DeleteEnhMetaFile(HENHMETAFILE metafile) {
  delete metafile;
  return metafile ? TRUE : FALSE;
}
