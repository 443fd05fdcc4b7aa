/*
 * Reads big-endian integers, byte runs and single bits from one shared stream position. ReadBit
 * loads a byte into fByte and walks fBitMask down it, while the byte reads go through
 * ReadByteOrEnd, which clears the mask and so drops the unread bits of a partly used byte.
 */
#include "pdfengine/jbig2/bstream.h"

#include "pdfengine/ffs/ffsbuf.h"
#include "pdfengine/gco/errmgr.h"
#include "pdfengine/gco/rt_except.h"

namespace pdfengine {

GCO_DEFINE_CLASS(Bio, Generic);

Bio* Bio::New(FFs* stream) {
  auto* bio = gco_New<Bio>();
  stream->AddRef();
  bio->fStream = stream;
  return bio;
}

Bio* Bio::OverBytes(const std::vector<uint8_t>& bytes) {
  // Over no data at all a memory stream would be an empty writer, whose memory nobody frees.
  static const uint8_t kNothing = 0;
  FFsBuf* memory = FFsBuf::New(bytes.empty() ? &kNothing : bytes.data(), static_cast<int32_t>(bytes.size()));
  Bio* bio = New(memory);
  // New has added its own reference, so the reader now keeps the memory stream alive.
  memory->Release();
  return bio;
}

Bio::~Bio() { gco_Release(fStream); }

void Bio::RaiseEnd() { RaiseErrorMsg<Error>(Error::EOFError, "JBig2 data ended early"); }

int Bio::ReadByteOrEnd() {
  fBitMask = 0;
  return FFS_GetC(fStream);
}

int Bio::PeekByte() { return FFS_PeekC(fStream); }

int Bio::ReadByte() {
  const int byte = ReadByteOrEnd();
  if (byte < 0) RaiseEnd();
  return byte;
}

uint32_t Bio::ReadU16() {
  // A statement of its own fixes the order of the two reads: bytes 0x12, 0x34 give 0x1234.
  const uint32_t high = ReadByte();
  return high << 8 | ReadByte();
}

uint32_t Bio::ReadU32() {
  const uint32_t high = ReadU16();
  return high << 16 | ReadU16();
}

void Bio::ReadBytes(uint8_t* out, int32_t n) {
  for (int32_t i = 0; i < n; ++i) out[i] = static_cast<uint8_t>(ReadByte());
}

void Bio::ReadU16s(uint16_t* out, int32_t n) {
  for (int32_t i = 0; i < n; ++i) out[i] = static_cast<uint16_t>(ReadU16());
}

void Bio::ReadU32s(uint32_t* out, int32_t n) {
  for (int32_t i = 0; i < n; ++i) out[i] = ReadU32();
}

void Bio::Skip(int32_t n) {
  rt_Check(n >= 0, "assert: n >= 0");
  fBitMask = 0;
  uint8_t chunk[512];
  while (n > 0) {
    const int32_t want = n < 512 ? n : 512;
    // Reading instead of seeking also serves streams that cannot seek. A short read only lowers n
    // by what came.
    const int32_t got = fStream->Read(chunk, want);
    if (got <= 0) RaiseEnd();
    n -= got;
  }
}

void Bio::Seek(int32_t position) {
  fBitMask = 0;
  fStream->Seek(position, FFS_BEGIN);
}

int Bio::ReadBit() {
  if (fBitMask == 0) {
    const int byte = FFS_GetC(fStream);
    if (byte < 0) RaiseEnd();
    fByte = byte;
    fBitMask = 0x80;
  }
  const int bit = (fByte & fBitMask) ? 1 : 0;
  // After the eighth bit the mask shifts out to 0, which makes the next call fetch a byte.
  fBitMask >>= 1;
  return bit;
}

uint32_t Bio::ReadBits(int n) {
  rt_Check(n > 0 && n <= 32, "assert: n > 0 && n <= 32");
  uint32_t value = 0;
  for (int i = 0; i < n; ++i) value = value << 1 | static_cast<uint32_t>(ReadBit());
  return value;
}

}  // namespace pdfengine
