/*
 * Backs stream objects with a memory buffer in place of a range in a file. A fake stream hands the
 * same buffer to everyone who opens it; a deferred one gathers data in a cache and later copies it
 * into the document's output through PdfStream::Open. Opens of one object share the buffer and its
 * position, so one use must end before the next begins.
 */
#include "pdfengine/pdfdoc/pdmemstream.h"

#include "pdfengine/gco/errmgr.h"
#include "pdfengine/pdfdoc/pdfdoc.h"

namespace pdfengine {

GCO_DEFINE_CLASS(FFsPdfFakeStream, FFsBuf);
GCO_DEFINE_CLASS(PdfFakeStream, PdfStream);
GCO_DEFINE_CLASS(PdfDeferredStream, PdfStream);

FFsPdfFakeStream* FFsPdfFakeStream::New(PdfFakeStream* owner) {
  auto* s = static_cast<FFsPdfFakeStream*>(FFsBuf::NewEx(1, nullptr, 0, &gClass));
  s->fOwner = owner;
  return s;
}

PdfFakeStream* PdfFakeStream::New(PdfDoc* doc) {
  auto* stream = gco_New<PdfFakeStream>();
  stream->SetDoc(doc);
  stream->SetSource(FFsPdfFakeStream::New(stream), 0, 0);
  return stream;
}

PdfFakeStream::~PdfFakeStream() {
  auto* memory = static_cast<FFsPdfFakeStream*>(Source());
  // Opened streams hold references of their own and may outlive this object, so the back pointer
  // is cleared first.
  memory->ClearOwner();
  memory->Release();
}

FFs* PdfFakeStream::Open(uint32_t mode, int, int32_t) {
  auto* memory = static_cast<FFsPdfFakeStream*>(Source());
  if (mode & FFS_READ) memory->Rewind();
  memory->AddRef();
  return memory;
}

PdfDeferredStream* PdfDeferredStream::New(PdfDoc* doc) {
  auto* stream = gco_New<PdfDeferredStream>();
  stream->SetDoc(doc);
  int32_t number = 0, generation = 0;
  if (doc && doc->NewObjectNumber(stream, &number, &generation)) stream->SetNumber(number, static_cast<int16_t>(generation));
  stream->SetSource(doc ? doc->StreamHome() : nullptr, 0, 0);
  return stream;
}

PdfDeferredStream::~PdfDeferredStream() { gco_Release(fCache); }

FFs* PdfDeferredStream::Open(uint32_t mode, int raw, int32_t flags) {
  const char* filter = raw ? nullptr : GetName("/Filter");
  if (!fCache) fCache = FFsBuf::NewEx(1, nullptr, 256);
  if (mode & FFS_WRITE) {
    fOpenFlags = flags;
    fEncoded = raw || filter != nullptr;  // raw data is written as it is stored
    fCache->Clear();
  } else {
    fCache->Rewind();
  }
  fCache->Seek(0, FFS_BEGIN);
  fCache->AddRef();
  if (!filter || !fEncoded) return fCache;
  return AddNamedFilter(fCache, filter, mode & FFS_WRITE ? FFS_WRITE : FFS_READ);
}

int32_t PdfDeferredStream::WriteObject(FFs*) {
  rt_Check(fCache != nullptr, "assert: self->cache");
  FFs* file = Source();
  file->Seek(0, FFS_END);
  const int32_t position = file->Tell() + 1;  // after the line end the stream object starts with
  // Data already encoded goes raw, or it would pass the filter twice.
  FFs* out = PdfStream::Open(FFS_WRITE, fEncoded ? 1 : 0, fOpenFlags);
  try {
    fCache->Rewind();
    fCache->Seek(0, FFS_BEGIN);
    fCache->CopyTo(out);
  } catch (...) {
    out->Release();
    throw;
  }
  gco_Release(fCache);
  // Must come before out is released: with the purge-on-free flag that release calls Purge, which
  // would write the object again while the cache is set.
  fCache = nullptr;
  out->Release();
  return position;
}

void PdfDeferredStream::Purge() {
  // Without this the purge-on-free flag would make WriteObject's release of out call back into
  // Purge.
  fOpenFlags = 0;
  if (fCache) WriteObject(nullptr);
  PdfStream::Purge();
}

}  // namespace pdfengine
