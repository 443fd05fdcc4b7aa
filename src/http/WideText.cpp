/*
 * Trims and lower-cases texts one UTF-16 unit at a time, so lower-casing keeps the length.
 */
#include "http/WideText.h"

#include "platform/crt16/wide_ctype.h"

namespace http {

std::u16string TrimWhiteSpace(const std::u16string& text) {
  size_t start = 0;
  size_t end = text.size();
  while (end > start && iswspace(text[end - 1])) --end;
  while (start < end && iswspace(text[start])) ++start;
  // In an all-blank text the first loop brings end down to 0, the second does not run, and the
  // result is empty.
  return text.substr(start, end - start);
}

std::u16string ToLower(const std::u16string& text) {
  std::u16string lower;
  for (const char16_t c : text) lower += towlower(c);
  return lower;
}

}  // namespace http
