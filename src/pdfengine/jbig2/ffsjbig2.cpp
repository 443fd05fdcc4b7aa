/*
 * Presents a decoded JBIG2 page as the buffer of a read filter. New gives the globals to the
 * decoder first, then NextPage decodes from the source and points Buffer straight at the page
 * image's data, without a copy. That pointer is good only while fPage is held, so ReleasePage
 * detaches it before letting the image go.
 */
#include "pdfengine/jbig2/ffsjbig2.h"

#include <cstring>

#include "pdfengine/ffs/ffschain.h"
#include "pdfengine/gco/errmgr.h"
#include "pdfengine/gco/rt_alloc.h"
#include "pdfengine/gco/rt_except.h"
#include "pdfengine/gfx/imagebuf.h"
#include "pdfengine/jbig2/jbig2d.h"

namespace pdfengine {

GCO_DEFINE_CLASS(FFsJBig2, FFsFilter);

FFsJBig2* FFsJBig2::New(FFs* source, FFs* globals) {
  FFsJBig2* filter = nullptr;
  try {
    filter = static_cast<FFsJBig2*>(FFsFilter::NewBuffered(&gClass, source, FFS_READ, nullptr, 1));
    filter->fDecoder = JBig2Decoder::New();
    if (globals) {
      // The globals' segments (dictionaries and tables) are kept; they hold no page.
      filter->fDecoder->Decode(globals);
      gco_Release(globals);
      // Cleared so that the handler does not release it again when NextPage throws.
      globals = nullptr;
    }
    filter->NextPage();
  } catch (...) {
    gco_Release(globals);
    gco_Release(filter);
    throw;
  }
  return filter;
}

FFsJBig2::~FFsJBig2() {
  ReleasePage();
  gco_Release(fDecoder);
}

void FFsJBig2::ReleasePage() {
  // Only a buffer borrowed from the page is detached; one the filter owns stays for NextPage to
  // free.
  if (fPage && Buffer == fPage->GetData()) {
    Buffer = nullptr;
    BufferSize = 0;
  }
  gco_Release(fPage);
  fPage = nullptr;
  ReadPtr = ReadLimit = nullptr;
}

int FFsJBig2::NextPage() {
  ReleasePage();
  // The source is passed on the first call only; later calls continue with what the decoder holds.
  fDecoder->Decode(fStarted ? nullptr : File);
  fStarted = true;
  fPage = fDecoder->PageImage();
  if (!fPage) return 0;
  if (OwnsBuffer) rt_free(Buffer);
  // The pixels belong to fPage, so they must not be freed as the filter's own buffer.
  OwnsBuffer = 0;
  Buffer = fPage->GetData();
  BufferSize = static_cast<int32_t>(fPage->DataSize());
  ReadPtr = Buffer;
  ReadLimit = Buffer + BufferSize;
  WritePtr = WriteLimit = Buffer;
  return 1;
}

int FFsJBig2::Fill() {
  ReadPtr = nullptr;
  return 0;
}

int FFsJBig2::FlushBuffer() { rt_Fatal("unimplemented"); }

const uint8_t* FFsJBig2::GetImage(int32_t* width, int32_t* height) const {
  *width = fPage ? fPage->Info.Width : 0;
  *height = fPage ? fPage->Info.Height : 0;
  return fPage ? fPage->GetData() : nullptr;
}

ImageBuffer* FFsJBig2::GetPageImage() const {
  gco_AddRef(fPage);
  return fPage;
}

bool FFsJBig2_IsFilterName(const char* name) {
  if (name && *name == '/') ++name;
  return name && std::strcmp(name, "JBIG2Decode") == 0;
}

namespace {

// Set while a globals stream is being opened: globals are plain segment data, and one that is
// JBIG2-coded itself could name itself again.
thread_local int gOpeningGlobals = 0;

}  // namespace

FFs* FFsJBig2_AddFilter(FFs* chain, const FFsFilterParams* parms, uint32_t mode) {
  FFs* globals = nullptr;
  FFs* filter = nullptr;
  try {
    if (mode != FFS_READ || gOpeningGlobals) RaiseError<PdfException>(PdfException::SyntaxError);
    if (parms) {
      // While this is raised, a nested call on the same thread fails with SyntaxError, which stops
      // the recursion.
      ++gOpeningGlobals;
      try {
        globals = parms->Stream("JBIG2Globals");
      } catch (...) {
        --gOpeningGlobals;
        throw;
      }
      --gOpeningGlobals;
    }
    FFs* taken = globals;
    // New consumes the globals even when it throws, so the handler below must find null here.
    globals = nullptr;
    filter = FFsJBig2::New(chain, taken);
  } catch (...) {
    gco_Release(globals);
    chain->Release();
    throw;
  }
  // The filter holds its own reference to chain; the caller's is dropped here, as it is on
  // failure.
  chain->Release();
  return filter;
}

}  // namespace pdfengine
