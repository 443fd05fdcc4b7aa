// FFsMask: byte ranges of one random-access source read as one continuous stream (the data of
// a PDF stream object is one range of the file; a page's several content streams are several).
// The source stays shared: each fill moves it to where this stream's position needs it.
#pragma once

#include "pdfengine/ffs/ffsfilter.h"

namespace pdfengine {

class FFsMask : public FFswEOD {
  GCO_CLASS(FFsMask)

 public:
  // Class operation 5: count ranges given by offsets and lengths (copied); they may be empty
  // and in any order. Null unless the source is readable with random access and count is
  // above 0. A negative length counts as empty.
  static FFsMask* New(FFs* source, int32_t count, const int32_t* offsets, const int32_t* lengths);

  Generic* Clone() const override;                // 3: a tap over this stream
  int Seek(int32_t offset, int origin) override;  // 16: never fails; clamps to 0 and the end
  int32_t Tell() override;                        // 17
  int32_t Length() override;                      // 18: the sum of the lengths
  int Fill() override;                            // 19
  int FlushBuffer() override;                     // 20: fatal
  void SetProgress(FFsProgressFn callback, void* data);  // 21

 protected:
  ~FFsMask() override;

 private:
  void ReportProgress();

  int32_t fCount = 0;
  int32_t* fOffsets = nullptr;
  int32_t* fLengths = nullptr;
  int32_t* fStarts = nullptr;  // the stream offset of each range
  int32_t fCurrent = 0;
  int32_t fRangePosition = 0;  // bytes of the current range already fetched
  int32_t fTotal = 0;
  FFsProgressFn fProgress = nullptr;
  void* fProgressData = nullptr;
  int fLastPercent = -1;
};

}  // namespace pdfengine
