#include "pdfengine/ffs/ffsbuf.h"

#include <algorithm>
#include <cstring>
#include <limits>

#include "pdfengine/gco/errmgr.h"
#include "pdfengine/gco/rt_alloc.h"

namespace pdfengine {

GCO_DEFINE_CLASS(FFsBuf, FFs);
GCO_DEFINE_CLASS(FFsBufCSA, FFsBuf);

FFsBuf* FFsBuf::New(const void* data, int32_t size) { return NewEx(0, const_cast<void*>(data), size); }

FFsBuf* FFsBuf::NewEx(int owns, void* data, int32_t size, ClassRecord* c) {
  auto* s = static_cast<FFsBuf*>(FFs::New(c, static_cast<uint8_t*>(data), data ? size : 0));
  if (data) {
    s->Flags = FFS_READ | FFS_RANDOM;
    s->ReadLimit = s->Buffer + size;
  } else {
    s->Flags = FFS_WRITE | FFS_RANDOM;
  }
  s->fResizable = !data || owns;
  s->OwnsBuffer = owns;
  s->Trim = 1;
  return s;
}

FFsBuf* FFsBuf::NewOwned(void* data, int32_t size) { return NewEx(1, data, size); }
FFsBuf* FFsBuf::NewWriter() { return NewEx(0, nullptr, 0); }
FFsBuf* FFsBuf::NewOwnedWriter() { return NewEx(1, nullptr, 0); }

FFsBuf* FFsBuf::NewInPlace(void* object, int32_t objectSize, const void* data, int32_t size) {
  rt_Check(data != nullptr, "assert: buf");
  auto* s = static_cast<FFsBuf*>(Generic::New(&gClass, object, objectSize));
  s->Buffer = static_cast<uint8_t*>(const_cast<void*>(data));
  s->BufferSize = size;
  s->ReadPtr = s->Buffer;
  s->ReadLimit = s->Buffer + size;
  s->Flags = FFS_READ | FFS_RANDOM;
  s->Trim = 1;
  return s;
}

void FFsBuf::Close() { Closed = 1; }

int32_t FFsBuf::Resize(int32_t size) {
  if (size < 1) size = 1;
  const ptrdiff_t readLimit = ReadLimit - Buffer;
  const ptrdiff_t write = WritePtr - Buffer;
  rt_Check(readLimit <= size, "assert: self->ReadLimit - t <= (ptrdiff_t)size");
  rt_Check(write <= size, "assert: self->WritePtr - t <= (ptrdiff_t)size");
  rt_Check(fResizable, "assert: the memory of the stream can be resized");
  Buffer = static_cast<uint8_t*>(rt_realloc(Buffer, size));
  BufferSize = size;
  ReadPtr = Buffer;
  ReadLimit = Buffer + std::max(readLimit, write);
  WritePtr = Buffer + write;
  WriteLimit = Buffer + size;
  return static_cast<int32_t>(ReadLimit - Buffer);
}

// The memory grows by half when it is nearly full; small memory grows by at least 16 bytes,
// so that every call makes room.
int FFsBuf::FlushBuffer() {
  rt_Check(Buffer <= WritePtr && WritePtr <= WriteLimit && WriteLimit == Buffer + BufferSize,
           "assert: self->WritePtr <= self->WriteLimit");
  const int32_t room = static_cast<int32_t>(WriteLimit - WritePtr);
  if (room < BufferSize / 8 || room == 0) {
    const int64_t grown = int64_t{BufferSize} + std::max(BufferSize / 2, 16);
    if (grown > std::numeric_limits<int32_t>::max()) RaiseError<FFsError>(FFsError::LimitCheck);
    Resize(static_cast<int32_t>(grown));
  }
  return 1;
}

void FFsBuf::FitToData() {
  const int32_t data = static_cast<int32_t>(ReadLimit - Buffer);
  if (Trim && data != BufferSize && fResizable) Resize(data);
}

void FFsBuf::Rewind() {
  if (!FFS_IsWrite(this)) return;
  Flags = FFS_READ | FFS_RANDOM;
  ReadLimit = WritePtr;
  FitToData();
  WritePtr = ReadPtr = Buffer;
}

uint8_t* FFsBuf::Clear() {
  Flags = FFS_WRITE | FFS_RANDOM;
  WritePtr = ReadPtr = ReadLimit = Buffer;
  WriteLimit = Buffer + BufferSize;
  return WriteLimit;
}

int FFsBuf::Seek(int32_t offset, int origin) {
  if (FFS_IsWrite(this) && ReadLimit < WritePtr) ReadLimit = WritePtr;
  const int64_t highWater = ReadLimit - Buffer;
  int64_t target = offset;
  if (origin == FFS_CURRENT) target += Tell();
  else if (origin == FFS_END) target += highWater;
  int result = 1;
  if (target < 0) {
    target = 0;
    result = 0;
  } else if (target > highWater) {
    target = highWater;
    result = 0;
  }
  ReadPtr = WritePtr = Buffer + target;
  return result;
}

int32_t FFsBuf::Tell() {
  if (FFS_IsRead(this)) return static_cast<int32_t>((ReadPtr ? ReadPtr : ReadLimit) - Buffer);
  return static_cast<int32_t>(WritePtr - Buffer);
}

int32_t FFsBuf::Length() {
  if (FFS_IsWrite(this) && WritePtr != Buffer) ReadLimit = WritePtr;
  return static_cast<int32_t>(ReadLimit - Buffer);
}

uint8_t* FFsBuf::GetBuffer(int32_t* length, int32_t* position) {
  if (FFS_IsWrite(this)) {
    if (WritePtr != Buffer) ReadLimit = WritePtr;
    FitToData();
  }
  if (length) *length = static_cast<int32_t>(ReadLimit - Buffer);
  if (position) *position = static_cast<int32_t>((ReadPtr ? ReadPtr : ReadLimit) - Buffer);
  return Buffer;
}

int FFsBuf::Fill() {
  ReadPtr = nullptr;
  return 0;
}

FFsBuf* FFsBuf::SetTrim(int trim) {
  Trim = trim;
  return this;
}

FFsBufCSA* FFsBufCSA::New(const char* const* strings) {
  if (!strings || !strings[0]) return nullptr;
  auto* s = static_cast<FFsBufCSA*>(
      NewEx(0, const_cast<char*>(strings[0]), static_cast<int32_t>(std::strlen(strings[0])), &gClass));
  s->Flags = FFS_READ;
  s->fNext = strings + 1;
  return s;
}

int FFsBufCSA::Fill() {
  const char* next = fNext && *fNext ? *fNext : nullptr;
  if (next) ++fNext;
  Buffer = reinterpret_cast<uint8_t*>(const_cast<char*>(next));
  BufferSize = next ? static_cast<int32_t>(std::strlen(next)) : 0;
  ReadPtr = Buffer;
  ReadLimit = Buffer + BufferSize;
  WritePtr = WriteLimit = Buffer;
  return next != nullptr;
}

}  // namespace pdfengine
