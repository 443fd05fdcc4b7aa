// Bio: the big-endian bit reader of the JBIG2 decoder, over an FFs. Bits are taken most
// significant first from the byte at hand; the stream stays at that byte until Align moves past
// it, so procedures align before every byte-oriented field that may follow bit-oriented data.
// Reading past the end of the data raises EOFError (Error).
#pragma once

#include <cstdint>
#include <vector>

#include "pdfengine/ffs/ffs.h"

namespace pdfengine {

class Bio : public Generic {
  GCO_CLASS(Bio)

 public:
  // Class operation 5: a reader over the stream, which it holds a reference to.
  static Bio* New(FFs* stream);
  // A reader over the bytes, which must outlive it; no bytes read as an empty stream.
  static Bio* OverBytes(const std::vector<uint8_t>& bytes);

  int ReadByte();        // raises at the end of the data
  int PeekByte();        // -1 at the end
  int ReadByteOrEnd();   // -1 at the end
  uint32_t ReadU16();
  uint32_t ReadU32();
  void ReadBytes(uint8_t* out, int32_t n);
  void ReadU16s(uint16_t* out, int32_t n);
  void ReadU32s(uint32_t* out, int32_t n);
  void Skip(int32_t n);  // a negative n is fatal
  void Align() { fBitMask = 0; }
  uint32_t ReadBits(int n);  // 1 to 32 bits
  int ReadBit();

  // The byte position in the stream, and a move to one (streams that can seek only).
  int32_t Tell() { return fStream->Tell(); }
  void Seek(int32_t position);
  FFs* Stream() const { return fStream; }
  [[noreturn]] void RaiseEnd();  // EOFError: the data ended early

  ~Bio() override;

 private:

  FFs* fStream = nullptr;
  int fBitMask = 0;   // the next bit within fByte; 0 at a byte boundary
  int fByte = 0;
};

}  // namespace pdfengine
