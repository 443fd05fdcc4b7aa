#include "control/BlockColors.h"

#include "platform/crt16/wide_ctype.h"
#include "platform/crt16/wide_numbers.h"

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

}  // namespace

DLColor ParseBlockColor(const DLString& text) {
  for (const NamedColor& named : kBlockColors) {
    if (text.EqualsNoCase(named.name)) return DLColor::FromColorRef(named.colorRef);
  }
  const int length = text.GetLength();
  if (length < 6) return kFallback;
  const char16_t* digits = text.GetData() + length - 6;
  for (int i = 0; i < 6; ++i) {
    if (!iswxdigit(digits[i])) return kFallback;
  }
  const auto rgb = static_cast<uint32_t>(wcstol(digits, nullptr, 16));
  return DLColor(static_cast<uint8_t>(rgb >> 16), static_cast<uint8_t>(rgb >> 8), static_cast<uint8_t>(rgb));
}

}  // namespace OXU
