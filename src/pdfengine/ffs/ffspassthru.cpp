#include "pdfengine/ffs/ffspassthru.h"

namespace pdfengine {

GCO_DEFINE_CLASS(FFsPassThru, FFsFilter);

FFsPassThru* FFsPassThru::New(FFs* file, uint32_t mode) {
  auto* s = FFsFilter_Make<FFsPassThru>(file, mode, file->Buffer, file->BufferSize);
  s->FromFile();
  return s;
}

void FFsPassThru::ToFile() {
  File->ReadPtr = ReadPtr;
  File->ReadLimit = ReadLimit;
  File->WritePtr = WritePtr;
  File->WriteLimit = WriteLimit;
}

void FFsPassThru::FromFile() {
  Buffer = File->Buffer;
  BufferSize = File->BufferSize;
  ReadPtr = File->ReadPtr;
  ReadLimit = File->ReadLimit;
  WritePtr = File->WritePtr;
  WriteLimit = File->WriteLimit;
}

void FFsPassThru::SetBase(FFs* base) {
  ToFile();
  FFsFilter::SetBase(base);
  FromFile();
}

void FFsPassThru::Close() {
  if (!Closed) ToFile();
  FFsFilter::Close();
}

void FFsPassThru::Flush() {
  Exchange([this] {
    File->Flush();
    return 0;
  });
}

int FFsPassThru::Seek(int32_t offset, int origin) {
  return Exchange([&] { return File->Seek(offset, origin); });
}

int32_t FFsPassThru::Tell() {
  return Exchange([this] { return File->Tell(); });
}

int32_t FFsPassThru::Length() {
  return Exchange([this] { return File->Length(); });
}

int FFsPassThru::Fill() {
  return Exchange([this] { return File->Fill(); });
}

int FFsPassThru::FlushBuffer() {
  return Exchange([this] { return File->FlushBuffer(); });
}

}  // namespace pdfengine
