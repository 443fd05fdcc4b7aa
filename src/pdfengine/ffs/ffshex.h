// FFsHex: ASCIIHexDecode in both directions. Decoding skips white space and ends at '>' (or at
// any other character that is not a digit); an odd last digit is the high half of a byte.
// Encoding writes two uppercase digits a byte, a line feed after every 64 characters, and '>'.
#pragma once

#include "pdfengine/ffs/ffsfilter.h"

namespace pdfengine {

class FFsHex : public FFswEOD {
  GCO_CLASS(FFsHex)

 public:
  static FFsHex* New(FFs* file, uint32_t mode) { return FFsFilter_Make<FFsHex>(file, mode); }

  int Fill() override;          // 19
  int FlushBuffer() override;   // 20

 protected:
  void EndEncoding() override;  // '>'

 private:
  int32_t fLine = 0;  // characters on the current output line
};

}  // namespace pdfengine
