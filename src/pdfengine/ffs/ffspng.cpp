#include "pdfengine/ffs/ffspng.h"

#include <zlib.h>

#include <cstring>

#include "pdfengine/ffs/ffsflate.h"
#include "pdfengine/ffs/ffspred.h"
#include "pdfengine/gco/rt_except.h"

namespace pdfengine {

GCO_DEFINE_CLASS(FFsPngChunk, FFsFilter);
GCO_DEFINE_CLASS(FFsPngFile, FFsFilter);

namespace {

constexpr int32_t kChunkBuffer = 8192;
constexpr uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
constexpr uint8_t kEnd[12] = {0, 0, 0, 0, 'I', 'E', 'N', 'D', 0xAE, 0x42, 0x60, 0x82};
constexpr uint8_t kColourTypeTruecolour = 2;

void PutBigEndian(FFs* s, uint32_t value) {
  const uint8_t bytes[4] = {static_cast<uint8_t>(value >> 24), static_cast<uint8_t>(value >> 16),
                            static_cast<uint8_t>(value >> 8), static_cast<uint8_t>(value)};
  s->Write(bytes, 4);
}

}  // namespace

FFsPngChunk* FFsPngChunk::New(FFs* target) {
  return FFsFilter_Make<FFsPngChunk>(target, FFS_WRITE, nullptr, kChunkBuffer);
}

void FFsPngChunk::SetType(const char type[4]) { std::memcpy(fType, type, 4); }

int FFsPngChunk::FlushBuffer() {
  const auto length = static_cast<uint32_t>(WritePtr - Buffer);
  if (length == 0) return 0;
  PutBigEndian(File, length);
  File->Write(fType, 4);
  File->Write(Buffer, static_cast<int32_t>(length));
  uLong crc = crc32(crc32(0, Z_NULL, 0), fType, 4);
  PutBigEndian(File, static_cast<uint32_t>(crc32(crc, Buffer, length)));
  WritePtr = Buffer;
  return 1;
}

int FFsPngChunk::Fill() { rt_Fatal("unimplemented"); }

FFsPngFile* FFsPngFile::New(FFs* target, int32_t width, int32_t height, int32_t colors, int32_t bitDepth,
                            bool signature, uint32_t mode) {
  rt_Check(mode & FFS_WRITE, "assert: mode & FFS_WRITE");
  auto* s = FFsFilter_Make<FFsPngFile>(target, FFS_WRITE);
  s->fTarget = target;  // the reference the frame took
  s->fChunks = FFsPngChunk::New(target);
  if (signature) target->Write(kSignature, sizeof kSignature);
  s->fChunks->SetType("IHDR");
  PutBigEndian(s->fChunks, static_cast<uint32_t>(width));
  PutBigEndian(s->fChunks, static_cast<uint32_t>(height));
  const uint8_t rest[5] = {static_cast<uint8_t>(bitDepth), kColourTypeTruecolour, 0, 0, 0};
  s->fChunks->Write(rest, 5);
  s->fChunks->FlushBuffer();
  s->fChunks->SetType("IDAT");
  FFsFlate* flate = FFsFlate::New(s->fChunks, FFS_WRITE);
  s->File = FFsPngPre::New(flate, width, colors, bitDepth, FFS_WRITE);
  flate->Release();
  return s;
}

FFsPngFile::~FFsPngFile() {
  if (File != fTarget) gco_Release(fTarget);
  gco_Release(fChunks);
}

int FFsPngFile::FlushBuffer() {
  File->Write(Buffer, static_cast<int32_t>(WritePtr - Buffer));
  WritePtr = Buffer;
  return 1;
}

void FFsPngFile::Close() {
  if (Closed) return;
  FFs::Flush();
  // The predictor, then Flate, end their data into the last IDAT.
  FFs* predictor = File;
  File = fTarget;
  predictor->Release();
  FFsPngChunk* chunks = fChunks;
  fChunks = nullptr;
  chunks->Release();
  fTarget->Write(kEnd, sizeof kEnd);
  FFsFilter::Close();
}

int FFsPngFile::Fill() { rt_Fatal("unimplemented"); }

}  // namespace pdfengine
