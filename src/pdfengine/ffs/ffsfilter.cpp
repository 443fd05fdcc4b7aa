#include "pdfengine/ffs/ffsfilter.h"

namespace pdfengine {

GCO_DEFINE_CLASS(FFsFilter, FFs);
GCO_DEFINE_CLASS(FFswEOD, FFsFilter);

FFsFilter* FFsFilter::New(ClassRecord* c, FFs* file, uint32_t mode) { return NewBuffered(c, file, mode, nullptr, 0); }

FFsFilter* FFsFilter::NewBuffered(ClassRecord* c, FFs* file, uint32_t mode, uint8_t* buffer, int32_t size) {
  auto* filter = static_cast<FFsFilter*>(FFs::New(c, buffer, size));
  filter->Flags = mode;
  filter->File = file;
  gco_AddRef(file);
  return filter;
}

FFsFilter::~FFsFilter() { gco_Release(File); }

Generic* FFsFilter::Clone() const { return nullptr; }

FFs* FFsFilter::Root() { return File->Root(); }

void FFsFilter::SetBase(FFs* base) {
  if (File->Root() == File) File = base;
  else File->SetBase(base);
}

FFs* FFsFilter::Base() { return File; }

void FFsFilter::Close() {
  if (Closed) return;
  if (FFS_IsWrite(this)) Flush();
  if (File && File->RefCount() == 1) File->Close();
  FFs::Close();
}

void FFsFilter::Flush() {
  FFs::Flush();
  File->Flush();
}

int32_t FFsFilter::Tell() {
  int32_t position = File->Tell();
  if (FFS_IsWrite(this)) position += static_cast<int32_t>(WritePtr - Buffer);
  else if (ReadPtr) position -= static_cast<int32_t>(ReadLimit - ReadPtr);
  return position;
}

void FFswEOD::Close() {
  if (Closed) return;
  if (FFS_IsWrite(this)) EndEncoding();
  FFsFilter::Close();
}

void FFswEOD::Flush() {
  if (!FFS_IsRead(this)) {
    FFsFilter::Flush();
    return;
  }
  while (ReadPtr) {
    ReadPtr = ReadLimit;
    if (!Fill()) break;
  }
}

int FFswEOD::Deliver(uint8_t* end) {
  ReadPtr = Buffer;
  ReadLimit = end;
  if (end == Buffer) {
    EndOfData = 1;
    ReadPtr = nullptr;
  }
  return ReadPtr != nullptr;
}

}  // namespace pdfengine
