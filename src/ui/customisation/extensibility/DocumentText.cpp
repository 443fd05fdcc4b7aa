/*
 * Loads a document file into UTF-16 text and, as a separate step, scans text for reasons not to
 * parse it. Reading checks the size, looks for a byte-order mark, then for a declared encoding,
 * and otherwise decodes as UTF-8. The scan is a light pass over the markup that tracks only
 * comments, CDATA, tags and depth, not whether the document is well formed. Neither function calls
 * the other, so a caller that wants both must run both.
 */
#include "ui/customisation/extensibility/DocumentText.h"

#include <sys/stat.h>

#include <cstdio>
#include <memory>
#include <vector>

#include "platform/kernel/utf16_path.h"

namespace OXU::Extensibility {

namespace {

// Only the text is folded to upper case, so the word must be given in capitals. The index must not
// exceed the text size, or the unsigned subtraction wraps.
bool StartsWithNoCase(const std::u16string& text, size_t at, std::u16string_view word) {
  if (text.size() - at < word.size()) return false;
  for (size_t i = 0; i < word.size(); ++i) {
    char16_t c = text[at + i];
    if (c >= u'a' && c <= u'z') c = static_cast<char16_t>(c - 32);
    if (c != word[i]) return false;
  }
  return true;
}

bool IsNameStart(char16_t c) { return c != u'/' && c != u'!' && c != u'?' && c > u' '; }

// Strict UTF-8 to UTF-16: overlong forms, surrogates and code points past U+10FFFF are errors.
bool DecodeUtf8(const unsigned char* p, size_t n, std::u16string& out, size_t& badAt) {
  // One reservation is enough: no UTF-8 sequence yields more UTF-16 units than it has bytes.
  out.reserve(n);
  for (size_t i = 0; i < n;) {
    const unsigned char b = p[i];
    uint32_t cp = 0;
    size_t len = 0;
    if (b < 0x80) {
      cp = b;
      len = 1;
    } else if ((b & 0xE0) == 0xC0) {
      cp = b & 0x1F;
      len = 2;
    } else if ((b & 0xF0) == 0xE0) {
      cp = b & 0x0F;
      len = 3;
    } else if ((b & 0xF8) == 0xF0) {
      cp = b & 0x07;
      len = 4;
    } else {
      badAt = i;
      return false;
    }
    // Must precede the loop below, which reads the continuation bytes without a bounds check of
    // its own.
    if (i + len > n) {
      badAt = i;
      return false;
    }
    for (size_t k = 1; k < len; ++k) {
      if ((p[i + k] & 0xC0) != 0x80) {
        badAt = i;
        return false;
      }
      // Each continuation byte adds six bits. E2 82 AC starts as 0x2, becomes 0x82 and ends as
      // 0x20AC.
      cp = (cp << 6) | (p[i + k] & 0x3F);
    }
    // Indexed by sequence length, the smallest code point that needs that many bytes. C0 80
    // decodes to 0 in two bytes, below 0x80, and is rejected as overlong.
    static constexpr uint32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
    if (cp < kSmallest[len] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
      badAt = i;
      return false;
    }
    if (cp >= 0x10000) {
      // Splits into a surrogate pair: 0x1F600 less 0x10000 is 0xF600, which gives D83D and DE00.
      cp -= 0x10000;
      out += static_cast<char16_t>(0xD800 + (cp >> 10));
      out += static_cast<char16_t>(0xDC00 + (cp & 0x3FF));
    } else {
      out += static_cast<char16_t>(cp);
    }
    i += len;
  }
  return true;
}

// The encoding named by the XML declaration at the start of ASCII-compatible bytes.
std::string DeclaredEncoding(const unsigned char* p, size_t n) {
  const std::string head(reinterpret_cast<const char*>(p), std::min<size_t>(n, 200));
  if (head.rfind("<?xml", 0) != 0) return {};
  const size_t end = head.find("?>");
  const size_t at = head.find("encoding");
  // The word counts only inside the declaration; a match after "?>" belongs to the document
  // itself.
  if (at == std::string::npos || (end != std::string::npos && at > end)) return {};
  const size_t quote = head.find_first_of("\"'", at);
  if (quote == std::string::npos) return {};
  // Looks for the same quote character that opened the value, as either kind may be used.
  const size_t close = head.find(head[quote], quote + 1);
  if (close == std::string::npos) return {};
  std::string name = head.substr(quote + 1, close - quote - 1);
  for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return name;
}

// Copies byte by byte without decoding, which suits the plain digits passed to it here.
std::u16string Widen(const std::string& text) { return std::u16string(text.begin(), text.end()); }

}  // namespace

std::optional<std::u16string> RefuseDocumentText(const std::u16string& text) {
  if (text.size() > kMaxDocumentBytes)
    return u"the document is larger than " + Widen(std::to_string(kMaxDocumentBytes)) +
           u" characters";
  int depth = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] != u'<') continue;
    if (StartsWithNoCase(text, i, u"<!--")) {
      // The search starts past the opening mark so that its own dashes can't close the comment. In
      // "<!--a-->" the end is found at 5 and i becomes 7, the '>', which the loop then steps over.
      const size_t end = text.find(u"-->", i + 4);
      if (end == std::u16string::npos) break;
      i = end + 2;
    } else if (StartsWithNoCase(text, i, u"<![CDATA[")) {
      const size_t end = text.find(u"]]>", i + 9);
      if (end == std::u16string::npos) break;
      i = end + 2;
    } else if (StartsWithNoCase(text, i, u"<!DOCTYPE") || StartsWithNoCase(text, i, u"<!ENTITY")) {
      return std::u16string(u"document type declarations and entities are not accepted");
    } else if (i + 1 < text.size() && text[i + 1] == u'/') {
      --depth;
    } else if (i + 1 < text.size() && IsNameStart(text[i + 1])) {
      // The tag runs to the first '>' outside quotes; "/>" closes it at once.
      char16_t quote = 0;
      // Quotes have to be tracked because an attribute value may contain '>', as in a="1>2".
      size_t j = i + 1;
      for (; j < text.size(); ++j) {
        if (quote) {
          if (text[j] == quote) quote = 0;
        } else if (text[j] == u'"' || text[j] == u'\'') {
          quote = text[j];
        } else if (text[j] == u'>') {
          break;
        }
      }
      if (j >= text.size()) break;
      // A tag ending in "/>" adds no depth, since no closing tag will follow to take it off. With
      // 256 elements open, one more opening tag is refused.
      if (text[j - 1] != u'/' && ++depth > kMaxDocumentDepth)
        return u"elements are nested deeper than " + Widen(std::to_string(kMaxDocumentDepth)) +
               u" levels";
      i = j;
    }
  }
  return std::nullopt;
}

