#include "pdfengine/ffs/ffspred.h"

#include <cstdlib>
#include <cstring>

#include "pdfengine/gco/errmgr.h"
#include "pdfengine/gco/rt_alloc.h"

namespace pdfengine {

GCO_DEFINE_CLASS(FFsPngPre, FFswEOD);
GCO_DEFINE_CLASS(FFsTiffP2, FFswEOD);

namespace {

enum PngFilter { kNone = 0, kSub = 1, kUp = 2, kAverage = 3, kPaeth = 4 };

uint8_t Paeth(int left, int up, int upLeft) {
  const int estimate = left + up - upLeft;
  const int a = std::abs(estimate - left), b = std::abs(estimate - up), c = std::abs(estimate - upLeft);
  if (a <= b && a <= c) return static_cast<uint8_t>(left);
  return static_cast<uint8_t>(b <= c ? up : upLeft);
}

// Reads one row into the buffer; a short row is completed with zeros. False when nothing came.
bool ReadRow(FFs* file, uint8_t* row, int32_t length) {
  const int32_t n = file->Read(row, length);
  if (n == 0) return false;
  std::memset(row + n, 0, length - n);
  return true;
}

}  // namespace

PredictorRow::PredictorRow(int32_t columns, int32_t colors, int32_t bitsPerComponent)
    : columns(columns), colors(colors), bits(bitsPerComponent) {
  const bool depth = bits == 1 || bits == 2 || bits == 4 || bits == 8 || bits == 16;
  if (columns < 1 || colors < 1 || !depth) RaiseError<FFsError>(FFsError::DataError);
  const int64_t rowBits = int64_t{columns} * colors * bits;
  if (colors > kMaxRowBytes || rowBits > int64_t{kMaxRowBytes} * 8) RaiseError<FFsError>(FFsError::LimitCheck);
  rowBytes = static_cast<int32_t>((rowBits + 7) / 8);
  pixelBytes = (colors * bits + 7) / 8;
}

FFsPngPre* FFsPngPre::New(FFs* file, int32_t columns, int32_t colors, int32_t bitsPerComponent, uint32_t mode) {
  const PredictorRow row(columns, colors, bitsPerComponent);
  auto* s = FFsFilter_Make<FFsPngPre>(file, mode, nullptr, row.rowBytes);
  s->fPixelBytes = row.pixelBytes;
  s->fRowBytes = row.rowBytes;
  s->fWork = static_cast<uint8_t*>(rt_clallocX(2, row.rowBytes));
  return s;
}

FFsPngPre::~FFsPngPre() { rt_free(fWork); }

int FFsPngPre::Fill() {
  if (EndReached()) return 0;
  uint8_t* const previous = fWork;
  if (fDelivered) std::memcpy(previous, Buffer, fRowBytes);
  const int type = FFS_GetC(File);
  if (type < 0 || !ReadRow(File, Buffer, fRowBytes)) return Deliver(Buffer);
  uint8_t* const row = Buffer;
  const int32_t bpp = fPixelBytes;
  switch (type) {
    case kNone:
      break;
    case kSub:
      for (int32_t i = bpp; i < fRowBytes; ++i) row[i] = static_cast<uint8_t>(row[i] + row[i - bpp]);
      break;
    case kUp:
      for (int32_t i = 0; i < fRowBytes; ++i) row[i] = static_cast<uint8_t>(row[i] + previous[i]);
      break;
    case kAverage:
      for (int32_t i = 0; i < fRowBytes; ++i) {
        const int left = i >= bpp ? row[i - bpp] : 0;
        row[i] = static_cast<uint8_t>(row[i] + ((left + previous[i]) >> 1));
      }
      break;
    case kPaeth:
      for (int32_t i = 0; i < fRowBytes; ++i) {
        const int left = i >= bpp ? row[i - bpp] : 0, upLeft = i >= bpp ? previous[i - bpp] : 0;
        row[i] = static_cast<uint8_t>(row[i] + Paeth(left, previous[i], upLeft));
      }
      break;
    default:
      RaiseError<FFsError>(FFsError::DataError);
  }
  fDelivered = true;
  return Deliver(Buffer + fRowBytes);
}

int FFsPngPre::FlushBuffer() {
  const int32_t pending = static_cast<int32_t>(WritePtr - Buffer);
  if (pending == 0) return 0;
  std::memset(WritePtr, 0, fRowBytes - pending);
  uint8_t* const previous = fWork;
  uint8_t* const filtered = fWork + fRowBytes;
  const int32_t bpp = fPixelBytes;
  for (int32_t i = 0; i < fRowBytes; ++i) {
    const int left = i >= bpp ? Buffer[i - bpp] : 0, upLeft = i >= bpp ? previous[i - bpp] : 0;
    filtered[i] = static_cast<uint8_t>(Buffer[i] - Paeth(left, previous[i], upLeft));
  }
  FFS_PutC(File, kPaeth);
  File->Write(filtered, fRowBytes);
  std::memcpy(previous, Buffer, fRowBytes);
  WritePtr = Buffer;
  return 1;
}

FFsTiffP2* FFsTiffP2::New(FFs* file, int32_t columns, int32_t colors, int32_t bitsPerComponent, uint32_t mode) {
  rt_Check(mode & FFS_READ, "assert: mode & FFS_READ");
  const PredictorRow row(columns, colors, bitsPerComponent);
  auto* s = FFsFilter_Make<FFsTiffP2>(file, mode, nullptr, row.rowBytes);
  s->fRowBytes = row.rowBytes;
  s->fBits = row.bits;
  s->fColors = row.colors;
  s->fColumns = row.columns;
  return s;
}

// Each sample gets the sample `colors` places before it added, modulo its depth; for one bit
// that is an exclusive or. The first pixel of a row stays as it is.
int FFsTiffP2::Fill() {
  if (EndReached()) return 0;
  if (!ReadRow(File, Buffer, fRowBytes)) return Deliver(Buffer);
  uint8_t* const row = Buffer;
  const int32_t samples = fColumns * fColors;
  if (fBits == 8) {
    for (int32_t i = fColors; i < samples; ++i) row[i] = static_cast<uint8_t>(row[i] + row[i - fColors]);
  } else if (fBits == 16) {
    for (int32_t i = fColors; i < samples; ++i) {
      const int sum = (row[2 * i] << 8 | row[2 * i + 1]) + (row[2 * (i - fColors)] << 8 | row[2 * (i - fColors) + 1]);
      row[2 * i] = static_cast<uint8_t>(sum >> 8);
      row[2 * i + 1] = static_cast<uint8_t>(sum);
    }
  } else {
    const int perByte = 8 / fBits, mask = (1 << fBits) - 1;
    auto shiftOf = [&](int32_t i) { return 8 - fBits * (i % perByte + 1); };
    for (int32_t i = fColors; i < samples; ++i) {
      const int before = row[(i - fColors) / perByte] >> shiftOf(i - fColors) & mask;
      uint8_t& byte = row[i / perByte];
      const int shift = shiftOf(i);
      const int sum = ((byte >> shift & mask) + before) & mask;
      byte = static_cast<uint8_t>((byte & ~(mask << shift)) | sum << shift);
    }
  }
  return Deliver(Buffer + fRowBytes);
}

int FFsTiffP2::FlushBuffer() { rt_Fatal("unimplemented"); }

}  // namespace pdfengine
