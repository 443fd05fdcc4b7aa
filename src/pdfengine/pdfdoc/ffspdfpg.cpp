/*
 * Joins content streams without copying: ReadPtr and ReadLimit point straight into the buffer of
 * the current inner reader. Fill hands the caller's position back to that reader and refills it;
 * when it runs dry, Fill drops it, shows a one-byte window holding a space, and opens the next
 * stream on the call after that. fIndex names the stream being read and also gives the progress
 * its base. After the last stream ReadPtr is null, and Fill keeps answering 0.
 */
#include "pdfengine/pdfdoc/ffspdfpg.h"

#include "pdfengine/ffs/ffsbase.h"
#include "pdfengine/ffs/ffsmask.h"
#include "pdfengine/gco/errmgr.h"
#include "pdfengine/pdfdoc/pdfpage.h"
#include "pdfengine/pdfdoc/pdstream.h"

namespace pdfengine {

GCO_DEFINE_CLASS(FFsPdfPage, FFs);

namespace {
uint8_t gEmpty[1];
uint8_t gSpace[1] = {' '};
}  // namespace

FFsPdfPage* FFsPdfPage::OpenPage(PdfPage* page) {
  PdfDictionary* dict = page->GetDict();
  if (PdfArray* array = dict->GetArray("/Contents")) return New(array, nullptr);
  if (PdfStream* stream = dict->GetStream("/Contents")) return New(nullptr, stream);
  return nullptr;
}

FFsPdfPage* FFsPdfPage::New(PdfArray* contents, PdfStream* single) {
  rt_Check(contents || single, "assert: stream");
  auto* s = static_cast<FFsPdfPage*>(FFs::New(&gClass, gEmpty, 0));
  s->Flags = FFS_READ;
  // The start window is empty but not null, because Fill takes a null ReadPtr for the end of the
  // data.
  s->ReadPtr = s->ReadLimit = gEmpty;
  s->fContents = contents;
  s->fSingle = single;
  s->fCount = contents ? contents->Count() : 1;
  try {
    s->OpenNext();
  } catch (...) {
    s->Release();
    throw;
  }
  return s;
}

FFsPdfPage::~FFsPdfPage() { gco_Release(fReader); }

void FFsPdfPage::Open(PdfStream* stream) {
  fReader = stream->Open(FFS_READ, 0, kPdfStreamPurgeOnFree);
  // The callback goes in before the first fill, so that the work of that fill is already reported.
  if (fCallback) InstallProgress();
  if (fReader->ReadPtr && fReader->ReadPtr >= fReader->ReadLimit) fReader->Fill();
  // A reader left without a window, as after an empty stream, shows as gEmpty; the next Fill then
  // skips the refill and moves on.
  ReadPtr = fReader->ReadPtr ? fReader->ReadPtr : gEmpty;
  ReadLimit = fReader->ReadPtr ? fReader->ReadLimit : gEmpty;
}

// The first stream of the array from the current index on that is a stream; false after the last.
bool FFsPdfPage::OpenNext() {
  // fIndex stays on the stream that was opened; Fill advances it only after releasing the reader.
  for (; fIndex < fCount; ++fIndex) {
    PdfStream* stream = fContents ? fContents->GetStream(fIndex) : fSingle;
    if (stream) {
      Open(stream);
      return true;
    }
  }
  return false;
}

int FFsPdfPage::Fill() {
  if (!ReadPtr) return 0;
  if (fReader) {
    if (fReader->ReadPtr) {
      // The caller has moved ReadPtr on its own, so it must still lie in the inner buffer before
      // it is handed back.
      rt_Check(ReadPtr >= fReader->Buffer && ReadPtr <= fReader->ReadLimit,
               "assert: !self->ReadPtr || (self->ReadPtr >= (self->File)->Buffer && self->ReadPtr <= (self->File)->ReadLimit)");
      fReader->ReadPtr = ReadPtr;
      if (fReader->ReadPtr >= fReader->ReadLimit) fReader->Fill();
      if (fReader->ReadPtr && fReader->ReadPtr < fReader->ReadLimit) {
        ReadPtr = fReader->ReadPtr;
        ReadLimit = fReader->ReadLimit;
        return 1;
      }
      if (fReader->ReadPtr) {  // an empty window: ask again
        ReadPtr = ReadLimit = fReader->ReadPtr;
        return 1;
      }
    }
    fReader->Release();
    fReader = nullptr;
    ++fIndex;
    if (fIndex < fCount) {
      // One space between streams, so no token runs across the boundary.
      ReadPtr = gSpace;
      ReadLimit = gSpace + 1;
      return 1;
    }
  } else if (OpenNext()) {
    return 1;
  }
  ReadPtr = nullptr;
  return 0;
}

int FFsPdfPage::FlushBuffer() { rt_Fatal("unimplemented"); }

int FFsPdfPage::OnProgress(int percent, void* data) {
  auto* self = static_cast<FFsPdfPage*>(data);
  // Each stream counts for an equal share whatever its length: with four streams, the second
  // (fIndex 1) at 40 percent gives 25 + 10 = 35.
  const int overall = static_cast<int>(self->fIndex * 100.0 / self->fCount + percent / static_cast<double>(self->fCount));
  if (overall == self->fLastPercent) return 0;
  self->fLastPercent = overall;
  return self->fCallback(overall, self->fCallbackData);
}

void FFsPdfPage::InstallProgress() {
  // Walks down the filter chain to the first stream that can report progress; a stream that is its
  // own base ends the walk.
  for (FFs* s = fReader; s;) {
    if (auto* mask = gco_Cast<FFsMask>(s)) {
      mask->SetProgress(&OnProgress, this);
      return;
    }
    if (auto* file = gco_Cast<FFsOS>(s)) {
      file->SetProgress(&OnProgress, this);
      return;
    }
    FFs* base = s->Base();
    if (base == s) return;
    s = base;
  }
}

void FFsPdfPage::SetCallback(FFsProgressFn callback, void* data) {
  fCallback = callback;
  fCallbackData = data;
  // No percentage equals -1, so the first report gets through even when it is 0.
  fLastPercent = -1;
  if (fReader) InstallProgress();
}

}  // namespace pdfengine