DocumentFileText ReadDocumentFile(const char16_t* path) {
  DocumentFileText result;
  const std::string name = kernel::NativePath(path);
  struct stat info {};
  if (stat(name.c_str(), &info) != 0) {
    result.reason = u"no such file";
    return result;
  }
  // Checked apart because opening a folder for reading can succeed on POSIX systems.
  if (S_ISDIR(info.st_mode)) {
    result.reason = u"a folder, not a file";
    return result;
  }
  if (static_cast<uint64_t>(info.st_size) > kMaxDocumentBytes) {
    result.reason = u"larger than " + Widen(std::to_string(kMaxDocumentBytes)) + u" bytes";
    return result;
  }
  std::unique_ptr<FILE, int (*)(FILE*)> file(std::fopen(name.c_str(), "rb"), std::fclose);
  if (!file) {
    result.reason = u"it cannot be opened";
    return result;
  }
  // The extra byte lets the check below notice a file of exactly the maximum size that grew after
  // stat, and keeps the buffer from being empty for a file of size 0.
  std::vector<unsigned char> bytes(static_cast<size_t>(info.st_size) + 1);
  const size_t n = std::fread(bytes.data(), 1, bytes.size(), file.get());
  if (n > kMaxDocumentBytes) {
    result.reason = u"larger than " + Widen(std::to_string(kMaxDocumentBytes)) + u" bytes";
    return result;
  }
  if (n == 0) {
    result.reason = u"the file is empty";
    return result;
  }
  const unsigned char* p = bytes.data();
  // The mark settles the encoding and the byte order, so any declared encoding is not looked at.
  // Bytes 41 00 after FF FE give 0x0041.
  if (n >= 2 && ((p[0] == 0xFF && p[1] == 0xFE) || (p[0] == 0xFE && p[1] == 0xFF))) {
    const bool little = p[0] == 0xFF;
    for (size_t i = 2; i + 1 < n; i += 2)
      result.text += static_cast<char16_t>(little ? p[i] | (p[i + 1] << 8) : (p[i] << 8) | p[i + 1]);
    result.decoded = true;
    return result;
  }
  size_t start = 0;
  // The mark is skipped first because DeclaredEncoding expects "<?xml" at the very first byte.
  if (n >= 3 && p[0] == 0xEF && p[1] == 0xBB && p[2] == 0xBF) start = 3;
  const std::string declared = DeclaredEncoding(p + start, n - start);
  // Returns with decoded false and an empty reason, which is how the caller tells this case from a
  // refusal.
  if (!declared.empty() && declared != "utf-8" && declared != "utf8") return result;
  size_t badAt = 0;
  if (!DecodeUtf8(p + start, n - start, result.text, badAt)) {
    // Decoding stops midway on an error and leaves a partial text behind, so it is dropped. Adding
    // start makes the reported offset count from the beginning of the file, mark included.
    result.text.clear();
    result.reason = u"not valid UTF-8 at byte " + Widen(std::to_string(start + badAt));
    return result;
  }
  result.decoded = true;
  return result;
}

}  // namespace OXU::Extensibility
