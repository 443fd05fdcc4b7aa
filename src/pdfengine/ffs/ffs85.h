// FFs85: ASCII85Decode in both directions. Five characters from '!' to 'u' carry four bytes,
// 'z' four zero bytes, and "~>" ends the data after a last group of two to four characters.
// Damaged input ends the data after the bytes decoded before the damage.
#pragma once

#include "pdfengine/ffs/ffsfilter.h"

namespace pdfengine {

class FFs85 : public FFswEOD {
  GCO_CLASS(FFs85)

 public:
  static FFs85* New(FFs* file, uint32_t mode);  // class operation 5

  int Fill() override;          // 19: a '~' not followed by '>' found when looking ahead
                                //     raises DataError (FFsError)
  int FlushBuffer() override;   // 20: whole groups; up to three bytes wait

 protected:
  void EndEncoding() override;  // the last group, then "~>"

 private:
  uint8_t* PutGroup(uint8_t* out, int bytes);
  void WriteGroup(int characters);

  int32_t fLine = 0;    // characters on the current output line
  int fCount = 0;       // bytes or characters of the incomplete group
  uint64_t fGroup = 0;  // its value so far
};

}  // namespace pdfengine
