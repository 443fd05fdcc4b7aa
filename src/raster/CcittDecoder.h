// CcittDecoder: the system's own decoder of ITU-T T.4 (one- and two-dimensional) and T.6
// coded one-bit images. It decodes one line at a time into the line's changing positions,
// either in one of the fixed codings of the system's raster files or by the parameters of a
// CCITTFaxDecode filter.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

#include "raster/CcittCodes.h"

namespace OXU {

// Appends a colour change at x to a row's changing positions; a change where the last one was
// cancels it, since two flips at one place are none.
inline void AddChange(std::vector<int32_t>& changes, int32_t x) {
  if (!changes.empty() && changes.back() == x) changes.pop_back();
  else changes.push_back(x);
}

// The coding of a CCITTFaxDecode filter's data.
struct CcittParams {
  int k = 0;               // < 0: T.6; 0: one-dimensional; > 0: a tag bit chooses each row's coding
  bool endOfLine = false;  // rows are preceded by end-of-line codes
  bool byteAlign = false;  // rows (or their end-of-line codes) start on a byte boundary
  int columns = 1728;
  int rows = 0;            // without an end-of-block pattern: the rows there are (0: unknown)
  bool endOfBlock = true;  // the data ends with six end-of-line codes (K >= 0) or two (K < 0)
};

class CcittDecoder {
 public:
  enum Coding {
    kT4OneDimensional = 0,   // modified Huffman lines, each after an end-of-line code
    kT4TwoDimensional = 1,   // end-of-line code and a tag bit choose the coding of each line
    kT6 = 2,                 // two-dimensional, no end-of-line codes, ends with end of block
    kT6Continued = 3,        // as T.6, but runs and positions past a line's end go on in the next
    kModifiedHuffman = 4,    // one-dimensional lines starting on byte boundaries
  };
  enum Result {
    kEndOfData = 0,
    kLine = 1,
    kBadRunCode = -105,
    kBadEndOfLine = -106,
    kBadModeCode = -109,
    kBadPosition = -110,
  };
  // Fills the buffer with up to `capacity` coded bytes; 0 when there are no more.
  using Input = std::function<size_t(uint8_t* buffer, size_t capacity)>;

  CcittDecoder(int coding, int width, bool reverseBits, Input input);
  // Decodes by the parameters. End-of-line codes (with fill bits) are taken before any row,
  // uncompressed mode is accepted, and a row that the data ends in is not delivered. Input is
  // asked for only when the bits at hand run out, so that UnusedInput can tell how much of
  // what follows the coded data was taken.
  CcittDecoder(const CcittParams& params, Input input);

  // The next line's changing positions: the colour flips from white at each (ascending,
  // below the width). Answers kLine, kEndOfData, or a negative error.
  int DecodeLine(std::vector<int32_t>& changes);

  // Parameter decoding with an end-of-block pattern: takes the pattern when it follows in the
  // input at hand. True when the data has ended.
  bool TakeEndOfBlock();
  // Parameter decoding: the whole bytes Input handed in that the decoding has not used.
  size_t UnusedInput() const;

 private:
  // Loads bytes into the accumulator; in parameter decoding only while fewer than `need` bits
  // are at hand (and never from Input while looking ahead).
  void Refill(int need = 64);
  bool Have(int bits) {
    if (m_count < bits) Refill(bits);
    return m_count >= bits;
  }
  uint32_t Peek(int bits) {
    if (m_count < bits) Refill(bits);
    return static_cast<uint32_t>(m_bits >> (m_count - bits)) & ((1u << bits) - 1);
  }
  void Skip(int bits) { m_count -= bits; }
  bool Exhausted() const { return m_trailing > 8; }
  bool AtEndOfLine() { return Peek(11) == 0; }
  bool SkipEndOfLine();
  bool SearchEndOfLine();
  int ReadRun(bool black);
  int DecodeOneDimensional(std::vector<int32_t>& changes);
  // Decodes codes from a0 in the given colour (a0 -1 at a fresh line start) until the line ends.
  int DecodeTwoDimensional(std::vector<int32_t>& changes, int a0, bool black);
  int DecodeContinuedLine(std::vector<int32_t>& changes);
  void Carry(int past, bool black);
  int DecodeParameterLine(std::vector<int32_t>& changes);
  int DecodeUncompressed(std::vector<int32_t>& changes, int& x, bool& black);
  int End() {
    m_ended = true;
    return kEndOfData;
  }
  // Parameter decoding: no real bits are left (only the zeros given after the input's end).
  bool InputUsedUp() {
    Have(1);
    return m_trailing > 0 && m_count <= 8 * m_trailing;
  }
  // The bits of the zeros after the input's end that decoding has used.
  int TailBitsUsed() const { return m_trailing * 8 > m_count ? m_trailing * 8 - m_count : 0; }
  int LeadingZeros();

  // The code tables, looked up once.
  const CcittCode* m_whiteRuns = CcittRunTable(false);
  const CcittCode* m_blackRuns = CcittRunTable(true);
  const CcittCode* m_modes = CcittModeTable();
  int m_coding;
  int m_width;
  bool m_reverseBits;
  Input m_input;
  std::vector<uint8_t> m_buffer;
  size_t m_bufferAt = 0, m_bufferEnd = 0;
  uint64_t m_bits = 0;
  int m_count = 0;
  int m_trailing = 0;  // bytes handed out after the input ended
  bool m_inputEnded = false;
  bool m_firstLine = true;
  bool m_lineEndedByCode = false;  // an end-of-line code inside the last line ended it
  std::vector<int32_t> m_reference;
  std::vector<int32_t> m_line;  // two-dimensional coding: the changes of the line being decoded
  // Continued coding: how far the last line's coding ran past its end (0 or less: not at all),
  // the colour of that run, the changes that fell beyond the end, and whether the last line
  // ended in ink.
  int m_carryA0 = -1;
  bool m_carryBlack = false;
  std::vector<int32_t> m_carried;
  bool m_endedBlack = false;
  // Parameter decoding.
  bool m_parameterMode = false;
  bool m_lookingAhead = false;
  CcittParams m_params;
  int m_rowsDone = 0;
  bool m_ended = false;
};

}  // namespace OXU
