// Numbers as the print and measurement dialogs show them: a fixed count of decimals.
#pragma once

#include "foundation/DLString.h"

namespace OXU {

// `value` with `decimals` digits after the point (0 to 17); with `trim`, trailing zeros of the
// fraction go, and the point with them when nothing is left after it.
DLString FormatFixedPoint(double value, int decimals, bool trim);

}  // namespace OXU
