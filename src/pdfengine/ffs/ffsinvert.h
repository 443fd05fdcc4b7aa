// Two filters that change each chunk in place, the same way in both directions: FFsInvert
// complements every byte, FFsByteSwap exchanges the bytes of each pair (an odd last byte of a
// chunk stays where it is).
#pragma once

#include "pdfengine/ffs/ffsfilter.h"

namespace pdfengine {

// What the two share: a chunk read from File is changed and offered; pending bytes are changed
// and written to File.
class FFsChunkFilter : public FFsFilter {
  GCO_CLASS(FFsChunkFilter)

 public:
  int Fill() override;         // 19
  int FlushBuffer() override;  // 20

 protected:
  virtual void Change(uint8_t* bytes, int32_t count) = 0;
};

class FFsInvert : public FFsChunkFilter {
  GCO_CLASS(FFsInvert)

 public:
  static FFsInvert* New(FFs* file, uint32_t mode) { return FFsFilter_Make<FFsInvert>(file, mode); }

 protected:
  void Change(uint8_t* bytes, int32_t count) override;
};

class FFsByteSwap : public FFsChunkFilter {
  GCO_CLASS(FFsByteSwap)

 public:
  static FFsByteSwap* New(FFs* file, uint32_t mode) { return FFsFilter_Make<FFsByteSwap>(file, mode); }

 protected:
  void Change(uint8_t* bytes, int32_t count) override;
};

}  // namespace pdfengine
