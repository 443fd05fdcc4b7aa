#include "pdfengine/ffs/ffsinvert.h"

#include <utility>

namespace pdfengine {

GCO_DEFINE_CLASS(FFsChunkFilter, FFsFilter);
GCO_DEFINE_CLASS(FFsInvert, FFsChunkFilter);
GCO_DEFINE_CLASS(FFsByteSwap, FFsChunkFilter);

int FFsChunkFilter::Fill() {
  if (!ReadPtr) return 0;
  const int32_t n = File->Read(Buffer, BufferSize);
  if (n == 0) {
    ReadPtr = nullptr;
    return 0;
  }
  Change(Buffer, n);
  ReadPtr = Buffer;
  ReadLimit = Buffer + n;
  return 1;
}

int FFsChunkFilter::FlushBuffer() {
  const int32_t n = static_cast<int32_t>(WritePtr - Buffer);
  Change(Buffer, n);
  File->Write(Buffer, n);
  WritePtr = Buffer;
  WriteLimit = Buffer + BufferSize;
  return 1;
}

void FFsInvert::Change(uint8_t* bytes, int32_t count) {
  for (int32_t i = 0; i < count; ++i) bytes[i] = static_cast<uint8_t>(~bytes[i]);
}

void FFsByteSwap::Change(uint8_t* bytes, int32_t count) {
  for (int32_t i = 0; i + 1 < count; i += 2) std::swap(bytes[i], bytes[i + 1]);
}

}  // namespace pdfengine
