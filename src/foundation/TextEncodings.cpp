/*
 * Converts between UTF-16 and byte texts. NarrowToWide chooses the path: UTF-16 and UTF-32 input
 * goes through WidenUnits, well-formed UTF-8 through DecodeUtf8, and the rest, ill-formed UTF-8
 * included, through the system converter. Each of these paths learns the length before it writes
 * to the caller's buffer, so a buffer that is too small is refused, not filled in part.
 * AsciiRunAvx2 speeds up both the UTF-8 decoder and AsciiRunLength and is called only when
 * HaveAvx2 says so.
 */
#include "foundation/TextEncodings.h"

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#if defined(__x86_64__)
#include <immintrin.h>
#endif

#include "foundation/CpuFeatures.h"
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

// Builds the value byte by byte, so neither the alignment of p nor the byte order of the machine
// matters: the bytes 12 34 (hex) give 0x1234 as big endian and 0x3412 as little endian.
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
    // The count is in code units, not bytes, so this reads 2 * count bytes. Surrogates are copied
    // as they stand.
    for (int i = 0; i < count; ++i) out += static_cast<char16_t>(ReadUnit(p + 2 * i, 2, bigEndian));
    return out;
  }
  for (int i = 0; i < count; ++i) {
    uint32_t v = ReadUnit(p + 4 * i, 4, bigEndian);
    if (v > 0x10FFFF) {
      out += u'\xFFFD';
    } else if (v > 0xFFFF) {
      // Splits into a surrogate pair: 0x1F600 less 0x10000 is 0xF600, whose upper bits 0x3D give
      // 0xD83D and whose lower ten bits 0x200 give 0xDE00.
      v -= 0x10000;
      out += static_cast<char16_t>(0xD800 + (v >> 10));
      out += static_cast<char16_t>(0xDC00 + (v & 0x3FF));
    } else {
      out += static_cast<char16_t>(v);
    }
  }
  return out;
}

#if defined(__x86_64__)
// The ASCII run at the start of p (up to count bytes, in blocks of 32), widened into out when
// out is given: its length.
__attribute__((target("avx2"))) int AsciiRunAvx2(const unsigned char* p, int count, char16_t* out) {
  int i = 0;
  for (; i + 32 <= count; i += 32) {
    const __m256i bytes = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p + i));
    // The mask holds the top bit of each byte, so non-zero means a byte outside ASCII somewhere in
    // the block. The whole block is then left to the caller, and the result can fall short of the
    // real run by up to 31 bytes.
    if (_mm256_movemask_epi8(bytes) != 0) break;
    if (out != nullptr) {
      _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + i), _mm256_cvtepu8_epi16(_mm256_castsi256_si128(bytes)));
      _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + i + 16),
                          _mm256_cvtepu8_epi16(_mm256_extracti128_si256(bytes, 1)));
    }
  }
  return i;
}
#endif

// Decodes UTF-8 into UTF-16 (out may be null to count); -1 when some sequence is ill formed.
// Well-formed UTF-8 has one reading, the converter's as well; ill-formed text is left to the
// converter, which replaces each maximal ill-formed part with U+FFFD.
template <bool kWrite>
int DecodeUtf8(const unsigned char* p, int count, char16_t* out) {
  int units = 0;
  // Tests the position before reading, so a sequence cut off by the end of the input counts as ill
  // formed and nothing past the end is read.
  auto trail = [&](int i, unsigned char low, unsigned char high) { return i < count && p[i] >= low && p[i] <= high; };
  for (int i = 0; i < count;) {
    const unsigned char lead = p[i];
    if (lead < 0x80) {
      // Most text is ASCII: take its runs 32, sixteen or eight bytes at a time while they last.
#if defined(__x86_64__)
      if (HaveAvx2()) {
        const int run = AsciiRunAvx2(p + i, count - i, kWrite ? out + units : nullptr);
        units += run;
        i += run;
      }
#endif
#if defined(__SSE2__)
      while (i + 16 <= count) {
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i));
        if (_mm_movemask_epi8(bytes) != 0) break;
        if constexpr (kWrite) {
          const __m128i zero = _mm_setzero_si128();
          // Interleaving with zero bytes widens each byte to a 16-bit unit, the first eight here
          // and the last eight below.
          _mm_storeu_si128(reinterpret_cast<__m128i*>(out + units), _mm_unpacklo_epi8(bytes, zero));
          _mm_storeu_si128(reinterpret_cast<__m128i*>(out + units + 8), _mm_unpackhi_epi8(bytes, zero));
        }
        units += 16;
        i += 16;
      }
#endif
      uint64_t word;
      // The copy allows any alignment, and the mask tests the top bit of all eight bytes at once.
      while (i + 8 <= count && (std::memcpy(&word, p + i, 8), (word & 0x8080808080808080ull) == 0)) {
        if constexpr (kWrite) {
          for (int k = 0; k < 8; ++k) out[units + k] = p[i + k];
        }
        units += 8;
        i += 8;
      }
      // Takes what the block loops left of the run. The lead byte was ASCII, so at least one byte
      // has been consumed by the end of this loop and the outer loop always moves on.
      while (i < count && p[i] < 0x80) {
        if constexpr (kWrite) out[units] = p[i];
        ++units;
        ++i;
      }
      continue;
    }
    uint32_t v;
    // C0 and C1 are left out because they could only begin overlong forms of ASCII. As an example,
    // C3 A9 gives 3 << 6 | 0x29 = 0xE9.
    if (lead >= 0xC2 && lead <= 0xDF) {
      if (!trail(i + 1, 0x80, 0xBF)) return -1;
      v = (lead & 0x1Fu) << 6 | (p[i + 1] & 0x3Fu);
      i += 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
      // After E0 a second byte below A0 would be an overlong form; after ED one above 9F would
      // encode a surrogate.
      const unsigned char low = lead == 0xE0 ? 0xA0 : 0x80;
      const unsigned char high = lead == 0xED ? 0x9F : 0xBF;
      if (!trail(i + 1, low, high) || !trail(i + 2, 0x80, 0xBF)) return -1;
      v = (lead & 0x0Fu) << 12 | (p[i + 1] & 0x3Fu) << 6 | (p[i + 2] & 0x3Fu);
      i += 3;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
      // After F0 a second byte below 90 would be overlong; after F4 one above 8F would pass
      // U+10FFFF.
      const unsigned char low = lead == 0xF0 ? 0x90 : 0x80;
      const unsigned char high = lead == 0xF4 ? 0x8F : 0xBF;
      if (!trail(i + 1, low, high) || !trail(i + 2, 0x80, 0xBF) || !trail(i + 3, 0x80, 0xBF)) return -1;
      // F0 9F 98 80 is 0x1F600 and leaves 0xF600 here. The high surrogate is written at once, and
      // v then carries the low one to the shared write below.
      v = ((lead & 0x07u) << 18 | (p[i + 1] & 0x3Fu) << 12 | (p[i + 2] & 0x3Fu) << 6 | (p[i + 3] & 0x3Fu)) - 0x10000;
      if constexpr (kWrite) out[units] = static_cast<char16_t>(0xD800 + (v >> 10));
      ++units;
      v = 0xDC00 + (v & 0x3FF);
      i += 4;
    } else {
      return -1;
    }
    if constexpr (kWrite) out[units] = static_cast<char16_t>(v);
    ++units;
  }
  return units;
}

}  // namespace

