// A property bag over text: one `name=value` a line (the parameters of a page's object tag,
// a host script's bag file). Names compare without regard to case; the first of a name counts.
// Values are texts, converted to the type a reader asks for.
#pragma once

#include <string_view>

#include "platform/com/ole/OleInterfaces.h"

namespace com {

HRESULT CreateTextPropertyBag(std::u16string_view text, IPropertyBag** bag);

}  // namespace com
