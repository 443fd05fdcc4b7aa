#include "pdfengine/ffs/ffs.h"

#include <algorithm>
#include <climits>
#include <cstdarg>
#include <cstring>
#include <memory>
#include <vector>

#include "pdfengine/ffs/ffstap.h"
#include "pdfengine/gco/errmgr.h"
#include "pdfengine/gco/rt_alloc.h"
#include "pdfengine/gco/rt_printf.h"

namespace pdfengine {

namespace {
constexpr FFsClassData kFFsData{1024};
}  // namespace

GCO_DEFINE_CLASS(FFs, Generic, 0, 0, &kFFsData);

int32_t FFs::DefaultBufferSize(const ClassRecord* c) {
  for (; c; c = c->parent) {
    if (c->data) return static_cast<const FFsClassData*>(c->data)->DefaultBufferSize;
  }
  return kFFsData.DefaultBufferSize;
}

FFs* FFs::New(ClassRecord* c, uint8_t* buffer, int32_t size) {
  auto* s = static_cast<FFs*>(Generic::New(c));
  if (buffer) {
    s->Buffer = buffer;
    s->BufferSize = size;
  } else {
    s->BufferSize = size ? size : DefaultBufferSize(c);
    s->Buffer = static_cast<uint8_t*>(rt_alloc(s->BufferSize));
    s->OwnsBuffer = 1;
  }
  s->ReadPtr = s->ReadLimit = s->WritePtr = s->Buffer;
  s->WriteLimit = s->Buffer + s->BufferSize;
  return s;
}

FFs::~FFs() {
  if (OwnsBuffer && Buffer) rt_free(Buffer);
}

int32_t FFs::Release() {
  if (RefCount() == 1 && !Closed) {
    try {
      Close();
    } catch (...) {
      Generic::Release();
      throw;
    }
  }
  return Generic::Release();
}

Generic* FFs::Clone() const {
  if (Closed || !ReadPtr || !FFS_IsRandomReader(this)) return nullptr;
  return FFsTap::New(const_cast<FFs*>(this));
}

FFs* FFs::Root() { return this; }

void FFs::SetBase(FFs*) { rt_Fatal("Can't SetBase on FFsBase"); }

FFs* FFs::Base() { return nullptr; }

int32_t FFs::Read(void* destination, int32_t count) {
  auto* out = static_cast<uint8_t*>(destination);
  int32_t remaining = count;
  while (remaining > 0 && ReadPtr) {
    if (ReadPtr >= ReadLimit) {
      Fill();
      if (!ReadPtr) break;
    }
    const int32_t n = static_cast<int32_t>(std::min<ptrdiff_t>(remaining, ReadLimit - ReadPtr));
    std::memcpy(out, ReadPtr, n);
    ReadPtr += n;
    out += n;
    remaining -= n;
  }
  return count - std::max(remaining, 0);
}

int32_t FFs::Write(const void* source, int32_t count) {
  rt_Check(!Closed, "assert: !self->Closed");
  if (count <= 0) return 0;
  const auto* in = static_cast<const uint8_t*>(source);
  int32_t remaining = count;
  for (;;) {
    const int32_t n = static_cast<int32_t>(std::min<ptrdiff_t>(remaining, WriteLimit - WritePtr));
    std::memcpy(WritePtr, in, n);
    WritePtr += n;
    in += n;
    remaining -= n;
    if (remaining == 0) break;
    if (WritePtr == WriteLimit) {
      FlushBuffer();
      // A flush that made no room would loop for ever.
      if (WritePtr == WriteLimit) RaiseError<FFsError>(FFsError::IOError);
    }
  }
  return count;
}

void FFs::Close() {
  Closed = 1;
  if (OwnsBuffer && Buffer) {
    rt_free(Buffer);
    Buffer = nullptr;
    BufferSize = 0;
    ReadPtr = ReadLimit = WritePtr = WriteLimit = nullptr;
  }
}

int FFs::IsOpen() { return !Closed; }

int32_t FFs::ReadUntil(void* destination, int32_t max, const uint8_t* stops, int stopCount, int* stopByte) {
  if (stopCount == 0) {
    if (stopByte) *stopByte = -1;
    return Read(destination, max);
  }
  bool stopAt[256] = {};
  const int n = stopCount < 0 ? -stopCount : stopCount;
  for (int i = 0; i < n; ++i) stopAt[stops[i]] = true;
  if (stopCount < 0) std::fill(stopAt + 0x80, stopAt + 0xA0, true);
  auto* out = static_cast<uint8_t*>(destination);
  int32_t stored = 0;
  int stop = -1;
  while (stored < max) {
    const int c = FFS_PeekC(this);
    if (c < 0) break;
    if (stopAt[c]) {
      stop = c;
      break;
    }
    out[stored++] = static_cast<uint8_t>(c);
    ++ReadPtr;
  }
  if (stopByte) *stopByte = stop;
  return stored;
}

int32_t FFs::PutString(const char* text) { return Write(text, static_cast<int32_t>(std::strlen(text))); }

int32_t FFs::CopyTo(FFs* target) {
  int32_t total = 0;
  for (;;) {
    if (ReadPtr && ReadPtr >= ReadLimit) Fill();
    if (!ReadPtr) break;
    rt_Check(ReadLimit >= Buffer && ReadLimit <= Buffer + BufferSize,
             "assert: !limit || (limit >= (self)->Buffer && limit <= (self)->ReadLimit)");
    total += target->Write(ReadPtr, static_cast<int32_t>(ReadLimit - ReadPtr));
    ReadPtr = ReadLimit;
  }
  return total;
}

void FFs::Flush() {
  if (FFS_IsWrite(this) && WritePtr != Buffer) FlushBuffer();
}

void FFs::Rewind() {}

int FFs::Seek(int32_t, int) { RaiseError<FFsError>(FFsError::AbstractMethod); }

int32_t FFs::Tell() { return -1; }

int32_t FFs::Length() {
  if (Closed || !FFS_IsRandomReader(this)) RaiseError<FFsError>(FFsError::AbstractMethod);
  const int32_t position = Tell();
  if (position == -1) RaiseError<FFsError>(FFsError::AbstractMethod);
  if (!Seek(0, FFS_END)) return -1;
  const int32_t length = Tell();
  Seek(position, FFS_BEGIN);
  return length;
}

int32_t FFS_ReadLine(FFs* stream, char* buffer, int32_t size) {
  int32_t length = 0;
  bool any = false;
  for (;;) {
    const int c = FFS_GetC(stream);
    if (c < 0) break;
    any = true;
    if (c == '\n') break;
    if (c == '\r') {
      if (FFS_PeekC(stream) == '\n') ++stream->ReadPtr;
      break;
    }
    if (length < size - 1) buffer[length] = static_cast<char>(c);
    ++length;
  }
  if (size > 0) buffer[std::min(length, size - 1)] = '\0';
  return any ? length : -1;
}

// The data is read straight into one block that grows fourfold as it fills, so that a decoder
// that decodes into any memory fills it without a copy of its own; the block is then cut to the
// data where it lies. A full block grows only once a small read shows that the data goes on:
// data that ends where a block does is never moved into a larger one. One byte past the
// ceiling is room enough to see that the data goes on past it.
uint8_t* FFS_ReadAll(FFs* stream, int32_t* length, int32_t ceiling) {
  constexpr int64_t kFirstBlock = 1 << 16;
  uint8_t ahead[4096];
  int32_t aheadCount = 0;  // bytes read ahead, which go at the end of the grown block
  uint8_t* data = nullptr;
  int64_t total = 0;
  int64_t capacity = 0;
  const int64_t most = int64_t{std::max(ceiling, 0)} + 1;
  try {
    for (;;) {
      // The result's size, with its two zeros, must fit the allocator's count.
      const int64_t room = std::min({total ? 3 * total : kFirstBlock, most - total, int64_t{INT32_MAX} - 2 - total});
      if (room < std::max(aheadCount, 1)) RaiseError<FFsError>(FFsError::LimitCheck);
      // Two bytes more end the data with zeros.
      const auto size = static_cast<int32_t>(total + room + 2);
      data = static_cast<uint8_t*>(data ? rt_realloc(data, size) : rt_alloc(size));
      capacity = total + room;
      std::memcpy(data + total, ahead, static_cast<size_t>(aheadCount));
      total += aheadCount;
      for (int32_t n; total < capacity && (n = stream->Read(data + total, static_cast<int32_t>(capacity - total))) > 0;)
        total += n;
      if (total > ceiling) RaiseError<FFsError>(FFsError::LimitCheck);
      if (total < capacity) break;
      aheadCount = stream->Read(ahead, static_cast<int32_t>(std::min<int64_t>(sizeof ahead, most - total)));
      if (aheadCount <= 0) break;
    }
  } catch (...) {
    if (data) rt_free(data);
    stream->Release();
    throw;
  }
  stream->Release();
  if (capacity > total + (total >> 3)) {
    // Shrinking keeps the block where it lies: nothing is copied.
    data = static_cast<uint8_t*>(rt_realloc(data, static_cast<int32_t>(total + 2)));
  }
  data[total] = data[total + 1] = 0;
  *length = static_cast<int32_t>(total);
  return data;
}

int32_t FFS_Printf(FFs* stream, const char* format, ...) {
  rt_Check(stream != nullptr, "assert: ffs");
  va_list args;
  va_start(args, format);
  va_list measure;
  va_copy(measure, args);
  const int length = rt_vsnprintf(nullptr, 0, format, measure);
  va_end(measure);
  const int size = length + 1;
  rt_Check(size >= 0, "size < 0");
  char local[2048];
  char* text = size <= static_cast<int>(sizeof local) ? local : static_cast<char*>(rt_alloc(size));
  rt_vsnprintf(text, size, format, args);
  va_end(args);
  try {
    stream->PutString(text);
  } catch (...) {
    if (text != local) rt_free(text);
    throw;
  }
  if (text != local) rt_free(text);
  return length;
}

}  // namespace pdfengine
