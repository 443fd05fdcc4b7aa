/*
 * Reads typed and host-given texts into numbers, size lists and colours, and writes numbers back
 * as text. The functions keep no state between calls; a text that cannot be read gives an empty
 * optional or is left out of the list. The size list is cut at its bars, and each piece goes
 * through the same reader as a typed number.
 */
#include "ui/markup/CMrkPropsCtrlValues.h"

#include <charconv>
#include <cstdio>
#include <string>

#include "foundation/ColorRefDecl.h"
#include "foundation/NamedColors.h"

namespace OXU {
namespace {

bool IsSpace(char16_t c) { return c == u' ' || c == u'\t'; }

bool IsHexDigit(char16_t c) { return (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F'); }

}  // namespace

std::optional<double> ParseTypedNumber(const DLString& text) {
  if (text.GetLength() > kMaxTypedNumber) return std::nullopt;
  const std::u16string_view all(text.GetData(), static_cast<size_t>(text.GetLength()));
  size_t begin = 0, end = all.size();
  while (begin < end && IsSpace(all[begin])) ++begin;
  while (end > begin && IsSpace(all[end - 1])) --end;
  std::string plain;
  bool mark = false, digit = false;
  for (size_t i = begin; i < end; ++i) {
    const char16_t c = all[i];
    if (c >= u'0' && c <= u'9') {
      digit = true;
      plain += static_cast<char>(c);
    } else if ((c == u'.' || c == u',') && !mark) {
      mark = true;
      plain += '.';
    } else if ((c == u'-' || c == u'+') && i == begin) {
      // from_chars takes a leading minus but no plus, so the plus is dropped: "+1,5" is read as
      // "1.5".
      if (c == u'-') plain += '-';
    } else {
      return std::nullopt;
    }
  }
  if (!digit) return std::nullopt;
  double value = 0;
  const auto [stop, error] = std::from_chars(plain.data(), plain.data() + plain.size(), value);
  if (error != std::errc() || stop != plain.data() + plain.size()) return std::nullopt;
  return value;
}

DLString FormatBarNumber(double value, int decimals, bool trim) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.*f", decimals, value);
  std::string out(buffer);
  // Without the test for a point, a whole number would lose its own zeros and 100 would become 1.
  // With it, 2.50 becomes 2.5 and 3.00 becomes 3.
  if (trim && out.find('.') != std::string::npos) {
    while (out.back() == '0') out.pop_back();
    if (out.back() == '.') out.pop_back();
  }
  return DLString(out.c_str());
}

std::vector<double> ParseTextHeights(const DLString& text) {
  std::vector<double> heights;
  const std::u16string_view all(text.GetData() != nullptr ? text.GetData() : u"", static_cast<size_t>(text.GetLength()));
  size_t start = 0;
  // start may equal the length, so the empty piece after a closing bar is still visited and reads
  // as nothing. Refused pieces count towards the limit too.
  for (int piece = 0; piece < kMaxTextHeights && start <= all.size(); ++piece) {
    size_t stop = all.find(u'|', start);
    if (stop == std::u16string_view::npos) stop = all.size();
    const std::u16string part(all.substr(start, stop - start));
    const std::optional<double> value = ParseTypedNumber(DLString(part.c_str()));
    if (value && *value > 0 && *value < 10.001) heights.push_back(*value);
    start = stop + 1;
  }
  return heights;
}

std::optional<COLORREF> ParseColorParameter(const DLString& text) {
  if (text.GetLength() == 0) return std::nullopt;
  // Names are tried before the length test below, since a name may be shorter than six characters.
  for (const NamedColor& named : NamedColors())
    if (text.EqualsNoCase(named.name)) return named.color;
  if (text.GetLength() < 6) return std::nullopt;
  const DLString last = text.Right(6);
  for (int i = 0; i < 6; ++i)
    if (!IsHexDigit(last.GetAt(i))) return std::nullopt;
  return System::ColorRefDecl::ParseHexColor(last.GetData());
}

}  // namespace OXU
