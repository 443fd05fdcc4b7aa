/*
 * Each row is reduced to the positions where its colour flips, and those positions are turned into
 * run or mode codes. The codes pass bit by bit through an accumulator into a byte buffer, which is
 * handed out after each row. Rows must come in order, since a two-dimensional row is coded against
 * the one before it, and the finishing call comes last to flush the leftover bits.
 */
#include "raster/CcittEncoder.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

namespace OXU {

namespace {

constexpr int kLongestMakeUp = 2560;
constexpr CcittMode kVertical[7] = {kModeVL3, kModeVL2, kModeVL1, kModeV0, kModeVR1, kModeVR2, kModeVR3};

bool Ink(const uint8_t* row, int x) { return !(row[x >> 3] & (0x80 >> (x & 7))); }

}  // namespace

CcittEncoder::CcittEncoder(const CcittParams& params, Output output)
    : m_params(params), m_output(std::move(output)), m_reference(3, params.columns) {}

void CcittEncoder::Put(uint32_t bits, int length) {
  for (int i = length - 1; i >= 0; --i) {
    m_accumulator = m_accumulator << 1 | (bits >> i & 1);
    if (++m_pending == 8) {
      m_bytes.push_back(static_cast<uint8_t>(m_accumulator));
      m_accumulator = 0;
      m_pending = 0;
    }
  }
}

void CcittEncoder::AlignToByte() {
  if (m_pending) Put(0, 8 - m_pending);
}

void CcittEncoder::Emit() {
  if (!m_bytes.empty()) m_output(m_bytes.data(), m_bytes.size());
  m_bytes.clear();
}

// Make-up codes of 2560 while the run is longer, then the largest fitting one, then the
// terminating code.
void CcittEncoder::PutRun(bool black, int run) {
  // Runs of 2560 to 2623 are left to the step below: 2600 becomes one make-up code of 2560 and a
  // terminating 40.
  for (; run > kLongestMakeUp + 63; run -= kLongestMakeUp) Put(CcittRunCode(black, kLongestMakeUp));
  if (run >= 64) {
    Put(CcittRunCode(black, run / 64 * 64));
    run %= 64;
  }
  Put(CcittRunCode(black, run));
}

void CcittEncoder::EncodeOneDimensional() {
  int at = 0;
  bool black = false;
  for (int32_t change : m_current) {
    PutRun(black, change - at);
    at = change;
    black = !black;
    // Stops at the first of the closing widths; the others would add runs of zero length.
    if (at >= m_params.columns) break;
  }
}

void CcittEncoder::EncodeTwoDimensional() {
  const int width = m_params.columns;
  const std::vector<int32_t>& cur = m_current;
  const std::vector<int32_t>& ref = m_reference;
  int a0 = -1;
  bool black = false;
  size_t i = 0, j = 0;
  while (a0 < width) {
    while (cur[i] <= a0) ++i;
    const int a1 = cur[i];
    while (j > 0 && ref[j - 1] > a0) --j;
    while (ref[j] <= a0) ++j;
    // Even indexes hold flips to black, odd ones flips to white, and b1 must flip away from the
    // colour at hand. This may step onto the second closing width, so b2 needs the third.
    if ((j & 1) != static_cast<size_t>(black)) ++j;
    const int b1 = ref[j], b2 = ref[j + 1];
    if (b2 < a1) {
      Put(CcittModeCode(kModePass));
      a0 = b2;
    } else if (std::abs(a1 - b1) <= 3) {
      Put(CcittModeCode(kVertical[a1 - b1 + 3]));
      a0 = a1;
      black = !black;
    } else {
      const int a2 = cur[i + 1];
      Put(CcittModeCode(kModeHorizontal));
      // a0 is -1 at the row's start so that a flip at 0 still counts as beyond it; the run itself
      // is measured from 0.
      PutRun(black, a1 - std::max(a0, 0));
      PutRun(!black, a2 - a1);
      a0 = a2;
    }
  }
}

void CcittEncoder::EncodeRow(const uint8_t* row) {
  const int width = m_params.columns;
  m_current.clear();
  bool black = false;
  for (int x = 0; x < width; ++x) {
    // Whole bytes of the colour at hand pass at once.
    if ((x & 7) == 0 && x + 8 <= width && row[x >> 3] == (black ? 0x00 : 0xFF)) {
      x += 7;
      continue;
    }
    if (Ink(row, x) != black) {
      m_current.push_back(x);
      black = !black;
    }
  }
  m_current.insert(m_current.end(), 3, width);
  if (m_params.byteAlign) AlignToByte();
  if (m_params.endOfLine) PutEndOfLine();
  const int k = m_params.k;
  bool twoDimensional = k < 0;
  if (k > 0) {
    // With K = 4, rows 0, 4 and 8 are one-dimensional and tagged 1.
    twoDimensional = m_row % k != 0;
    Put(twoDimensional ? 0 : 1, 1);
  }
  if (twoDimensional) EncodeTwoDimensional();
  else EncodeOneDimensional();
  // One-dimensional rows are kept too, as the next row may refer to them.
  std::swap(m_current, m_reference);
  ++m_row;
  // Up to seven bits stay in the accumulator and begin the next row's first byte.
  Emit();
}

void CcittEncoder::Finish() {
  if (m_params.byteAlign) AlignToByte();
  if (m_params.endOfBlock) {
    const int count = m_params.k < 0 ? 2 : 6;
    for (int i = 0; i < count; ++i) {
      PutEndOfLine();
      if (m_params.k > 0) Put(1, 1);
    }
  }
  AlignToByte();
  Emit();
}

}  // namespace OXU
