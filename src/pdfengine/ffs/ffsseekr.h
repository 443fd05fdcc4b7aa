// FFsSeekRel: a reader over a sequential source that can seek back a little. It reads in place
// in the source's buffer and, at each fill, keeps up to `look-back` already read bytes in front
// of the new data, so a parser can go back over what it has just looked at. Positions count
// from where the source stood when the reader was made.
#pragma once

#include "pdfengine/ffs/ffs.h"

namespace pdfengine {

class FFsSeekRel : public FFs {
  GCO_CLASS(FFsSeekRel)

 public:
  // Class operation 6. The look-back is at most half the source's buffer, so that every fill
  // leaves the source room for new data.
  static FFsSeekRel* New(FFs* source, int32_t lookBack);

  Generic* Clone() const override;                // 3: a reader over a clone of the source
  // 16: FFS_BEGIN or FFS_CURRENT; back within the kept bytes, or forward by reading. Further
  // back than the kept bytes raises RangeCheck (FFsError).
  int Seek(int32_t offset, int origin) override;
  int32_t Tell() override;                        // 17
  int32_t Length() override;                      // 18: -1, unknown
  int Fill() override;                            // 19
  int FlushBuffer() override;                     // 20: fatal

 protected:
  // Hands the position reached back to the source, then lets it go.
  ~FFsSeekRel() override;

 private:
  FFs* fFile = nullptr;
  int32_t fLookBack = 0;
  int32_t fDelivered = 0;       // source bytes made available so far: the offset of ReadLimit
  uint8_t* fSaved = nullptr;    // the position before the last fill; the position at the end
  bool fFirst = true;
};

}  // namespace pdfengine
