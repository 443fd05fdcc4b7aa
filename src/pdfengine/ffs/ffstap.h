// FFsTap: an independent reader over a random-access read stream. It keeps its own position
// in the source and puts the source back where it was after each read, so any number of taps
// and the source's own reader can share one source (the document's file, for example).
#pragma once

#include "pdfengine/ffs/ffsfilter.h"

namespace pdfengine {

class FFsTap : public FFsFilter {
  GCO_CLASS(FFsTap)

 public:
  // Class operation 5: from the source's position to its end. The source must be read-only
  // with random access; a closed one raises IOError (Error).
  static FFsTap* New(FFs* source);
  // The source's bytes from start to end.
  static FFsTap* NewRange(FFs* source, int32_t start, int32_t end, ClassRecord* c = &gClass);

  Generic* Clone() const override;                // 3: a tap from here to the same end
  int Seek(int32_t offset, int origin) override;  // 16
  int32_t Tell() override;                        // 17
  int32_t Length() override;                      // 18: the end
  int Fill() override;                            // 19
  int FlushBuffer() override;                     // 20: a tap cannot be written

 private:
  int32_t fOffset = 0;  // the source offset of the next byte to fetch
  int32_t fEnd = 0;
};

}  // namespace pdfengine
