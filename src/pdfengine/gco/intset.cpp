/*
 * Keeps the bits in a zero-filled MBuf that the set releases on destruction, and reads and writes
 * them through raw pointers into it, so the buffer must not be resized while the set lives.
 */
#include "pdfengine/gco/intset.h"

#include "pdfengine/gco/mbuf.h"
#include "pdfengine/gco/rt_except.h"

namespace pdfengine {

GCO_DEFINE_CLASS(IntSet, Generic);

IntSet* IntSet::New(int32_t capacity) {
  rt_Check(capacity >= 0, "size < 0");
  IntSet* set = gco_New<IntSet>();
  // Rounds up to whole bytes, so 10 bits take (10 + 7) / 8 = 2; the 64-bit sum cannot overflow.
  int32_t bytes = static_cast<int32_t>((int64_t{capacity} + 7) / 8);
  set->fBuffer = MBuf::NewSize(bytes);
  set->fStart = static_cast<uint8_t*>(set->fBuffer->Data());
  set->fEnd = set->fStart + bytes;
  set->fMaxBits = capacity;
  return set;
}

IntSet::~IntSet() { gco_Release(fBuffer); }

Generic* IntSet::Clone() const { return nullptr; }

void IntSet::SetBit(int32_t index, bool on) {
  rt_Check(index >= 0 && index < fMaxBits, "assert: n >= 0 && n < self->maxbits");
  uint8_t bit = static_cast<uint8_t>(0x80u >> (index & 7));
  if (on) {
    fStart[index >> 3] |= bit;
  } else {
    fStart[index >> 3] &= static_cast<uint8_t>(~bit);
  }
}

int IntSet::Test(int32_t index) const {
  rt_Check(index >= 0 && index < fMaxBits, "assert: n >= 0 && n < self->maxbits");
  return (fStart[index >> 3] >> (7 - (index & 7))) & 1;
}

// After index 3 the scan starts at bit 4; moving on, (4 | 7) + 1 = 8 is the next byte's first bit.
// Padding bits at or past fMaxBits are never reported.
int32_t IntSet::Next(int32_t index) const {
  int32_t bit = index < 0 ? 0 : index + 1;
  for (const uint8_t* byte = fStart + (bit >> 3); byte < fEnd; ++byte, bit = (bit | 7) + 1) {
    if (*byte == 0) continue;
    for (int32_t b = bit & 7; b < 8; ++b) {
      int32_t found = static_cast<int32_t>((byte - fStart) * 8) + b;
      if (found >= fMaxBits) return -1;
      if (*byte & (0x80u >> b)) return found;
    }
  }
  return -1;
}

}  // namespace pdfengine
