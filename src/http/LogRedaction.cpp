/*
 * Decides by the name alone what is secret and replaces the value.
 */
#include "http/LogRedaction.h"

#include "http/WideText.h"

namespace http {

bool IsSecretName(const std::u16string& name) {
  const std::u16string lower = ToLower(name);
  // A match anywhere in the name counts: Set-Cookie is secret, and so is compass, because of pass.
  for (const char16_t* secret : {u"pass", u"pwd", u"cookie", u"session", u"auth", u"token", u"secret", u"ticket"}) {
    if (lower.find(secret) != std::u16string::npos) return true;
  }
  return false;
}

std::u16string LoggableValue(const std::u16string& name, const std::u16string& value) {
  return IsSecretName(name) ? u"***" : value;
}

std::u16string MaskSecretHeaders(const std::u16string& raw) {
  std::u16string masked;
  size_t start = 0;
  while (start < raw.size()) {
    size_t end = raw.find(u'\n', start);
    // The line keeps its line feed, so an unmasked one is copied unchanged.
    end = end == std::u16string::npos ? raw.size() : end + 1;
    const std::u16string line = raw.substr(start, end - start);
    const size_t colon = line.find(u':');
    if (colon != std::u16string::npos && IsSecretName(line.substr(0, colon))) {
      // A masked line ends in CR LF even if it had no line break.
      masked += line.substr(0, colon) + u": ***\r\n";
    } else {
      masked += line;
    }
    start = end;
  }
  return masked;
}

}  // namespace http
