// Colours of banner settings and of the banner rich text's font tag.
#pragma once

#include "foundation/DLString.h"
#include "geometry/DLColor.h"

namespace OXU {

// "r,g,b" with decimal or 0x-hexadecimal fields; an empty or missing field is 0 and only the low
// byte of each number counts.
DLColor ParseBannerColorFields(const DLString& text);

// "#RRGGBB", the names red, green and blue (any case), or the fields form; black otherwise.
DLColor ParseBannerColor(const DLString& text);

// A decimal integer, or hexadecimal after "0x"/"0X"; 0 for anything else.
int ParseBannerInteger(const DLString& text);

}  // namespace OXU
