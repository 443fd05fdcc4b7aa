// Where the search results window was: its normal rectangle and whether it was maximized, as the
// settings keep it: "top left bottom right maximized", five integers separated by blanks.
#pragma once

#include "foundation/DLString.h"
#include "platform/win/WinTypes.h"

namespace OXU {

struct ResultsPlacement {
  RECT normal{};
  bool maximized = false;

  // False for a text that does not start with an integer; missing numbers at the end read 0.
  static bool Parse(const DLString& text, ResultsPlacement& placement);
  DLString Format() const;
};

}  // namespace OXU
