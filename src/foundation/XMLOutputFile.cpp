#include "foundation/XMLOutputFile.h"

#include <bit>
#include <cstdint>
#include <cstring>
#include <utility>
#include <vector>

namespace OXU {

namespace {

bool IsHighSurrogate(char16_t c) { return c >= 0xD800 && c <= 0xDBFF; }
bool IsLowSurrogate(char16_t c) { return c >= 0xDC00 && c <= 0xDFFF; }

// Whether the room from `out` to `end` holds `units` units at their most: then no unit of a piece
// needs a check of its own.
bool Roomy(const uint8_t* out, const uint8_t* end, size_t units, size_t mostPerUnit) {
  return static_cast<size_t>(end - out) / mostPerUnit >= units;
}

// Four UTF-16 units read as one little-endian word: whether all are ASCII and none a line feed,
// the units that UTF-8 writes as they are, a byte each.
static_assert(std::endian::native == std::endian::little);
bool PlainAscii(uint64_t units) {
  constexpr uint64_t kLanes = 0x0001000100010001ULL;
  if ((units & (0xFF80 * kLanes)) != 0) return false;
  const uint64_t feeds = units ^ (0x000A * kLanes);  // a lane of zero where a line feed was
  return ((feeds - kLanes) & ~feeds & (0x8000 * kLanes)) == 0;
}

// Writes the plain ASCII at p, four units at a time while four are left, and answers where it
// stopped. `out` must have room for them all.
const char16_t* PutPlainAscii(const char16_t* p, const char16_t* last, uint8_t*& out) {
  for (uint64_t units; last - p >= 4; p += 4, out += 4) {
    std::memcpy(&units, p, sizeof units);
    if (!PlainAscii(units)) break;
    const auto bytes = static_cast<uint32_t>((units & 0xFF) | (units >> 8 & 0xFF00) | (units >> 16 & 0xFF0000) |
                                             (units >> 24 & 0xFF000000));
    std::memcpy(out, &bytes, sizeof bytes);
  }
  return p;
}

}  // namespace

void CXMLOutFile::Write(std::u16string_view text) {
  if (!m_handle) return;
  const bool mark = std::exchange(m_markPending, false);
  // An empty piece writes nothing, nor the UTF-8 mark; the UTF-16 mark goes out with it.
  if (m_utf16 && mark) {
    if (m_used + 2 > kBufferSize) Flush();
    m_buffer[m_used++] = 0xFF;
    m_buffer[m_used++] = 0xFE;
  }
  if (text.empty()) return;
  const bool put = m_utf16 ? PutUtf16(text) : PutUtf8(text, mark);
  if (put) return;
  Flush();
  if (!(m_utf16 ? PutUtf16(text) : PutUtf8(text, mark))) WriteConverted(text, mark);
}

bool CXMLOutFile::PutUtf16(std::u16string_view text) {
  uint8_t* out = m_buffer.get() + m_used;
  uint8_t* const end = m_buffer.get() + kBufferSize;
  const bool roomy = Roomy(out, end, text.size(), kMostPerUnit);
  const char16_t* const first = text.data();
  for (const char16_t *p = first, *last = first + text.size(); p != last; ++p) {
    if (!roomy && end - out < static_cast<ptrdiff_t>(kMostPerUnit)) return false;
    if (*p == u'\n' && (p == first || p[-1] != u'\r')) {
      *out++ = '\r';
      *out++ = 0;
    }
    *out++ = static_cast<uint8_t>(*p & 0xFF);
    *out++ = static_cast<uint8_t>(*p >> 8);
  }
  m_used = static_cast<size_t>(out - m_buffer.get());
  return true;
}

bool CXMLOutFile::PutUtf8(std::u16string_view text, bool mark) {
  uint8_t* out = m_buffer.get() + m_used;
  uint8_t* const end = m_buffer.get() + kBufferSize;
  if (mark) {
    if (end - out < 3) return false;
    *out++ = 0xEF;
    *out++ = 0xBB;
    *out++ = 0xBF;
  }
  const bool roomy = Roomy(out, end, text.size(), kMostPerUnit);
  const char16_t* const first = text.data();
  const char16_t* const last = first + text.size();
  for (const char16_t* p = first; p != last; ++p) {
    if (!roomy && end - out < static_cast<ptrdiff_t>(kMostPerUnit)) return false;
    // Most of a document is ASCII: with room for the whole piece it goes four units at a time.
    if (roomy && (p = PutPlainAscii(p, last, out)) == last) break;
    const char16_t c = *p;
    if (c < 0x80) {
      if (c == u'\n' && (p == first || p[-1] != u'\r')) *out++ = '\r';
      *out++ = static_cast<uint8_t>(c);
    } else if (c < 0x800) {
      *out++ = static_cast<uint8_t>(0xC0 | c >> 6);
      *out++ = static_cast<uint8_t>(0x80 | (c & 0x3F));
    } else if (IsHighSurrogate(c) && p + 1 != last && IsLowSurrogate(p[1])) {
      const uint32_t code = 0x10000 + ((static_cast<uint32_t>(c) - 0xD800) << 10) + (p[1] - 0xDC00);
      *out++ = static_cast<uint8_t>(0xF0 | code >> 18);
      *out++ = static_cast<uint8_t>(0x80 | (code >> 12 & 0x3F));
      *out++ = static_cast<uint8_t>(0x80 | (code >> 6 & 0x3F));
      *out++ = static_cast<uint8_t>(0x80 | (code & 0x3F));
      ++p;
    } else if (IsHighSurrogate(c) || IsLowSurrogate(c)) {
      return false;
    } else {
      *out++ = static_cast<uint8_t>(0xE0 | c >> 12);
      *out++ = static_cast<uint8_t>(0x80 | (c >> 6 & 0x3F));
      *out++ = static_cast<uint8_t>(0x80 | (c & 0x3F));
    }
  }
  m_used = static_cast<size_t>(out - m_buffer.get());
  return true;
}

void CXMLOutFile::WriteConverted(std::u16string_view text, bool mark) {
  Flush();
  DLString lines(text.data(), static_cast<int>(text.size()));
  lines.ToCRLF();
  if (m_utf16) {
    std::vector<uint8_t> bytes;
    const char16_t* p = lines.GetData();
    for (int i = 0; i < lines.GetLength(); ++i) {
      bytes.push_back(static_cast<uint8_t>(p[i] & 0xFF));
      bytes.push_back(static_cast<uint8_t>(p[i] >> 8));
    }
    m_io.Write(bytes.data(), 1, bytes.size(), m_handle);
  } else {
    const char* narrow = lines.ToMultiByte(false, DLString::EncUTF8, mark);
    m_io.Write(narrow, 1, std::strlen(narrow), m_handle);
  }
}

void CXMLOutFile::Flush() {
  if (m_handle && m_used > 0) m_io.Write(m_buffer.get(), 1, m_used, m_handle);
  m_used = 0;
}

}  // namespace OXU
