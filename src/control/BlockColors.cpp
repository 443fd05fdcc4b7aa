#include "control/BlockColors.h"

namespace OXU {

namespace {

struct NamedColor {
  const char16_t* name;
  uint32_t colorRef;  // 0x00BBGGRR
};

constexpr NamedColor kBlockColors[] = {
    {u"white", 0xFFFFFF},   {u"grey", 0xC0C0C0},   {u"yellow", 0x00FFFF}, {u"olive", 0x008080},
    {u"magenta", 0xFF00FF}, {u"purple", 0x800080}, {u"red", 0x0000FF},    {u"maroon", 0x000080},
    {u"cyan", 0xFFFF00},    {u"teal", 0x808000},   {u"green", 0x00FF00},  {u"pine", 0x008000},
    {u"blue", 0xFF0000},    {u"darkBlue", 0x800000}, {u"darkGrey", 0x808080}, {u"black", 0x000000},
};

constexpr DLColor kFallback(255, 0, 0);

int HexDigit(char16_t c) {
  if (c >= u'0' && c <= u'9') return c - u'0';
  if (c >= u'a' && c <= u'f') return c - u'a' + 10;
  if (c >= u'A' && c <= u'F') return c - u'A' + 10;
  return -1;
}

}  // namespace

DLColor ParseBlockColor(const DLString& text) {
  for (const NamedColor& named : kBlockColors) {
    if (text.EqualsNoCase(named.name)) return DLColor::FromColorRef(named.colorRef);
  }
  const int length = text.GetLength();
  if (length < 6) return kFallback;
  uint32_t rgb = 0;
  for (int i = length - 6; i < length; ++i) {
    const int digit = HexDigit(text.GetAt(i));
    if (digit < 0) return kFallback;
    rgb = rgb << 4 | static_cast<uint32_t>(digit);
  }
  return DLColor(static_cast<uint8_t>(rgb >> 16), static_cast<uint8_t>(rgb >> 8), static_cast<uint8_t>(rgb));
}

}  // namespace OXU
