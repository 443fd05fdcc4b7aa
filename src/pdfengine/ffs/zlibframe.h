// ZlibFrame: reading the zlib format (a two-byte header, deflate data, an Adler-32 trailer) as
// zlib's own inflate reads it, call for call: the same bytes taken and given, the same results
// and the same messages. The deflate data goes through zlib's raw inflate, the same decoder;
// the header and trailer are read here, and the check is computed with libdeflate's vectorised
// Adler-32, several times faster than zlib's, which is most of what a whole stream costs beyond
// its decoding.
#pragma once

#include <zlib.h>

#include <cstdint>

namespace pdfengine {

class ZlibFrame {
 public:
  // As inflate(stream, Z_NO_FLUSH) answers for the zlib format, given a stream that zlib was
  // started on for raw deflate data (negative window bits) and that only this frame drives.
  int Inflate(z_stream* stream);

 private:
  enum class Part : uint8_t { Header, DictionaryId, Data, Trailer, NeedsDictionary, Ended, Damaged };

  // Takes bytes into fHeld until it holds `count`; true once it does.
  bool Take(z_stream* stream, int count);
  // The part reached from the header in fHeld, or Damaged with the message zlib gives.
  Part Header(z_stream* stream) const;

  Part fPart = Part::Header;
  uint32_t fHeld = 0;   // the bytes of the header, dictionary id or trailer so far, first highest
  int fHeldCount = 0;
  uint32_t fCheck = 1;  // Adler-32 of the data given so far
};

}  // namespace pdfengine
