#include "pdfengine/ffs/ffsseekr.h"

#include <algorithm>
#include <cstring>

#include "pdfengine/gco/errmgr.h"

namespace pdfengine {

GCO_DEFINE_CLASS(FFsSeekRel, FFs);

FFsSeekRel* FFsSeekRel::New(FFs* source, int32_t lookBack) {
  auto* s = static_cast<FFsSeekRel*>(FFs::New(&gClass, source->Buffer, 0));
  s->fFile = source;
  source->AddRef();
  s->fLookBack = std::clamp(lookBack, 0, source->BufferSize / 2);
  s->Buffer = source->Buffer;
  s->BufferSize = source->BufferSize;
  s->ReadPtr = s->ReadLimit = source->ReadPtr;
  s->WritePtr = s->WriteLimit = nullptr;
  s->Flags = FFS_READ;
  return s;
}

FFsSeekRel::~FFsSeekRel() {
  if (fDelivered) fFile->ReadPtr = ReadPtr;
  gco_Release(fFile);
}

int FFsSeekRel::Fill() {
  if (!ReadPtr) return 0;
  if (!fFile->ReadPtr) {
    ReadPtr = nullptr;
    return 0;
  }
  uint8_t* const base = fFile->Buffer;
  const int32_t size = fFile->BufferSize;
  int32_t kept = 0;
  if (fFirst) {
    // The first window is what the source holds unread.
    fFirst = false;
    ReadPtr = ReadLimit = fFile->ReadPtr;
  } else {
    kept = static_cast<int32_t>(std::min<ptrdiff_t>(fLookBack, ReadLimit - base));
    std::memmove(base, ReadLimit - kept, kept);
    ReadPtr = ReadLimit = fFile->ReadPtr = fFile->ReadLimit = base + kept;
  }
  rt_Check(ReadPtr >= base && ReadPtr <= base + size,
           "assert: !self->ReadPtr || (self->ReadPtr >= (ffs)->Buffer && self->ReadPtr <= (ffs)->ReadLimit)");
  fSaved = ReadPtr;
  // The source fills after the kept bytes.
  fFile->Buffer = base + kept;
  fFile->BufferSize = size - kept;
  try {
    if (fFile->ReadPtr >= fFile->ReadLimit) fFile->Fill();
  } catch (...) {
    fFile->Buffer = base;
    fFile->BufferSize = size;
    throw;
  }
  fFile->Buffer = base;
  fFile->BufferSize = size;
  Buffer = base;
  BufferSize = size;
  ReadPtr = fFile->ReadPtr;
  if (ReadPtr) {
    ReadLimit = fFile->ReadLimit;
    fDelivered += static_cast<int32_t>(ReadLimit - ReadPtr);
  } else {
    ReadLimit = fSaved;
  }
  return 1;
}

int32_t FFsSeekRel::Tell() { return fDelivered + static_cast<int32_t>((ReadPtr ? ReadPtr : fSaved) - ReadLimit); }

int FFsSeekRel::Seek(int32_t offset, int origin) {
  rt_Check(origin == FFS_BEGIN || origin == FFS_CURRENT, "assert: relative == FFS_BEGIN || relative == FFS_CURRENT");
  if (origin == FFS_BEGIN) offset -= Tell();
  uint8_t* const current = ReadPtr ? ReadPtr : fSaved;
  if (offset < Buffer - current) RaiseError<FFsError>(FFsError::RangeCheck);
  if (offset <= ReadLimit - current) {
    ReadPtr = current + offset;
    return 1;
  }
  int32_t rest = offset - static_cast<int32_t>(ReadLimit - current);
  if (ReadPtr) ReadPtr = ReadLimit;
  for (; rest > 0; --rest) {
    if (FFS_GetC(this) < 0) return 0;
  }
  return 1;
}

int32_t FFsSeekRel::Length() { return -1; }

int FFsSeekRel::FlushBuffer() { rt_Fatal("unimplemented"); }

Generic* FFsSeekRel::Clone() const {
  rt_Check(!ReadPtr || (ReadPtr >= fFile->Buffer && ReadPtr <= fFile->ReadLimit),
           "assert: self->ReadPtr in the source's window");
  fFile->ReadPtr = ReadPtr;
  auto* clone = static_cast<FFs*>(fFile->Clone());
  if (!clone) return nullptr;
  FFsSeekRel* reader = New(clone, fLookBack);
  clone->Release();
  return reader;
}

}  // namespace pdfengine
