/*
 * Turns wide names and values into text fit for a URL. UrlEncode converts to UTF-8 first and tests
 * each byte, so one wide character can become several escapes. AppendQueryString encodes names and
 * values this way but leaves the URL it is given untouched.
 */
#include "http/UrlEncoding.h"

#include <cstring>

#include "platform/kernel/utf16_path.h"

namespace http {
namespace {

// The safe, reserved and unsafe characters of URLs; with the bytes outside 0x20 to 0x7E these
// are escaped, which leaves exactly the letters and digits as they are.
constexpr char kSafe[] = "$-_.+!*'()";
constexpr char kReserved[] = "$&+,/:;=?@";
constexpr char kUnsafe[] = " \"<>#%{}|\\^~[]`";

bool StartsWith(const std::u16string& text, std::u16string_view prefix) {
  // A text shorter than the prefix is compared as far as it goes and found unequal.
  return text.compare(0, prefix.size(), prefix) == 0;
}

}  // namespace

std::string ToUtf8(const std::u16string& text) { return kernel::ToUtf8(text); }

std::u16string FromUtf8(const std::string& bytes) {
  return kernel::FromUtf8(std::string_view(bytes.data(), ::strnlen(bytes.data(), bytes.size())));
}

bool NeedsEscaping(unsigned char byte) {
  // This test must come first: strchr also finds the terminating zero, so it would match byte 0 in
  // any set.
  if (byte < 0x20 || byte > 0x7E) return true;
  const char c = static_cast<char>(byte);
  return std::strchr(kSafe, c) != nullptr || std::strchr(kReserved, c) != nullptr ||
         std::strchr(kUnsafe, c) != nullptr;
}

std::string PercentEscape(unsigned char byte) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  // The high four bits give the first digit and the low four the second: 0x2F becomes "%2F".
  return {'%', kHex[byte >> 4], kHex[byte & 0xF]};
}

std::u16string UrlEncode(const std::u16string& text) {
  std::u16string encoded;
  // U+00E9 is the bytes C3 A9 in UTF-8 and comes out as "%C3%A9".
  for (const char c : ToUtf8(text)) {
    const auto byte = static_cast<unsigned char>(c);
    if (NeedsEscaping(byte)) {
      for (const char e : PercentEscape(byte)) encoded += static_cast<char16_t>(e);
    } else {
      encoded += static_cast<char16_t>(byte);
    }
  }
  return encoded;
}

std::u16string AppendQueryString(const std::u16string& url, const HttpMap& parameters) {
  if (parameters.empty()) return url;
  std::u16string result = url;
  result += url.find(u'?') != std::u16string::npos ? u'&' : u'?';
  for (const auto& [name, value] : parameters) {
    // The closing "&" stays: "p?a=1" with b=2 becomes "p?a=1&b=2&".
    result += UrlEncode(name) + u"=" + UrlEncode(value) + u"&";
  }
  return result;
}

bool IsRelativeReference(const std::u16string& text) {
  for (const std::u16string_view prefix : {u"http", u"ftp", u"file", u"\\", u"//"}) {
    if (StartsWith(text, prefix)) return false;
  }
  // A colon at index 1 marks a drive path such as "C:/x"; a later colon, or none, still counts as
  // relative.
  return text.find(u':') != 1;
}

}  // namespace http
