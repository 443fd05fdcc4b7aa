#include "pdfengine/gco/rt_utf.h"

#include <utility>

namespace pdfengine {

namespace {

constexpr uint32_t kMaxEncodable = 0x1FFFFF;

bool IsSurrogate(uint32_t c) { return c >= 0xD800 && c <= 0xDFFF; }

// The mark's order of a 16-bit text in bytes: 1 big-endian, -1 little-endian, 0 none.
int MarkOrder(const uint8_t* bytes, int32_t length) {
  if (length < 2) return 0;
  if (bytes[0] == 0xFE && bytes[1] == 0xFF) return 1;
  if (bytes[0] == 0xFF && bytes[1] == 0xFE) return -1;
  return 0;
}

// Reads the code points of a 16-bit text after its mark; answers false at the end or at an
// unpaired surrogate.
class Utf16Reader {
 public:
  Utf16Reader(const uint8_t* bytes, int32_t length, int order)
      : fBytes(bytes), fUnits(length / 2), fAt(1), fBigEndian(order > 0) {}
  bool Next(uint32_t* codePoint) {
    if (fAt >= fUnits) return false;
    uint32_t unit = Unit(fAt++);
    if (unit == 0) return false;
    if (unit >= 0xDC00 && unit <= 0xDFFF) return false;
    if (unit >= 0xD800 && unit <= 0xDBFF) {
      if (fAt >= fUnits) return false;
      uint32_t low = Unit(fAt++);
      if (low < 0xDC00 || low > 0xDFFF) return false;
      unit = 0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00);
    }
    *codePoint = unit;
    return true;
  }

 private:
  uint32_t Unit(int32_t i) const {
    uint32_t a = fBytes[2 * i];
    uint32_t b = fBytes[2 * i + 1];
    return fBigEndian ? (a << 8 | b) : (b << 8 | a);
  }
  const uint8_t* fBytes;
  int32_t fUnits;
  int32_t fAt;
  bool fBigEndian;
};

int Utf8Size(uint32_t c) { return c < 0x80 ? 1 : c < 0x800 ? 2 : c < 0x10000 ? 3 : 4; }

void SwapPairs(uint8_t* bytes, int32_t length) {
  for (int32_t i = 0; i + 1 < length; i += 2) std::swap(bytes[i], bytes[i + 1]);
}

// Decodes one sequence within the length; answers its byte count, or 0 when malformed.
int DecodeBounded(const uint8_t* text, int32_t length, uint32_t* codePoint) {
  if (length <= 0) return 0;
  int n = rt_utf8_len(text);
  if (n <= 0 || n > length) return 0;
  return rt_utf8_decode(text, codePoint) ? n : 0;
}

}  // namespace

int rt_utf8_len(const uint8_t* text) {
  uint8_t b = *text;
  if (b < 0x80) return 1;
  if (b < 0xC0) return -1;
  if (b < 0xE0) return 2;
  if (b < 0xF0) return 3;
  if (b < 0xF8) return 4;
  return 0;
}

const uint8_t* rt_utf8_decode(const uint8_t* text, uint32_t* codePoint) {
  int n = rt_utf8_len(text);
  if (n <= 0) return nullptr;
  static constexpr uint8_t kLeadMask[] = {0, 0x7F, 0x1F, 0x0F, 0x07};
  uint32_t value = text[0] & kLeadMask[n];
  for (int i = 1; i < n; ++i) {
    if ((text[i] & 0xC0) != 0x80) return nullptr;
    value = value << 6 | (text[i] & 0x3F);
  }
  *codePoint = value;
  return text + n;
}

uint8_t* rt_utf8_encode(uint8_t* out, const uint8_t* end, uint32_t c) {
  if (IsSurrogate(c) || c > kMaxEncodable) return nullptr;
  int n = Utf8Size(c);
  if (end - out < n) return nullptr;
  if (n == 1) {
    *out++ = static_cast<uint8_t>(c);
    return out;
  }
  static constexpr uint8_t kLead[] = {0, 0, 0xC0, 0xE0, 0xF0};
  for (int i = n - 1; i > 0; --i) {
    out[i] = static_cast<uint8_t>(0x80 | (c & 0x3F));
    c >>= 6;
  }
  out[0] = static_cast<uint8_t>(kLead[n] | c);
  return out + n;
}

char16_t* rt_utf16_encode(char16_t* out, const char16_t* end, uint32_t c) {
  if (IsSurrogate(c) || c > 0x10FFFF) return nullptr;
  if (c < 0x10000) {
    if (end - out < 1) return nullptr;
    *out++ = static_cast<char16_t>(c);
    return out;
  }
  if (end - out < 2) return nullptr;
  c -= 0x10000;
  *out++ = static_cast<char16_t>(0xD800 + (c >> 10));
  *out++ = static_cast<char16_t>(0xDC00 + (c & 0x3FF));
  return out;
}

int rt_utf16_tole(uint8_t* bytes, int32_t length) {
  int order = MarkOrder(bytes, length);
  if (order > 0) SwapPairs(bytes, length);
  return order;
}

int rt_utf16_tobe(uint8_t* bytes, int32_t length) {
  int order = MarkOrder(bytes, length);
  if (order < 0) SwapPairs(bytes, length);
  return order;
}

