// CcittEncoder: codes one-bit rows in ITU-T T.4 (one- and two-dimensional) or T.6, by the
// parameters of a CCITTFaxDecode filter, handing out whole bytes after each row.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

#include "raster/CcittCodes.h"
#include "raster/CcittDecoder.h"

namespace OXU {

class CcittEncoder {
 public:
  using Output = std::function<void(const uint8_t* bytes, size_t count)>;

  // K = 0: one-dimensional rows; K > 0: each row after a tag bit, one-dimensional for the first
  // row and every K-th after it, two-dimensional otherwise; K < 0: two-dimensional rows (T.6).
  CcittEncoder(const CcittParams& params, Output output);

  // One row of (columns + 7) / 8 bytes, leftmost pixel in the most significant bit, 1 white.
  void EncodeRow(const uint8_t* row);
  // The end-of-block pattern (when the parameters ask for it) and the last byte, padded with
  // zero bits.
  void Finish();

 private:
  void Put(uint32_t bits, int length);
  void Put(CcittCodeWord word) { Put(word.bits, word.length); }
  void PutRun(bool black, int run);
  void PutEndOfLine() { Put(1, 12); }
  void AlignToByte();
  void Emit();  // the whole bytes gathered so far
  void EncodeOneDimensional();
  void EncodeTwoDimensional();

  CcittParams m_params;
  Output m_output;
  std::vector<uint8_t> m_bytes;
  uint32_t m_accumulator = 0;
  int m_pending = 0;  // bits in the accumulator
  std::vector<int32_t> m_current, m_reference;  // changing positions, then the width three times
  int m_row = 0;
};

}  // namespace OXU
