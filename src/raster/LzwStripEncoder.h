// One strip of TIFF LZW codes, encoded as the TIFF library encodes it: the same strings, the
// same code widths, and the table cleared on the same bytes (when it fills, and when the
// compression ratio measured every 10,000 bytes stops improving). A strip encoded here and
// written raw makes the file that the library's own encoder makes, byte for byte, in less time:
// a string and its next byte find their code by indexing rather than by hashing and probing, and
// clearing the table clears only the entries made.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

#include "platform/kernel/huge_pages.h"

namespace OXU {

class LzwStripEncoder {
 public:
  // An encoder makes one strip, of about `bytesAhead` bytes when known: room for their codes is
  // taken at once.
  explicit LzwStripEncoder(size_t bytesAhead = 0);

  // False when the encoder has no memory for its table or its output.
  bool IsReady() const { return ready_; }

  // Encodes `count` more bytes of the strip: a string runs on from one call into the next.
  // False, the encoder then unready, when its output cannot grow.
  bool Add(const uint8_t* bytes, size_t count);
  // Ends the strip: its last string, the end-of-information code and the last bits padded out.
  bool Finish();

  // The strip's bytes, complete once Finish has run.
  const uint8_t* Data() const { return out_.get(); }
  size_t Size() const { return size_; }

 private:
  struct Pass;

  bool Reserve(size_t more);
  uint16_t* Table() const;

  // The code of every string that a code and a byte make, 0 for none yet, indexed by the byte
  // above the code: the strings that one byte extends lie together.
  static constexpr size_t kTableBytes = sizeof(uint16_t) << 20;
  kernel::LargeBlock table_;
  std::unique_ptr<uint32_t[]> made_;  // the table entries made since it was last cleared
  int madeCount_ = 0;
  bool ready_ = false;
  kernel::LargeBlock out_;
  size_t size_ = 0;
  size_t capacity_ = 0;
  uint64_t pending_ = 0;  // bits not yet written, the last `pendingBits_` of them
  int pendingBits_ = 0;
  int string_ = -1;  // the code of the string read so far; -1 before the first byte
  int nextCode_;
  int codeBits_;
  int64_t bytesIn_ = 0;  // since the table was last cleared
  int64_t bitsOut_ = 0;  // since the table was last cleared
  int64_t checkpoint_;   // bytes in at which the ratio is next measured
  int64_t ratio_ = 0;    // input bytes per output bit, 24.8 fixed point
};

}  // namespace OXU
