#include "foundation/XMLOutputFile.h"

#include <cstring>
#include <utility>
#include <vector>

namespace OXU {

namespace {

bool IsHighSurrogate(char16_t c) { return c >= 0xD800 && c <= 0xDBFF; }
bool IsLowSurrogate(char16_t c) { return c >= 0xDC00 && c <= 0xDFFF; }

}  // namespace

void CXMLOutFile::Write(const char16_t* text) {
  if (!m_handle) return;
  const bool mark = std::exchange(m_markPending, false);
  // An empty piece writes nothing, nor the UTF-8 mark; the UTF-16 mark goes out with it.
  if (m_utf16 && mark) {
    if (m_used + 2 > kBufferSize) Flush();
    m_buffer[m_used++] = 0xFF;
    m_buffer[m_used++] = 0xFE;
  }
  if (!*text) return;
  const bool put = m_utf16 ? PutUtf16(text) : PutUtf8(text, mark);
  if (put) return;
  Flush();
  if (!(m_utf16 ? PutUtf16(text) : PutUtf8(text, mark))) WriteConverted(text, mark);
}

bool CXMLOutFile::PutUtf16(const char16_t* text) {
  uint8_t* out = m_buffer.get() + m_used;
  uint8_t* const end = m_buffer.get() + kBufferSize;
  for (const char16_t* p = text; *p; ++p) {
    if (end - out < static_cast<ptrdiff_t>(kMostPerUnit)) return false;
    if (*p == u'\n' && (p == text || p[-1] != u'\r')) {
      *out++ = '\r';
      *out++ = 0;
    }
    *out++ = static_cast<uint8_t>(*p & 0xFF);
    *out++ = static_cast<uint8_t>(*p >> 8);
  }
  m_used = static_cast<size_t>(out - m_buffer.get());
  return true;
}

bool CXMLOutFile::PutUtf8(const char16_t* text, bool mark) {
  uint8_t* out = m_buffer.get() + m_used;
  uint8_t* const end = m_buffer.get() + kBufferSize;
  if (mark) {
    if (end - out < 3) return false;
    *out++ = 0xEF;
    *out++ = 0xBB;
    *out++ = 0xBF;
  }
  for (const char16_t* p = text; *p; ++p) {
    if (end - out < static_cast<ptrdiff_t>(kMostPerUnit)) return false;
    const char16_t c = *p;
    if (c < 0x80) {
      if (c == u'\n' && (p == text || p[-1] != u'\r')) *out++ = '\r';
      *out++ = static_cast<uint8_t>(c);
    } else if (c < 0x800) {
      *out++ = static_cast<uint8_t>(0xC0 | c >> 6);
      *out++ = static_cast<uint8_t>(0x80 | (c & 0x3F));
    } else if (IsHighSurrogate(c) && IsLowSurrogate(p[1])) {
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

void CXMLOutFile::WriteConverted(const char16_t* text, bool mark) {
  Flush();
  DLString lines(text);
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
