/*
 * Turns a file into wide text for the XML reader, one window at a time. GetRange measures the
 * file, picks its encoding from the first bytes and converts the first window; Advance drops the
 * text already read and appends the next window once the reader reaches the refill mark. Both set
 * m_lastWindow before ReadWindow, which uses it to decide what becomes of a character cut at the
 * window's end. Both call SetRefillMark afterwards, because the mark points into text that has
 * just changed.
 */
#include "foundation/XMLInputFile.h"

#include <algorithm>
#include <string>
#include <string_view>

#include "foundation/ByteOrder.h"
#include "foundation/TextEncodings.h"

namespace OXU {

namespace {

constexpr int64_t kDetectionBytes = 1024;

bool IsDeclarationSpace(char32_t c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// Folds only ASCII letters, on both sides, so "utf-8" matches "UTF-8"; other characters are
// compared at full width and cannot match by truncation.
bool SameNameNoCase(const std::u32string& name, std::string_view wanted) {
  if (name.size() != wanted.size()) return false;
  for (size_t i = 0; i < name.size(); ++i) {
    char32_t c = name[i];
    if (c >= 'a' && c <= 'z') c -= 'a' - 'A';
    char w = wanted[i];
    if (w >= 'a' && w <= 'z') w -= 'a' - 'A';
    if (c != static_cast<char32_t>(static_cast<unsigned char>(w))) return false;
  }
  return true;
}

// Reads the encoding name of a declaration '<?xml version="1.0" encoding="NAME"' from text
// given unit by unit. False when the text does not have that shape.
template <typename UnitAt>
bool ReadDeclaredEncoding(UnitAt unitAt, size_t count, std::u32string& name) {
  size_t at = 0;
  // Past the end this gives 0, which none of the expected tokens contains, so text cut short fails
  // the match.
  auto peek = [&]() -> char32_t { return at < count ? unitAt(at) : 0; };
  auto expect = [&](std::string_view text) {
    for (char c : text) {
      if (peek() != static_cast<char32_t>(c)) return false;
      ++at;
    }
    return true;
  };
  auto skipSpace = [&]() {
    while (at < count && IsDeclarationSpace(unitAt(at))) ++at;
  };
  if (!expect("<?xml version")) return false;
  skipSpace();
  if (!expect("=")) return false;
  skipSpace();
  if (!expect("\"1.0\"")) return false;
  skipSpace();
  if (!expect("encoding")) return false;
  skipSpace();
  if (!expect("=")) return false;
  skipSpace();
  if (!expect("\"")) return false;
  // The name changes only from here on: a failure before the opening quote leaves the caller's
  // initial value, while a missing closing quote returns false with the part that was read.
  name.clear();
  while (at < count && unitAt(at) != '"') name += unitAt(at++);
  return at < count;
}

DLString::Encoding EncodingOf8BitText(const uint8_t* bytes, size_t count, bool marked) {
  // This is the default: without a readable declaration it stays UTF-8, marked or not. encoding=""
  // does replace it, and then the mark decides between UTF-8 and EncANSI.
  std::u32string name = U"UTF-8";
  ReadDeclaredEncoding([&](size_t i) { return char32_t{bytes[i]}; }, count, name);
  if (SameNameNoCase(name, "UTF-7")) return DLString::EncUTF7;
  if (SameNameNoCase(name, "UTF-8")) return DLString::EncUTF8;
  if (SameNameNoCase(name, "ISO-8859-1")) return DLString::EncANSI;
  if (name.empty()) return marked ? DLString::EncUTF8 : DLString::EncANSI;
  return DLString::EncNone;
}

// A declaration that cannot be read counts as one without an encoding name.
DLString::Encoding EncodingOf16BitText(const uint8_t* bytes, size_t count, bool bigEndian) {
  std::u32string name;
  const bool declared = ReadDeclaredEncoding(
      [&](size_t i) {
        return char32_t{bigEndian ? ReadBE16(bytes + 2 * i) : ReadLE16(bytes + 2 * i)};
      },
      count / 2, name);
  if (!declared || SameNameNoCase(name, "UTF-16") || SameNameNoCase(name, "ISO-10646-UCS-2"))
    return bigEndian ? DLString::EncUTF16BE : DLString::EncUTF16LE;
  return DLString::EncNone;
}

// Unlike 16-bit text, this needs a declaration that names the encoding: a mark alone gives
// EncNone.
DLString::Encoding EncodingOf32BitText(const uint8_t* bytes, size_t count, bool bigEndian) {
  std::u32string name;
  const bool declared = ReadDeclaredEncoding(
      [&](size_t i) {
        return char32_t{bigEndian ? ReadBE32(bytes + 4 * i) : ReadLE32(bytes + 4 * i)};
      },
      count / 4, name);
  if (declared && (SameNameNoCase(name, "UTF-32") || SameNameNoCase(name, "ISO-10646-UCS-4")))
    return bigEndian ? DLString::EncUTF32BE : DLString::EncUTF32LE;
  return DLString::EncNone;
}

}  // namespace

DLString::Encoding DetectXMLEncoding(System::IFileIO& io, void* handle, int64_t fileSize,
                                     int& markLength) {
  markLength = 0;
  const size_t count = static_cast<size_t>(std::min(fileSize, kDetectionBytes));
  if (count == 0) return DLString::EncNone;
  uint8_t head[kDetectionBytes];
  // After a short read the rest of head has no value, so nothing is compared.
  if (io.Read(head, 1, count, handle) != count) return DLString::EncNone;
  auto startsWith = [&](std::initializer_list<uint8_t> mark) {
    return count >= mark.size() && std::equal(mark.begin(), mark.end(), head);
  };
  // The four-byte marks go first, since FF FE 00 00 also begins with the UTF-16LE mark FF FE.
  if (startsWith({0xFF, 0xFE, 0x00, 0x00}) || startsWith({0x00, 0x00, 0xFE, 0xFF})) {
    markLength = 4;
    return EncodingOf32BitText(head + 4, count - 4, head[0] == 0);
  }
  if (startsWith({0xFF, 0xFE}) || startsWith({0xFE, 0xFF})) {
    markLength = 2;
    return EncodingOf16BitText(head + 2, count - 2, head[0] == 0xFE);
  }
  if (startsWith({0xEF, 0xBB, 0xBF})) markLength = 3;
  return EncodingOf8BitText(head + markLength, count - markLength, markLength == 3);
}

void CXMLInFile::GetRange(const char16_t*& begin, const char16_t*& end) {
  // Set before any return, so an empty file or an encoding that is not taken leaves begin null.
  begin = end = nullptr;
  m_io.Seek(m_handle, 0, 2);
  m_fileSize = m_io.Tell(m_handle);
  m_io.Seek(m_handle, 0, 0);
  int markLength = 0;
  m_encoding = DetectXMLEncoding(m_io, m_handle, m_fileSize, markLength);
  if (m_encoding == DLString::EncNone) return;
  // Detection moved the file position; the first window starts at byte 0 again, and ReadWindow
  // skips the mark.
  m_io.Seek(m_handle, 0, 0);
  m_consumed = 0;
  // A file of exactly 1,000,000 bytes is not yet the last window: Advance then reads one more, of
  // 0 bytes, which is.
  m_lastWindow = m_fileSize < kWindowBytes;
  m_text.Empty();
  // One buffer serves every window: it holds the most text there is at once, a window and the
  // end of the one before it.
  if (!m_lastWindow) m_text.Reserve(static_cast<int>(kWindowBytes) + kRefillReach);
  ReadWindow(std::min(m_fileSize, kWindowBytes), markLength, m_text);
  SetRefillMark();
  begin = m_text.GetData();
  end = GetEnd();
}

void CXMLInFile::Advance(const char16_t*& position) {
  if (m_lastWindow || position < m_refillMark) return;
  const int64_t remaining = m_fileSize - m_consumed;
  m_lastWindow = remaining < kWindowBytes;
  // The text not yet read moves to the front, and the next window follows it in the same buffer.
  m_text.DeleteLeft(static_cast<int>(position - m_text.GetData()));
  ReadWindow(std::min(remaining, kWindowBytes), 0, m_text);
  SetRefillMark();
  // The character the reader stood at is now at the front. The end and refill point taken before
  // no longer apply, so the caller must ask for both again, as XMLParser::Refill does.
  position = m_text.GetData();
}

void CXMLInFile::ReadWindow(int64_t bytes, int skip, DLString& text) {
  m_bytes.resize(static_cast<size_t>(bytes));
  const int64_t got = bytes ? static_cast<int64_t>(m_io.Read(m_bytes.data(), 1, m_bytes.size(),
                                                            m_handle))
                            : 0;
  const int64_t converted = std::max<int64_t>(got - skip, 0);
  // A character cut at the window's end is given back to the file and read with the next.
  const int64_t tail = m_lastWindow ? converted % TextEncodings::CodeUnitBytes(m_encoding)
                                    : std::min(SplitTailLength(got), converted);
  // In the last window nothing follows to complete the tail, so it is dropped: 7 bytes of UTF-16
  // with a 2-byte mark give converted 5, tail 1 and 2 units.
  if (tail > 0 && !m_lastWindow) m_io.Seek(m_handle, -static_cast<int32_t>(tail), 1);
  // Bytes given back are not counted, so they are still part of what remains for the next window.
  m_consumed += got - (m_lastWindow ? 0 : tail);
  const int units = static_cast<int>((converted - tail) / TextEncodings::CodeUnitBytes(m_encoding));
  const char* window = reinterpret_cast<const char*>(m_bytes.data() + skip);
  text.AppendMultiByte(window, units, m_encoding);
  text.RemoveCR();
}

int64_t CXMLInFile::SplitTailLength(int64_t windowBytes) const {
  const uint8_t* end = m_bytes.data() + windowBytes;
  switch (m_encoding) {
    case DLString::EncUTF8: {
      // Walk back over continuation bytes to the lead byte of the last character.
      int64_t back = 1;
      while (back <= 3 && back <= windowBytes && (end[-back] & 0xC0) == 0x80) ++back;
      if (back > windowBytes) return 0;
      // For a window ending in E2 82 the walk stops at E2 with back 2; its length 3 is more, so 2
      // bytes go back. Ending in E2 82 AC, back is 3 and none do.
      const uint8_t lead = end[-back];
      const int64_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
      return length > back ? back : 0;
    }
    case DLString::EncUTF7:
      for (int64_t back = 1; back <= 4 && back <= windowBytes; ++back)
        if (end[-back] == '+') return back;
      return 0;
    // UTF-16 units are copied as they are, so a surrogate pair may straddle the windows.
    case DLString::EncUTF16LE:
    case DLString::EncUTF16BE: return windowBytes % 2;
    case DLString::EncUTF32LE:
    case DLString::EncUTF32BE: return windowBytes % 4;
    default: return 0;
  }
}

void CXMLInFile::SetRefillMark() {
  const int length = m_text.GetLength();
  // The reach is at most half the text, so the mark lies past the first character unless the text
  // is empty, and the reader moves on between refills. A length of 1,000,000 puts it at 998,976, a
  // length of 100 at 50.
  m_refillMark = m_text.GetData() + length - std::min(length / 2, kRefillReach);
}

}  // namespace OXU
