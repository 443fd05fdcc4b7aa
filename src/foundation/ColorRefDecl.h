// Colours (COLORREF, 0x00BBGGRR) as XML attributes: "#rrggbb" text, or decimal "r", "g", "b".
#pragma once

#include "foundation/DLString.h"
#include "platform/wintypes.h"

namespace OXU {
class CXMLElement;
}

namespace OXU::System {

class ColorRefDecl {
 public:
  // From the attribute `name` (default "color") in hexadecimal form, else from "r", "g" and
  // "b"; throws xml_exception when none of them exists. A null element gives 0.
  static COLORREF XmlReadAttribute(const CXMLElement* element, const char16_t* name = nullptr);
  // '#' optional, then at most six hexadecimal digits read from the right in pairs (blue,
  // green, red); 0 for null text or any character that is no hexadecimal digit.
  static COLORREF ParseHexColor(const char16_t* text);
  static DLString ToHexString(COLORREF color);
};

}  // namespace OXU::System
