/*
 * Turns colour text from settings into a DLColor, trying the "#" form first, then three fixed
 * names, then comma-separated numbers, so text that fits no earlier form ends up in the field
 * parser.
 */
#include "render/BannerColor.h"

namespace OXU {

int ParseBannerInteger(const DLString& text) {
  DLString trimmed(text);
  trimmed.Trim();
  return trimmed.ToInt();
}

DLColor ParseBannerColorFields(const DLString& text) {
  uint8_t channels[3] = {0, 0, 0};
  for (int i = 0; i < 3; ++i) {
    DLString field;
    // A field that GetToken doesn't deliver leaves its channel at 0. The mask wraps larger
    // numbers: 300 becomes 44.
    if (text.GetToken(field, i, u',', 0, false)) channels[i] = static_cast<uint8_t>(ParseBannerInteger(field) & 0xFF);
  }
  return DLColor(channels[0], channels[1], channels[2]);
}

namespace {

int HexDigit(char16_t c) {
  if (c >= u'0' && c <= u'9') return c - u'0';
  if (c >= u'a' && c <= u'f') return c - u'a' + 10;
  if (c >= u'A' && c <= u'F') return c - u'A' + 10;
  return 0;
}

uint8_t HexPair(const DLString& text, int at) {
  return static_cast<uint8_t>(HexDigit(text.GetAt(at)) * 16 + HexDigit(text.GetAt(at + 1)));
}

}  // namespace

DLColor ParseBannerColor(const DLString& text) {
  // Seven characters cover all three pairs, so HexPair stays inside the text; "#FF8000" gives 255,
  // 128, 0.
  if (text.GetLength() >= 7 && text.GetAt(0) == u'#')
    return DLColor(HexPair(text, 1), HexPair(text, 3), HexPair(text, 5));
  if (text.EqualsNoCase(u"red")) return DLColor(255, 0, 0);
  if (text.EqualsNoCase(u"green")) return DLColor(0, 255, 0);
  if (text.EqualsNoCase(u"blue")) return DLColor(0, 0, 255);
  return ParseBannerColorFields(text);
}

}  // namespace OXU
