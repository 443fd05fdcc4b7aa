// Byte-to-text forms of DLString: standard base64 and the older form of bookmark and markup
// files.
#include "foundation/DLString.h"

namespace OXU {

namespace {

constexpr char16_t kBase64Alphabet[] =
    u"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
constexpr char16_t kLegacyAlphabet[] =
    u"abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789-+";

int IndexIn(const char16_t* alphabet, char16_t c) {
  for (int i = 0; i < 64; ++i) {
    if (alphabet[i] == c) return i;
  }
  return -1;
}

// Characters outside the alphabet are not skipped: below '|' they count as 0, from '|' up as all
// bits set.
unsigned Base64Value(char16_t c) {
  int i = IndexIn(kBase64Alphabet, c);
  return i >= 0 ? static_cast<unsigned>(i) : (c < 0x7C ? 0 : 0xFF);
}

unsigned LegacyValue(char16_t c) {
  int i = IndexIn(kLegacyAlphabet, c);
  return i >= 0 ? static_cast<unsigned>(i) : 0;
}

// Bytes of one group of up to four 6-bit values, as base64 lays them out.
void DecodeGroup(const unsigned v[4], int bytes, unsigned char* out) {
  unsigned char b[3] = {
      static_cast<unsigned char>((v[0] << 2) | (v[1] >> 4)),
      static_cast<unsigned char>((v[1] << 4) | (v[2] >> 2)),
      static_cast<unsigned char>((v[2] << 6) | v[3]),
  };
  for (int i = 0; i < bytes; ++i) out[i] = b[i];
}

}  // namespace

const char16_t* DLString::EncodeBase64(const unsigned char* data, unsigned size) {
  Empty();
  if (!data || size == 0) return GetData();
  DLString text;
  for (unsigned i = 0; i < size; i += 3) {
    unsigned n = size - i < 3 ? size - i : 3;
    uint32_t group = static_cast<uint32_t>(data[i]) << 16;
    if (n > 1) group |= static_cast<uint32_t>(data[i + 1]) << 8;
    if (n > 2) group |= data[i + 2];
    char16_t chars[4];
    for (int k = 0; k < 4; ++k) {
      chars[k] = (static_cast<unsigned>(k) <= n) ? kBase64Alphabet[(group >> (18 - 6 * k)) & 0x3F]
                                                  : u'=';
    }
    text.Append(chars, 4);
  }
  *this = std::move(text);
  return GetData();
}

unsigned DLString::DecodeBase64(void* out, unsigned capacity) const {
  if (!out || length_ == 0) return 0;
  auto* bytes = static_cast<unsigned char*>(out);
  unsigned written = 0;
  int i = 0;
  for (bool ended = false; !ended;) {
    unsigned v[4] = {0, 0, 0, 0};
    int j = 0;
    while (j < 4) {
      if (i >= length_ || buffer_[i] == u'=') {
        ended = true;
        break;
      }
      v[j++] = Base64Value(buffer_[i++]);
    }
    if (j <= 1) break;
    unsigned n = static_cast<unsigned>(j - 1);
    if (written + n > capacity) break;
    DecodeGroup(v, static_cast<int>(n), bytes + written);
    written += n;
  }
  return written;
}

// A six-character count (little-endian, 32 bits) followed by the bytes in 6-bit groups. A text
// shorter than its count announces is refused rather than read past its end.
unsigned DLString::DecodeLegacyBinary(void* out, unsigned capacity) const {
  if (length_ <= 6) return 0;
  unsigned v[8];
  for (int k = 0; k < 6; ++k) v[k] = LegacyValue(buffer_[k]);
  v[6] = v[7] = 0;
  unsigned char countBytes[4];
  DecodeGroup(v, 3, countBytes);
  DecodeGroup(v + 4, 1, countBytes + 3);
  uint32_t count = countBytes[0] | (countBytes[1] << 8) | (countBytes[2] << 16) |
                   (static_cast<uint32_t>(countBytes[3]) << 24);
  if (!out || capacity == 0) return count;
  if (capacity < count) return 0;
  uint64_t needed = 6 + (4 * static_cast<uint64_t>(count) + 2) / 3;
  if (needed > static_cast<uint64_t>(length_)) return 0;
  auto* bytes = static_cast<unsigned char*>(out);
  const char16_t* p = buffer_ + 6;
  for (uint32_t done = 0; done < count;) {
    unsigned n = count - done < 3 ? count - done : 3;
    unsigned group[4] = {0, 0, 0, 0};
    for (unsigned k = 0; k <= n; ++k) group[k] = LegacyValue(*p++);
    DecodeGroup(group, static_cast<int>(n), bytes + done);
    done += n;
  }
  return count;
}

}  // namespace OXU