int32_t rt_utf16_utf8size(const uint8_t* text, int32_t length) {
  int order = MarkOrder(text, length);
  if (!order) return 0;
  Utf16Reader reader(text, length, order);
  int32_t size = 1;
  uint32_t c;
  while (reader.Next(&c)) size += Utf8Size(c);
  return size;
}

int rt_utf16_to_utf8(uint8_t* text, int32_t length, uint8_t* out, int32_t outSize) {
  if (!rt_utf16_tole(text, length)) return 0;
  if (outSize <= 0) return -1;
  Utf16Reader reader(text, length, -1);
  uint8_t* at = out;
  const uint8_t* end = out + outSize - 1;  // room for the terminator
  int result = 1;
  uint32_t c;
  while (reader.Next(&c)) {
    uint8_t* next = rt_utf8_encode(at, end, c);
    if (!next) {
      result = -1;
      break;
    }
    at = next;
  }
  *at = 0;
  return result;
}

int32_t rt_utf8_utf16size(const uint8_t* text, int32_t length) {
  int32_t size = 0;
  for (int32_t at = 0; at < length;) {
    uint32_t c;
    int n = DecodeBounded(text + at, length - at, &c);
    if (!n) break;
    at += n;
    if (IsSurrogate(c)) continue;
    size += c < 0x10000 ? 2 : 4;
  }
  return size;
}

namespace {

// One sequence as the UTF-16 conversion reads it: the bytes it takes and the value decoded from
// them; a malformed sequence answers the value read so far (a bad lead byte its own value).
int DecodeLenient(const uint8_t* text, int32_t length, uint32_t* codePoint, bool* valid) {
  const uint8_t lead = text[0];
  const int n = lead < 0x80 ? 1 : (lead & 0xE0) == 0xC0 ? 2 : (lead & 0xF0) == 0xE0 ? 3 : (lead & 0xF8) == 0xF0 ? 4 : 0;
  *valid = n != 0;
  *codePoint = lead;
  if (n <= 1) return 1;
  static constexpr uint8_t kLeadMask[] = {0, 0x7F, 0x1F, 0x0F, 0x07};
  uint32_t value = lead & kLeadMask[n];
  for (int i = 1; i < n; ++i) {
    if (i >= length || (text[i] & 0xC0) != 0x80) {
      *valid = false;
      *codePoint = value;
      return i;
    }
    value = value << 6 | (text[i] & 0x3F);
  }
  *codePoint = value;
  return n;
}

}  // namespace

int rt_utf8_to_utf16(const uint8_t* text, int32_t length, char16_t* destination, int32_t destinationBytes) {
  const int result = rt_utf8_utf16size(text, length) <= destinationBytes ? 1 : -1;
  const int32_t units = destinationBytes / 2;
  const int32_t room = units - 1;  // one unit always stays free for the terminator
  int32_t at = 0;
  bool terminate = true;
  for (int32_t in = 0; in < length && at < room;) {
    uint32_t c;
    bool valid;
    in += DecodeLenient(text + in, length - in, &c, &valid);
    const int32_t need = c < 0x10000 ? 1 : 2;
    if ((c >= 0xD800 && c <= 0xDFFF) || c >= 0x200000 || at + need > room) {
      terminate = false;
      break;
    }
    if (need == 1) {
      destination[at++] = static_cast<char16_t>(c);
    } else {
      destination[at++] = static_cast<char16_t>(0xD800 + ((c - 0x10000) >> 10 & 0x3FF));
      destination[at++] = static_cast<char16_t>(0xDC00 + (c & 0x3FF));
    }
    if (!valid) break;
  }
  if (terminate && units >= 1) destination[at] = 0;
  return result;
}

int CharMap_Utf8ToUtf16(const uint8_t* text, int32_t length, char16_t* out, int32_t maximum, int32_t* count) {
  auto continuation = [&](int32_t at) { return at < length && (text[at] & 0xC0) == 0x80; };
  int32_t in = 0;
  int32_t written = 0;
  bool fault = false;
  while (in < length && written < maximum) {
    const uint8_t lead = text[in];
    char16_t unit = u'?';
    int32_t used = 1;
    if (lead < 0x80) {
      unit = lead;
    } else if (!(lead & 0x40) || in + 1 >= length) {
      fault = true;  // a stray continuation byte, or a lead byte at the very end
    } else if (!continuation(in + 1)) {
      fault = true, used = 2;
    } else if (!(lead & 0x20)) {
      unit = static_cast<char16_t>((lead & 0x1F) << 6 | (text[in + 1] & 0x3F));
      used = 2;
    } else if (!continuation(in + 2)) {
      fault = true, used = in + 2 < length ? 3 : 2;
    } else if (lead & 0x10) {
      fault = true, used = in + 3 < length ? 4 : 3;  // a four-byte sequence has no single unit
    } else {
      unit = static_cast<char16_t>((lead & 0x0F) << 12 | (text[in + 1] & 0x3F) << 6 | (text[in + 2] & 0x3F));
      used = 3;
      if (IsSurrogate(unit)) unit = u'?';
    }
    out[written++] = unit;
    in += used;
  }
  *count = written;
  if (in < length) return 1;
  return fault ? -1 : 0;
}

}  // namespace pdfengine
