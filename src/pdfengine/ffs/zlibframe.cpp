#include "pdfengine/ffs/zlibframe.h"

#include <libdeflate.h>

namespace pdfengine {

namespace {

// zlib's messages for a damaged frame, which the filter's warning quotes.
void Damage(z_stream* stream, const char* message) { stream->msg = const_cast<char*>(message); }

}  // namespace

bool ZlibFrame::Take(z_stream* stream, int count) {
  for (; fHeldCount < count && stream->avail_in > 0; ++fHeldCount) {
    fHeld = fHeld << 8 | *stream->next_in++;
    --stream->avail_in;
  }
  if (fHeldCount < count) return false;
  fHeldCount = 0;
  return true;
}

ZlibFrame::Part ZlibFrame::Header(z_stream* stream) const {
  const uint32_t method = fHeld >> 8 & 0x0F, windowBits = (fHeld >> 12 & 0x0F) + 8;
  const bool presetDictionary = fHeld & 0x20;
  // In zlib's order: the header's own check, the method, the window.
  if (fHeld % 31 != 0) Damage(stream, "incorrect header check");
  else if (method != Z_DEFLATED) Damage(stream, "unknown compression method");
  else if (windowBits > MAX_WBITS) Damage(stream, "invalid window size");
  else return presetDictionary ? Part::DictionaryId : Part::Data;
  return Part::Damaged;
}

int ZlibFrame::Inflate(z_stream* stream) {
  const uInt inBefore = stream->avail_in, outBefore = stream->avail_out;
  for (;;) {
    switch (fPart) {
      case Part::Header:
        if (!Take(stream, 2)) break;
        fPart = Header(stream);
        continue;
      case Part::DictionaryId:
        if (!Take(stream, 4)) break;
        fPart = Part::NeedsDictionary;
        continue;
      case Part::NeedsDictionary:
        return Z_NEED_DICT;
      case Part::Data: {
        Bytef* const out = stream->next_out;
        const int result = inflate(stream, Z_NO_FLUSH);
        fCheck = libdeflate_adler32(fCheck, out, static_cast<size_t>(stream->next_out - out));
        if (result == Z_STREAM_END) {
          fPart = Part::Trailer;
          continue;
        }
        if (result == Z_DATA_ERROR) fPart = Part::Damaged;
        // Z_BUF_ERROR: nothing more could be done in this call, which is judged as a whole below.
        if (result != Z_OK && result != Z_BUF_ERROR) return result;
        break;
      }
      case Part::Trailer:
        if (!Take(stream, 4)) break;
        if (fHeld == fCheck) {
          fPart = Part::Ended;
        } else {
          Damage(stream, "incorrect data check");
          fPart = Part::Damaged;
        }
        continue;
      case Part::Ended:
        return Z_STREAM_END;
      case Part::Damaged:
        return Z_DATA_ERROR;
    }
    // Out of input or of room: a call that moved nothing is zlib's Z_BUF_ERROR.
    return stream->avail_in == inBefore && stream->avail_out == outBefore ? Z_BUF_ERROR : Z_OK;
  }
}

}  // namespace pdfengine
