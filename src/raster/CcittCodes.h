// The code words of ITU-T T.4 and T.6: run lengths of both colours and the two-dimensional
// modes, looked up by the next 13 bits (most significant first) of the coded data, and the
// code word of each run and mode for coding.
#pragma once

#include <cstdint>

namespace OXU {

struct CcittCode {
  int16_t bits;   // code length; 0 = no code word starts with these bits
  int16_t value;  // run length, or a CcittMode
};

enum CcittMode : int16_t {
  kModePass, kModeHorizontal, kModeV0, kModeVR1, kModeVR2, kModeVR3, kModeVL1, kModeVL2,
  kModeVL3, kModeExtension, kModeEndOfLine
};

constexpr int kCcittLookupBits = 13;
// Run lengths >= 64 are make-up codes, followed by a terminating code of the same colour.
// The end-of-line code (eleven zeros and a one) appears as value -1.
const CcittCode* CcittRunTable(bool black);
const CcittCode* CcittModeTable();

struct CcittCodeWord {
  uint16_t bits;   // the code, in the low `length` bits
  uint8_t length;
};
// The terminating code of a run of 0 to 63, or the make-up code of a multiple of 64 up to 2560.
CcittCodeWord CcittRunCode(bool black, int run);
CcittCodeWord CcittModeCode(CcittMode mode);

}  // namespace OXU
