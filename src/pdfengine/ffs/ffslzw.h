// FFsLzw: LZWDecode in both directions. The codec is general (code widths, clear and end codes,
// early change and, for decoding, the bit order are parameters); the PDF filter uses 9 to 12
// bit codes, most significant bit first, clear 256 and end 257.
#pragma once

#include "pdfengine/ffs/ffsfilter.h"

namespace pdfengine {

class FFsLzw : public FFswEOD {
  GCO_CLASS(FFsLzw)

 public:
  // Class operation 5: the PDF codec; earlyChange is /EarlyChange (0 or 1).
  static FFsLzw* New(FFs* file, uint32_t mode, int earlyChange);
  // 7: any codec: widths from initialWidth to maxWidth (at most 12), the two codes, the bit
  // order (least significant first only for decoding).
  static FFsLzw* NewCodec(FFs* file, uint32_t mode, int initialWidth, int maxWidth, int clearCode, int endCode,
                          bool leastSignificantFirst, int earlyChange);

  // 7: a read of a window or more decodes straight into the caller's memory.
  int32_t Read(void* destination, int32_t count) override;
  int Fill() override;          // 19: a code before the first clear code, or above the next
                                //     free one, raises DataError (Error)
  int FlushBuffer() override;   // 20

 protected:
  ~FFsLzw() override;
  void EndEncoding() override;  // the current string's code, the end code, the last bits

 private:
  // What decoding a code reads of it lies together: its length, its first byte and, for the
  // decoder, where its string was last written, counted in bytes decoded since the start.
  struct Entry {
    int64_t writtenAt;
    uint16_t length;
    uint8_t first;
    uint8_t last;
    uint16_t prefix;  // the code of the string without its last byte
  };

  void ResetTable();
  // Decoding.
  bool TakeBits();                        // one more byte of File into the accumulator
  int NextCode(bool refill);              // -1 when the input ends first
  // The rare codes: the clear and end codes, the first code after a clear, codes out of place.
  uint8_t* DecodeFirst(int code, uint8_t* out);
  // Decodes into out..end up to the last whole string that fits; answers the end of what it
  // wrote. The end of the data sets EndOfData.
  uint8_t* DecodeInto(uint8_t* out, uint8_t* end);
  template <bool kLsb>
  uint8_t* DecodeWindow(uint8_t* out, uint8_t* end);
  // Where the string written at `from` (absolute) of `length` bytes can be copied from: the
  // window being filled (from `start`, `windowPos` bytes in), the history of the windows before
  // it, or null (spelt out then).
  const uint8_t* StringSource(int64_t from, int length, const uint8_t* start, int64_t windowPos) const;
  // Keeps the bytes of a window just filled, from absolute position `at`, as history.
  void KeepHistory(const uint8_t* bytes, int64_t count, int64_t at);
  // Writes a code's string at out: copied from source, where it was last written, when there is
  // one, or spelt out from the table.
  static void PutString(const Entry* table, int code, int length, const uint8_t* source, uint8_t* out, uint8_t* end);
  // Encoding.
  void PutCode(int code);
  int Find(int prefix, uint8_t byte) const;
  void Add(int prefix, uint8_t byte);

  int fInitialWidth = 9, fMaxWidth = 12, fClear = 256, fEnd = 257, fFirstFree = 258, fEarly = 1;
  bool fLsb = false;
  int fWidth = 9;
  int fNext = 258;
  int fPrevious = -1;   // decoder: the last code; encoder: the current string's code
  bool fStarted = false;
  uint32_t fBits = 0;
  int fBitCount = 0;
  Entry* fTable = nullptr;
  // Decoder: the window being filled began at fWindowStart, fWindowPos bytes in.
  int64_t fPreviousAt = 0;  // where the last code's string was written
  int64_t fWindowPos = 0;
  const uint8_t* fWindowStart = nullptr;
  // Decoder: the last bytes decoded before the window, a ring indexed by absolute position, with
  // room past its end for a block copy's overshoot.
  uint8_t* fHistory = nullptr;
  int32_t* fHashKeys = nullptr;  // encoder: (prefix << 8 | byte) + 1, 0 for a free slot
  uint16_t* fHashCodes = nullptr;
};

}  // namespace pdfengine
