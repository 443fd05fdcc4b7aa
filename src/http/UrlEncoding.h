// The text functions of requests: wide text to UTF-8 and back, the percent-encoding of
// parameter names and values, the query string of GET and HEAD requests, and the test that
// tells a server-relative reference from a URL or an absolute file path.
#pragma once

#include <string>

#include "http/HttpMap.h"

namespace http {

std::string ToUtf8(const std::u16string& text);
// The bytes up to the first zero byte, as UTF-8.
std::u16string FromUtf8(const std::string& bytes);
// Every byte but the ASCII letters and digits needs escaping.
bool NeedsEscaping(unsigned char byte);
// "%" and two upper-case hexadecimal digits.
std::string PercentEscape(unsigned char byte);
std::u16string UrlEncode(const std::u16string& text);
// The URL, then "?" (or "&" when it has a query) and "name=value&" for every parameter in map
// order; the URL unchanged when there are none.
std::u16string AppendQueryString(const std::u16string& url, const HttpMap& parameters);
// False for URLs ("http", "ftp", "file"), network paths ("\", "//") and drive paths ("C:").
bool IsRelativeReference(const std::u16string& text);

}  // namespace http
