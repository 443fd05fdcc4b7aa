// The sixteen named colours of the user interface's palette and of colour names in markup.
#pragma once

#include <array>

#include "foundation/DLString.h"
#include "platform/wintypes.h"

namespace OXU {

struct NamedColor {
  DLString name;
  COLORREF color;  // 0x00BBGGRR
};

// The table in its fixed order, from "white" to "black"; built on first use.
const std::array<NamedColor, 16>& NamedColors();

}  // namespace OXU