int WideToNarrow(char* out, int outSize, const char16_t* text, int length,
                 DLString::Encoding encoding) {
  if (!text || length <= 0) return 0;
  // A null out asks for the size alone. The length is explicit, so the result carries no
  // terminator and the returned count includes none.
  return WideCharToMultiByte(CodePageOf(encoding), 0, text, length, out, out ? outSize : 0,
                             nullptr, nullptr);
}

int NarrowToWide(char16_t* out, int outSize, const char* bytes, int count,
                 DLString::Encoding encoding) {
  if (!bytes || count <= 0) return 0;
  // The range test relies on the UTF-16 and UTF-32 enumerators lying side by side in this order.
  if (encoding >= DLString::EncUTF16LE && encoding <= DLString::EncUTF32BE) {
    std::u16string units =
        WidenUnits(reinterpret_cast<const unsigned char*>(bytes), count, encoding);
    int n = static_cast<int>(units.size());
    if (!out) return n;
    // The terminator needs a place too: 5 units need an outSize of 6. The returned count leaves it
    // out.
    if (outSize < n + 1) return 0;
    units.copy(out, units.size());
    out[n] = 0;
    return n;
  }
  if (encoding == DLString::EncUTF8) {
    const auto* p = reinterpret_cast<const unsigned char*>(bytes);
    // The first pass both checks and counts; -1 sends the text on to the converter below.
    const int n = DecodeUtf8<false>(p, count, nullptr);
    if (n >= 0) {
      if (!out) return n;
      if (outSize < n + 1) return 0;
      // This pass has no bounds check of its own and depends on the count just compared with
      // outSize.
      DecodeUtf8<true>(p, count, out);
      out[n] = 0;
      return n;
    }
  }
  UINT codePage = CodePageOf(encoding);
  int n = MultiByteToWideChar(codePage, 0, bytes, count, nullptr, 0);
  if (!out || n <= 0) return n;
  if (outSize < n + 1) return 0;
  n = MultiByteToWideChar(codePage, 0, bytes, count, out, outSize);
  out[n] = 0;
  return n;
}

// Neither checks the room in out nor adds a terminator. A buffer of count units is enough, since
// UTF-8 never gives more UTF-16 units than it has bytes. Ill-formed input returns -1, possibly
// after part of the text was written.
int DecodeWellFormedUtf8(char16_t* out, const char* bytes, int count) {
  return count > 0 ? DecodeUtf8<true>(reinterpret_cast<const unsigned char*>(bytes), count, out) : 0;
}

int AsciiRunLength(const char* bytes, int count) {
  const auto* p = reinterpret_cast<const unsigned char*>(bytes);
  int i = 0;
#if defined(__x86_64__)
  // Covers whole blocks of 32 only, and the byte loop adds the rest: 40 ASCII bytes count as 32
  // here and 8 there.
  if (HaveAvx2()) i = AsciiRunAvx2(p, count, nullptr);
#endif
  while (i < count && p[i] < 0x80) ++i;
  return i;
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
