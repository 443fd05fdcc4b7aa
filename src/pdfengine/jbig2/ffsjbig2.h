// FFsJBig2: the JBIG2Decode filter (reading only). It decodes the embedded stream's segments up
// to the end of the first page and hands the page out as packed one-bit rows, most significant
// bit first, 0 for black and 1 for white. Segments of the /JBIG2Globals stream are decoded
// first and stay available to the page's segments.
#pragma once

#include "pdfengine/ffs/ffsfilter.h"

namespace pdfengine {

class FFsFilterParams;
class ImageBuffer;
class JBig2Decoder;

class FFsJBig2 : public FFsFilter {
  GCO_CLASS(FFsJBig2)

 public:
  // Class operation 5: the filter with its first page decoded. The source is referenced (the
  // caller keeps its reference); the globals stream, when given, is consumed. An engine error
  // of the decoding releases the new filter and reaches the caller unchanged.
  static FFsJBig2* New(FFs* source, FFs* globals);

  int Fill() override;         // 19: the whole page is the buffer: always the end
  int FlushBuffer() override;  // 20: fatal
  // 21: the page's bytes and size (null without a page).
  const uint8_t* GetImage(int32_t* width, int32_t* height) const;
  // 22: the page's image buffer (a new reference), or null.
  ImageBuffer* GetPageImage() const;
  // 23: decodes the next page into the buffer: 1 when there was one, 0 otherwise.
  int NextPage();

 protected:
  ~FFsJBig2() override;

 private:
  void ReleasePage();

  JBig2Decoder* fDecoder = nullptr;
  ImageBuffer* fPage = nullptr;
  bool fStarted = false;
};

// The filter chain's JBIG2Decode (the name with or without its slash).
bool FFsJBig2_IsFilterName(const char* name);
// Stacks the filter over chain, taking over the caller's reference to it, with the stream that
// /JBIG2Globals of parms refers to. Writing, and globals that are JBIG2-coded themselves, raise
// SyntaxError (PdfException).
FFs* FFsJBig2_AddFilter(FFs* chain, const FFsFilterParams* parms, uint32_t mode);

}  // namespace pdfengine
