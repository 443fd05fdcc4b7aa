// CcittDecoder: the system's own decoder of ITU-T T.4 (one- and two-dimensional) and T.6
// coded one-bit images. It decodes one line at a time into the line's changing positions.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

namespace OXU {

// Appends a colour change at x to a row's changing positions; a change where the last one was
// cancels it, since two flips at one place are none.
inline void AddChange(std::vector<int32_t>& changes, int32_t x) {
  if (!changes.empty() && changes.back() == x) changes.pop_back();
  else changes.push_back(x);
}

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

  // The next line's changing positions: the colour flips from white at each (ascending,
  // below the width). Answers kLine, kEndOfData, or a negative error.
  int DecodeLine(std::vector<int32_t>& changes);

 private:
  void Refill();
  uint32_t Peek(int bits) {
    if (m_count < bits) Refill();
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
  // Continued coding: how far the last line's coding ran past its end (0 or less: not at all),
  // the colour of that run, the changes that fell beyond the end, and whether the last line
  // ended in ink.
  int m_carryA0 = -1;
  bool m_carryBlack = false;
  std::vector<int32_t> m_carried;
  bool m_endedBlack = false;
};

}  // namespace OXU
