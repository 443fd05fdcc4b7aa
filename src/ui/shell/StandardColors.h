// The sixteen colours the colour popup offers, row by row as its palette picture shows them;
// their names are also what assistive tools read for them.
#pragma once

#include <array>
#include <optional>

#include "platform/win/WinTypes.h"

namespace OXU {

struct StandardColor {
  const char16_t* name;
  COLORREF color;
};

inline constexpr std::array<StandardColor, 16> kStandardColors{{
    {u"white", 0xFFFFFF},   {u"yellow", 0x00FFFF}, {u"magenta", 0xFF00FF}, {u"red", 0x0000FF},
    {u"cyan", 0xFFFF00},    {u"green", 0x00FF00},  {u"blue", 0xFF0000},    {u"darkGrey", 0x808080},
    {u"grey", 0xC0C0C0},    {u"olive", 0x008080},  {u"purple", 0x800080},  {u"maroon", 0x000080},
    {u"teal", 0x808000},    {u"pine", 0x008000},   {u"darkBlue", 0x800000}, {u"black", 0x000000},
}};

// The name of the first standard colour equal to `color`.
inline const char16_t* StandardColorName(COLORREF color) {
  for (const StandardColor& entry : kStandardColors)
    if (entry.color == color) return entry.name;
  return nullptr;
}

}  // namespace OXU
