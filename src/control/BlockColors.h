// The colours a host names for blocks: sixteen names in any letter case, or a text whose last six
// characters are hexadecimal RRGGBB ("#00FF00"); anything else is red.
#pragma once

#include "foundation/DLString.h"
#include "geometry/DLColor.h"

namespace OXU {

DLColor ParseBlockColor(const DLString& text);

}  // namespace OXU
