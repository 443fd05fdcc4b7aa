// FFsRlc: the RunLength filter in both directions. A length byte n below 128 is followed by
// n + 1 literal bytes, a length byte n above 128 by one byte to repeat 257 - n times, and 128
// ends the data.
#pragma once

#include "pdfengine/ffs/ffsfilter.h"

namespace pdfengine {

class FFsRlc : public FFswEOD {
  GCO_CLASS(FFsRlc)

 public:
  // Class operation 5. An encoder with a record length (for example an image row) encodes each
  // record by itself; 0 means none.
  static FFsRlc* New(FFs* file, int32_t recordLength, uint32_t mode);

  void Flush() override;        // 14: an encoder writes everything pending
  int Fill() override;          // 19
  int FlushBuffer() override;   // 20

 protected:
  void EndEncoding() override;  // everything pending, then 128

 private:
  void WriteLiterals(const uint8_t* bytes, int32_t count);

  int32_t fRecordLength = 0;
  bool fFinal = false;  // set while an explicit Flush runs
};

}  // namespace pdfengine
