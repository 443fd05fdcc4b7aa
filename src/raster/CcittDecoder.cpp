#include "raster/CcittDecoder.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <utility>

#include "raster/BitReverse.h"
#include "raster/CcittCodes.h"

namespace OXU {
namespace {

constexpr size_t kInputBufferSize = 8192;
// After the data the decoder meets an end-of-line code, which ends the strip. Parameter
// decoding meets zeros, which no code is made of.
constexpr uint8_t kTail[2] = {0x00, 0x02};
// The extension codes that enter uncompressed mode: 000000001111 in a one-dimensional row,
// the mode code 0000001 followed by 111 in a two-dimensional one.
constexpr uint32_t kUncompressedOneDimensional = 0x00F;
constexpr uint32_t kUncompressedExtension = 7;

// Every mode code but the end-of-line code has seven bits at most: a table of seven bits
// gives them from a few cache lines, where the full lookup spreads over thousands.
constexpr int kShortModeBits = 7;

const CcittCode* ShortModeTable() {
  static const std::array<CcittCode, 1 << kShortModeBits> table = [] {
    std::array<CcittCode, 1 << kShortModeBits> t{};
    const CcittCode* modes = CcittModeTable();
    for (size_t i = 0; i < t.size(); ++i) {
      const CcittCode code = modes[i << (kCcittLookupBits - kShortModeBits)];
      if (code.bits <= kShortModeBits) t[i] = code;
    }
    return t;
  }();
  return table.data();
}

// A run of one colour: make-up codes, then the terminating code; the bits come from peek(n)
// and are used up by skip(n).
template <typename Peek, typename Skip>
inline int ReadRunCode(const CcittCode* table, int width, Peek&& peek, Skip&& skip) {
  int total = 0;
  for (;;) {
    const CcittCode code = table[peek(kCcittLookupBits)];
    if (code.bits == 0 || code.value < 0) return CcittDecoder::kBadRunCode;
    skip(code.bits);
    total += code.value;
    if (code.value < 64) return total;
    if (total > width + 2560) return CcittDecoder::kBadRunCode;
  }
}

}  // namespace

CcittDecoder::CcittDecoder(int coding, int width, bool reverseBits, Input input)
    : m_coding(coding), m_width(width), m_reverseBits(reverseBits), m_input(std::move(input)),
      m_buffer(kInputBufferSize) {}

CcittDecoder::CcittDecoder(const CcittParams& params, Input input)
    : m_coding(params.k < 0 ? kT6 : params.k == 0 ? kT4OneDimensional : kT4TwoDimensional),
      m_width(params.columns), m_reverseBits(false), m_input(std::move(input)), m_buffer(kInputBufferSize),
      m_parameterMode(true), m_params(params) {}

void CcittDecoder::Refill(int need) {
  // With eight bytes at hand, as many whole bytes as fit go in at once.
  if (!m_reverseBits && m_bufferEnd - m_bufferAt >= 8) {
    uint64_t word;
    std::memcpy(&word, m_buffer.data() + m_bufferAt, sizeof word);
    word = __builtin_bswap64(word);
    const int take = (64 - m_count) >> 3;
    if (take == 8) m_bits = word;
    else if (take > 0) m_bits = m_bits << (8 * take) | word >> (64 - 8 * take);
    m_bufferAt += static_cast<size_t>(take);
    m_count += 8 * take;
    return;
  }
  const auto& reverse = BitReverseTable();
  while (m_count <= 56) {
    uint8_t byte;
    const bool enough = m_parameterMode && (m_count >= need || m_lookingAhead);
    if (m_bufferAt == m_bufferEnd && !m_inputEnded) {
      if (enough) return;
      m_bufferAt = 0;
      m_bufferEnd = m_input(m_buffer.data(), m_buffer.size());
      m_inputEnded = m_bufferEnd == 0;
    }
    if (m_bufferAt < m_bufferEnd) {
      byte = m_buffer[m_bufferAt++];
      if (m_reverseBits) byte = reverse[byte];
    } else {
      if (enough) return;
      byte = m_parameterMode || m_trailing >= 2 ? 0 : kTail[m_trailing];
      ++m_trailing;
    }
    m_bits = m_bits << 8 | byte;
    m_count += 8;
  }
}

// Zero bits, then the one that ends an end-of-line code; false when the data ran out.
bool CcittDecoder::SkipEndOfLine() {
  while (Peek(1) == 0) {
    if (Exhausted()) return false;
    Skip(1);
  }
  Skip(1);
  return true;
}

// Skips anything up to the next end-of-line code and past it.
bool CcittDecoder::SearchEndOfLine() {
  while (!Exhausted()) {
    if (Peek(12) == 1) {
      Skip(12);
      return true;
    }
    Skip(1);
  }
  return false;
}

int CcittDecoder::ReadRun(bool black) {
  return ReadRunCode(black ? m_blackRuns : m_whiteRuns, m_width, [this](int bits) { return Peek(bits); },
                     [this](int bits) { Skip(bits); });
}

int CcittDecoder::DecodeOneDimensional(std::vector<int32_t>& changes) {
  int x = 0;
  bool black = false;
  while (x < m_width) {
    if (m_parameterMode && Peek(12) == kUncompressedOneDimensional) {
      Skip(12);
      const int result = DecodeUncompressed(changes, x, black);
      if (result != kLine) return result;
      continue;
    }
    if (AtEndOfLine()) {
      // Parameter decoding took the end-of-line codes before the row: one inside it is damage.
      if (m_parameterMode) return kBadRunCode;
      if (x == 0 && !black) return kEndOfData;
      // The line ends here; the run in progress reaches to its end.
      m_lineEndedByCode = SkipEndOfLine();
      return kLine;
    }
    const int run = ReadRun(black);
    if (run < 0) return run;
    x = std::min(m_width, x + run);
    if (x < m_width) AddChange(changes, x);
    black = !black;
  }
  return kLine;
}

// The accumulator stays in locals through the line's codes, and the changes are written to a
// buffer of the decoder's own with room for a whole line: stores through the vector would
// otherwise make every look at the bits a load from the decoder. The bits go back into the
// decoder whenever its own members need them.
int CcittDecoder::DecodeTwoDimensional(std::vector<int32_t>& changes, int a0, bool black) {
  const bool continued = m_coding == kT6Continued;
  const int width = m_width;
  const int32_t* ref = m_reference.data();
  const CcittCode* modes = m_modes;
  const CcittCode* shortModes = ShortModeTable();
  const CcittCode* runs[2] = {m_whiteRuns, m_blackRuns};
  uint64_t bits = m_bits;
  int count = m_count;
  auto handBack = [&] { m_bits = bits, m_count = count; };
  auto takeBack = [&] { bits = m_bits, count = m_count; };
  auto peek = [&](int n) {
    if (count < n) handBack(), Refill(n), takeBack();
    return static_cast<uint32_t>(bits >> (count - n)) & ((1u << n) - 1);
  };
  auto skip = [&](int n) { count -= n; };
  // Changes only move right within a line, and one where the last one was cancels it: the line
  // adds at most one change per position.
  int32_t* line = nullptr;
  int32_t* out = nullptr;
  auto openLine = [&] {
    m_line.resize(std::max(m_line.size(), changes.size() + static_cast<size_t>(width) + 1));
    line = m_line.data();
    out = std::copy(changes.begin(), changes.end(), line);
  };
  auto closeLine = [&] { changes.assign(line, out); };
  auto leave = [&](int result) {
    handBack();
    closeLine();
    return result;
  };
  // A change at or past the end of the line belongs to the next line in continued coding.
  auto change = [&](int x) {
    if (x < width) {
      if (out != line && out[-1] == x) --out;
      else *out++ = x;
    } else if (continued) {
      AddChange(m_carried, x - width);
    }
  };
  openLine();
  // b1: the first change on the reference line right of a0 into the other colour, at an index
  // of the colour's parity. a0 only moves right, and b1 was at most one past the first change
  // right of the last a0: searching on from the change before it, two at a time, finds it.
  size_t i = 0;
  while (a0 < width) {
    i = i > 0 ? i - 1 : 0;
    i += (i ^ static_cast<size_t>(black)) & 1;
    while (ref[i] <= a0) i += 2;
    const int b1 = ref[i], b2 = ref[i + 1];
    // With the lookup's bits at hand the short table gives the mode, and its seven zeros start
    // an end-of-line code or nothing; otherwise only as many bits as an end-of-line code needs
    // are asked for first.
    CcittCode code;
    if (count >= kCcittLookupBits) {
      const uint32_t next = peek(kCcittLookupBits);
      code = shortModes[next >> (kCcittLookupBits - kShortModeBits)];
      if (code.bits == 0 && next >> (kCcittLookupBits - 11) == 0) return leave(a0 < 0 ? kEndOfData : kBadEndOfLine);
    } else {
      if (peek(11) == 0) return leave(a0 < 0 ? kEndOfData : kBadEndOfLine);
      code = modes[peek(kCcittLookupBits)];
    }
    if (code.bits == 0) return leave(kBadModeCode);
    skip(code.bits);
    switch (code.value) {
      case kModePass:
        a0 = b2;
        break;
      case kModeHorizontal: {
        const int first = ReadRunCode(runs[black], width, peek, skip);
        const int second = first < 0 ? first : ReadRunCode(runs[!black], width, peek, skip);
        if (second < 0) return leave(second);
        int a1 = std::max(a0, 0) + first;
        int a2 = a1 + second;
        if (!continued) a1 = std::min(width, a1), a2 = std::min(width, a2);
        change(a1);
        change(a2);
        a0 = a2;
        break;
      }
      case kModeEndOfLine:
        return leave(a0 < 0 ? kEndOfData : kBadEndOfLine);
      case kModeExtension: {
        if (!m_parameterMode || peek(3) != kUncompressedExtension) return leave(kBadModeCode);
        skip(3);
        int x = std::max(a0, 0);
        handBack();
        closeLine();
        const int result = DecodeUncompressed(changes, x, black);
        if (result != kLine) return result;
        takeBack();
        openLine();
        a0 = x;
        break;
      }
      default: {
        static constexpr int kOffsets[] = {0, 1, 2, 3, -1, -2, -3};
        const int a1 = b1 + kOffsets[code.value - kModeV0];
        if (a1 < std::max(a0, 0) || (a1 > width && !continued)) return leave(kBadPosition);
        change(a1);
        a0 = a1;
        black = !black;
        break;
      }
    }
  }
  handBack();
  closeLine();
  if (continued) Carry(a0 - width, black);
  return kLine;
}

// Where the next line starts: `past` pixels into it in the given colour. A line whose coding
// stopped right at its end leaves nothing over, and the next one starts afresh.
void CcittDecoder::Carry(int past, bool black) {
  m_carryA0 = past;
  m_carryBlack = black;
  if (past <= 0) m_carried.clear();
}

// A line of continued coding that follows a run past the end of the last line starts in the
// colour that line ended in (inside ink, with a background run of length 0), with the changes
// that fell past its end, and from the position the run reached; a run may cover whole lines.
// Otherwise it starts afresh, as in T.6.
int CcittDecoder::DecodeContinuedLine(std::vector<int32_t>& changes) {
  if (m_carryA0 <= 0) {
    const int result = DecodeTwoDimensional(changes, -1, false);
    m_endedBlack = changes.size() % 2 == 1;
    return result;
  }
  if (m_endedBlack) changes.push_back(0);
  std::vector<int32_t> carried;
  carried.swap(m_carried);
  for (int32_t x : carried) {
    if (x < m_width) AddChange(changes, x);
    else m_carried.push_back(x - m_width);
  }
  int result = kLine;
  if (m_carryA0 >= m_width) Carry(m_carryA0 - m_width, m_carryBlack);
  else result = DecodeTwoDimensional(changes, m_carryA0, m_carryBlack);
  m_endedBlack = changes.size() % 2 == 1;
  return result;
}

int CcittDecoder::DecodeLine(std::vector<int32_t>& changes) {
  changes.clear();
  if (m_reference.empty()) m_reference.assign(3, m_width);
  if (m_parameterMode) return DecodeParameterLine(changes);
  if (Exhausted()) return kEndOfData;
  bool twoDimensional = m_coding == kT6;
  if (m_coding == kT4OneDimensional || m_coding == kT4TwoDimensional) {
    if (m_firstLine && !AtEndOfLine()) {
      if (!SearchEndOfLine()) return kEndOfData;
    } else if (!m_lineEndedByCode && AtEndOfLine()) {
      if (!SkipEndOfLine()) return kEndOfData;
    }
    m_lineEndedByCode = false;
    // A second end-of-line code in a row marks the end of the data.
    if (AtEndOfLine()) return kEndOfData;
    if (m_coding == kT4TwoDimensional) {
      twoDimensional = Peek(1) == 0;
      Skip(1);
    }
  } else if (m_coding == kModifiedHuffman) {
    Skip(m_count % 8);  // lines start on byte boundaries
    Refill();
    if (m_inputEnded && m_bufferAt == m_bufferEnd && m_count <= m_trailing * 8) return kEndOfData;
  }
  m_firstLine = false;
  int result;
  if (m_coding == kT6Continued) result = DecodeContinuedLine(changes);
  else result = twoDimensional ? DecodeTwoDimensional(changes, -1, false) : DecodeOneDimensional(changes);
  if (result == kLine) {
    m_reference.assign(changes.begin(), changes.end());
    m_reference.insert(m_reference.end(), 3, m_width);
  }
  return result;
}

// Uncompressed mode codes pixels one by one: n zeros and a one are n white pixels and a black
// one (n up to 4); 000001 is five white pixels; 0000001 to 00000000001 leave the mode after 0
// to 4 white pixels, and the bit after them is the colour of what follows (1 black). Pixels
// past the end of the row are dropped.
int CcittDecoder::DecodeUncompressed(std::vector<int32_t>& changes, int& x, bool& black) {
  auto paint = [&](bool ink, int n) {
    for (; n > 0; --n, ++x) {
      const bool inkNow = changes.size() % 2 == 1;
      if (x < m_width && inkNow != ink) AddChange(changes, x);
    }
  };
  for (;;) {
    const int zeros = LeadingZeros();
    if (zeros <= 4) {
      Skip(zeros + 1);
      paint(false, zeros);
      paint(true, 1);
    } else if (zeros == 5) {
      Skip(6);
      paint(false, 5);
    } else if (zeros <= 10) {
      Skip(zeros + 1);
      paint(false, zeros - 6);
      black = Peek(1) == 1;
      Skip(1);
      const bool inkNow = changes.size() % 2 == 1;
      if (x < m_width && inkNow != black) AddChange(changes, x);
      return TailBitsUsed() > 0 ? kBadModeCode : kLine;
    } else {
      return kBadModeCode;
    }
    if (TailBitsUsed() > 0) return kBadModeCode;
  }
}

// The zero bits before the next one, counted up to 24.
int CcittDecoder::LeadingZeros() {
  const uint32_t bits = Peek(24);
  return bits ? __builtin_clz(bits) - 8 : 24;
}

int CcittDecoder::DecodeParameterLine(std::vector<int32_t>& changes) {
  const CcittParams& p = m_params;
  if (m_ended) return kEndOfData;
  if (!p.endOfBlock && p.rows > 0 && m_rowsDone >= p.rows) return End();
  const int endOfBlock = p.k < 0 ? 2 : 6;
  int endOfLines = 0;
  bool twoDimensional = p.k < 0, tagRead = false;
  // End-of-line codes (eleven zeros or more, then a one) before the row; enough of them in a
  // row end the data.
  for (;;) {
    if (p.byteAlign && !p.endOfLine) Skip(m_count % 8);
    if (InputUsedUp()) return End();
    if (LeadingZeros() < 11) break;
    if (!SkipEndOfLine() || TailBitsUsed() > 0) return End();
    if (++endOfLines == endOfBlock) return End();
    if (p.k > 0) {
      twoDimensional = Peek(1) == 0;
      Skip(1);
      tagRead = true;
    }
  }
  if (p.k > 0 && !tagRead) {
    twoDimensional = Peek(1) == 0;
    Skip(1);
  }
  const int result = twoDimensional ? DecodeTwoDimensional(changes, -1, false) : DecodeOneDimensional(changes);
  if (result != kLine || TailBitsUsed() > 0) {
    m_ended = true;
    return result == kLine ? kEndOfData : result;
  }
  m_reference.assign(changes.begin(), changes.end());
  m_reference.insert(m_reference.end(), 3, m_width);
  ++m_rowsDone;
  return kLine;
}

bool CcittDecoder::TakeEndOfBlock() {
  if (!m_parameterMode || m_ended) return m_ended;
  const uint64_t bits = m_bits;
  const int count = m_count, trailing = m_trailing;
  const size_t at = m_bufferAt;
  m_lookingAhead = true;
  const int endOfBlock = m_params.k < 0 ? 2 : 6;
  int endOfLines = 0;
  while (endOfLines < endOfBlock) {
    if (m_params.byteAlign && !m_params.endOfLine) Skip(m_count % 8);
    int zeros = 0;
    while (Have(1) && Peek(1) == 0) {
      Skip(1);
      ++zeros;
    }
    if (zeros < 11 || !Have(1)) break;
    Skip(1);
    if (m_params.k > 0) {
      if (!Have(1)) break;
      Skip(1);
    }
    ++endOfLines;
  }
  m_lookingAhead = false;
  if (endOfLines == endOfBlock && TailBitsUsed() == 0) {
    m_ended = true;
    return true;
  }
  m_bits = bits;
  m_count = count;
  m_trailing = trailing;
  m_bufferAt = at;
  return false;
}

size_t CcittDecoder::UnusedInput() const {
  const int realBits = std::max(0, m_count - 8 * m_trailing);
  return (m_bufferEnd - m_bufferAt) + static_cast<size_t>(realBits / 8);
}

}  // namespace OXU
