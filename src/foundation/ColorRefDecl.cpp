/*
 * Converts colours between COLORREF values and XML attribute text. Reading prefers one hexadecimal
 * attribute and falls back on separate decimal components; ToHexString writes a form that
 * ParseHexColor reads back unchanged.
 */
#include "foundation/ColorRefDecl.h"

#include "foundation/LegacyXml.h"
#include "foundation/XMLElement.h"
#include "platform/crt16/crt16.h"

namespace OXU::System {

namespace {

int HexValue(char16_t c) {
  if (c >= u'0' && c <= u'9') return c - u'0';
  if (c >= u'a' && c <= u'f') return c - u'a' + 10;
  if (c >= u'A' && c <= u'F') return c - u'A' + 10;
  return -1;
}

}  // namespace

COLORREF ColorRefDecl::XmlReadAttribute(const CXMLElement* element, const char16_t* name) {
  if (!element) return 0;
  const char16_t* attribute = name ? name : u"color";
  // A hexadecimal attribute that exists settles the result: if malformed it gives 0, and "r", "g"
  // and "b" are not consulted.
  if (const CXMLAttribute* hex = element->FindAttribute(attribute))
    return ParseHexColor(hex->GetValue().GetData());
  const CXMLAttribute* red = element->FindAttribute(u"r");
  const CXMLAttribute* green = element->FindAttribute(u"g");
  const CXMLAttribute* blue = element->FindAttribute(u"b");
  // One component is enough; those absent count as 0.
  if (!red && !green && !blue)
    Legacy::Xml::ThrowMissingAttribute("OXU::System::ColorRefDecl::XmlReadAttribute",
                                       element->GetName().GetData(), attribute);
  auto component = [](const CXMLAttribute* a) {
    // Only the low eight bits are kept, so "300" gives 44.
    return static_cast<BYTE>(a ? _wtoi(a->GetValue().GetData()) : 0);
  };
  return RGB(component(red), component(green), component(blue));
}

COLORREF ColorRefDecl::ParseHexColor(const char16_t* text) {
  if (!text) return 0;
  if (*text == u'#') ++text;
  int digits[6];
  int count = 0;
  for (const char16_t* p = text; *p; ++p) {
    // Digits past the sixth are still checked but not stored: "#12345678" reads as "#123456".
    const int value = HexValue(*p);
    if (value < 0) return 0;
    if (count < 6) digits[count++] = value;
  }
  // Pairs from the right: blue, green, red; a single digit left over at the left is a pair.
  int components[3] = {0, 0, 0};  // blue, green, red
  // "#12345" gives blue 0x45, green 0x23 and red 0x01; "#abc" gives blue 0xbc, green 0x0a and red
  // 0.
  for (int pair = 0, end = count; pair < 3 && end > 0; ++pair, end -= 2) {
    components[pair] = end >= 2 ? digits[end - 2] * 16 + digits[end - 1] : digits[end - 1];
  }
  return RGB(static_cast<BYTE>(components[2]), static_cast<BYTE>(components[1]),
             static_cast<BYTE>(components[0]));
}

DLString ColorRefDecl::ToHexString(COLORREF color) {
  DLString text;
  text.Format(u"#%02x%02x%02x", GetRValue(color), GetGValue(color), GetBValue(color));
  return text;
}

}  // namespace OXU::System
