#include "pdfengine/ffs/ffshex.h"

namespace pdfengine {

GCO_DEFINE_CLASS(FFsHex, FFswEOD);

namespace {

constexpr int32_t kLineLength = 64;

int DigitValue(int c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Skips characters of code 32 and below; the next one, untaken, or -1.
int PeekPastSpace(FFs* file) {
  int c;
  while ((c = FFS_PeekC(file)) >= 0 && c <= ' ') ++file->ReadPtr;
  return c;
}

}  // namespace

int FFsHex::Fill() {
  if (EndReached()) return 0;
  uint8_t* out = Buffer;
  uint8_t* const end = Buffer + BufferSize;
  int high = -1;
  while (out < end) {
    const int c = PeekPastSpace(File);
    const int digit = DigitValue(c);
    if (digit < 0) {
      if (c == '>') ++File->ReadPtr;
      EndOfData = 1;
      break;
    }
    ++File->ReadPtr;
    if (high < 0) {
      high = digit;
    } else {
      *out++ = static_cast<uint8_t>(high << 4 | digit);
      high = -1;
    }
  }
  if (high >= 0) *out++ = static_cast<uint8_t>(high << 4);
  // The end marker is taken now, so that the data ends without another fill.
  if (!EndOfData && PeekPastSpace(File) == '>') {
    ++File->ReadPtr;
    EndOfData = 1;
  }
  return Deliver(out);
}

int FFsHex::FlushBuffer() {
  static const char kDigits[] = "0123456789ABCDEF";
  for (const uint8_t* p = Buffer; p < WritePtr; ++p) {
    FFS_PutC(File, static_cast<uint8_t>(kDigits[*p >> 4]));
    FFS_PutC(File, static_cast<uint8_t>(kDigits[*p & 15]));
    fLine += 2;
    if (fLine >= kLineLength) {
      FFS_PutC(File, '\n');
      fLine = 0;
    }
  }
  WritePtr = Buffer;
  return 1;
}

void FFsHex::EndEncoding() {
  FlushBuffer();
  FFS_PutC(File, '>');
}

}  // namespace pdfengine
