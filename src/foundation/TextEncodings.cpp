#include "foundation/TextEncodings.h"

#include <string>
#include <vector>

#include "platform/crt16/crt16.h"

namespace OXU::TextEncodings {

namespace {

UINT CodePageOf(DLString::Encoding encoding) {
  switch (encoding) {
    case DLString::EncUTF7: return CP_UTF7;
    case DLString::EncUTF8: return CP_UTF8;
    default: return CP_ACP;
  }
}

uint32_t ReadUnit(const unsigned char* p, int width, bool bigEndian) {
  uint32_t v = 0;
  for (int i = 0; i < width; ++i) {
    int shift = bigEndian ? 8 * (width - 1 - i) : 8 * i;
    v |= static_cast<uint32_t>(p[i]) << shift;
  }
  return v;
}

// The UTF-16 code units of UTF-16 or UTF-32 input.
std::u16string WidenUnits(const unsigned char* p, int count, DLString::Encoding encoding) {
  std::u16string out;
  bool bigEndian = encoding == DLString::EncUTF16BE || encoding == DLString::EncUTF32BE;
  if (encoding == DLString::EncUTF16LE || encoding == DLString::EncUTF16BE) {
    out.reserve(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) out += static_cast<char16_t>(ReadUnit(p + 2 * i, 2, bigEndian));
    return out;
  }
  for (int i = 0; i < count; ++i) {
    uint32_t v = ReadUnit(p + 4 * i, 4, bigEndian);
    if (v > 0x10FFFF) {
      out += u'\xFFFD';
    } else if (v > 0xFFFF) {
      v -= 0x10000;
      out += static_cast<char16_t>(0xD800 + (v >> 10));
      out += static_cast<char16_t>(0xDC00 + (v & 0x3FF));
    } else {
      out += static_cast<char16_t>(v);
    }
  }
  return out;
}

}  // namespace

int WideToNarrow(char* out, int outSize, const char16_t* text, int length,
                 DLString::Encoding encoding) {
  if (!text || length <= 0) return 0;
  return WideCharToMultiByte(CodePageOf(encoding), 0, text, length, out, out ? outSize : 0,
                             nullptr, nullptr);
}

int NarrowToWide(char16_t* out, int outSize, const char* bytes, int count,
                 DLString::Encoding encoding) {
  if (!bytes || count <= 0) return 0;
  if (encoding >= DLString::EncUTF16LE && encoding <= DLString::EncUTF32BE) {
    std::u16string units =
        WidenUnits(reinterpret_cast<const unsigned char*>(bytes), count, encoding);
    int n = static_cast<int>(units.size());
    if (!out) return n;
    if (outSize < n + 1) return 0;
    units.copy(out, units.size());
    out[n] = 0;
    return n;
  }
  UINT codePage = CodePageOf(encoding);
  int n = MultiByteToWideChar(codePage, 0, bytes, count, nullptr, 0);
  if (!out || n <= 0) return n;
  if (outSize < n + 1) return 0;
  n = MultiByteToWideChar(codePage, 0, bytes, count, out, outSize);
  out[n] = 0;
  return n;
}

int CodeUnitBytes(DLString::Encoding encoding) {
  switch (encoding) {
    case DLString::EncUTF16LE:
    case DLString::EncUTF16BE: return 2;
    case DLString::EncUTF32LE:
    case DLString::EncUTF32BE: return 4;
    default: return 1;
  }
}

}  // namespace OXU::TextEncodings
