/*
 * Each fill borrows the source: it saves the source's position, seeks to the tap's own offset,
 * copies up to one buffer and puts the position back. That offset runs ahead of the caller by the
 * bytes still unread in the buffer, which Tell subtracts. A seek moves the offset and empties the
 * read window.
 */
#include "pdfengine/ffs/ffstap.h"

#include <algorithm>

#include "pdfengine/gco/errmgr.h"

namespace pdfengine {

GCO_DEFINE_CLASS(FFsTap, FFsFilter);

namespace {

void RequireOpen(FFs* source) {
  if (source->Closed) RaiseError<Error>(Error::IOError);
}

// Runs the call with the source's position saved and restored around it.
template <class Call>
auto KeepingPosition(FFs* source, Call&& call) {
  const int32_t saved = source->Tell();
  try {
    auto result = call();
    source->Seek(saved, FFS_BEGIN);
    return result;
  } catch (...) {
    source->Seek(saved, FFS_BEGIN);
    throw;
  }
}

}  // namespace

FFsTap* FFsTap::New(FFs* source) {
  rt_Check(FFS_IsRandomReader(source),
           "assert: FFS_IsRead(ffs) && FFS_IsRandom(ffs) && !FFS_IsWrite(ffs)");
  RequireOpen(source);
  return NewRange(source, source->Tell(), source->Length());
}

FFsTap* FFsTap::NewRange(FFs* source, int32_t start, int32_t end, ClassRecord* c) {
  RequireOpen(source);
  auto* tap = static_cast<FFsTap*>(FFsFilter::New(c, source, 0));
  tap->fOffset = start;
  tap->fEnd = end;
  tap->Flags = FFS_READ | FFS_RANDOM;
  return tap;
}

int FFsTap::Fill() {
  if (!ReadPtr) return 0;
  RequireOpen(File);
  // The null ReadPtr marks the end: later fills return 0 at once, and Clone raises IOError.
  if (fOffset >= fEnd) {
    ReadPtr = nullptr;
    return 0;
  }
  const int32_t n = KeepingPosition(File, [this] {
    if (!File->Seek(fOffset, FFS_BEGIN)) RaiseError<Error>(Error::IOError);
    const int32_t read = File->Read(Buffer, std::min(BufferSize, fEnd - fOffset));
    // Reading nothing before fEnd is an error, not an end, because the range promised more bytes.
    if (read == 0) RaiseError<Error>(Error::IOError);
    return read;
  });
  fOffset += n;
  ReadPtr = Buffer;
  ReadLimit = Buffer + n;
  return 1;
}

// With fOffset at 4096 and 96 bytes unread, the position is 4000.
int32_t FFsTap::Tell() { return ReadPtr ? fOffset - static_cast<int32_t>(ReadLimit - ReadPtr) : fOffset; }

int FFsTap::Seek(int32_t offset, int origin) {
  if (origin == FFS_CURRENT) {
    // A relative offset is made absolute first, since the source's current position is unrelated
    // to the tap's.
    offset += Tell();
    origin = FFS_BEGIN;
  }
  const int moved = KeepingPosition(File, [&] {
    if (!File->Seek(offset, origin)) return 0;
    fOffset = File->Tell();
    return 1;
  });
  if (moved) EmptyReadWindow();
  return moved;
}

int32_t FFsTap::Length() { return fEnd; }

Generic* FFsTap::Clone() const {
  if (!ReadPtr) RaiseError<Error>(Error::IOError);
  return NewRange(File, const_cast<FFsTap*>(this)->Tell(), fEnd, ClassOf());
}

int FFsTap::FlushBuffer() { RaiseError<Error>(Error::AbstractMethod); }

}  // namespace pdfengine
