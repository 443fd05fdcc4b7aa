// FFsPdfPage: a page's content, one stream or an array of streams, read as one stream. Each
// content stream is read decoded in place; one space goes between consecutive streams so that
// no token runs across a boundary; progress over all streams goes to a caller's callback.
#pragma once

#include "pdfengine/ffs/ffs.h"

namespace pdfengine {

class PdfArray;
class PdfPage;
class PdfStream;

class FFsPdfPage : public FFs {
  GCO_CLASS(FFsPdfPage)

 public:
  // Class operation 6: the page's /Contents as one stream, or null when it has none.
  static FFsPdfPage* OpenPage(PdfPage* page);
  // 7: over the array (borrowed), or the single stream when the array is null.
  static FFsPdfPage* New(PdfArray* contents, PdfStream* single);

  int Fill() override;         // 19
  int FlushBuffer() override;  // 20: fatal, the stream cannot be written
  void SetCallback(FFsProgressFn callback, void* data);  // 21

 protected:
  ~FFsPdfPage() override;

 private:
  bool OpenNext();
  void Open(PdfStream* stream);
  void InstallProgress();
  static int OnProgress(int percent, void* self);

  PdfArray* fContents = nullptr;
  PdfStream* fSingle = nullptr;
  FFs* fReader = nullptr;
  int32_t fCount = 0;
  int32_t fIndex = 0;
  FFsProgressFn fCallback = nullptr;
  void* fCallbackData = nullptr;
  int fLastPercent = -1;
  bool fSpacePending = false;
};

}  // namespace pdfengine
