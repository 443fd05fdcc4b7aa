// The value encodings of markup XML: reals, booleans, colours, GUIDs, base64 doubles and the
// keywords of the property enumerations. Writers always use "." and "|"; readers accept what
// older files hold (a comma as decimal separator, commas between fields before version 2.1).
#pragma once

#include <cstdint>

#include "foundation/DLString.h"
#include "geometry/DLColor.h"
#include "markup/model/RedlineElementProperties.h"
#include "platform/wintypes.h"

namespace OXU {
class CXMLElement;
}

namespace OXU::RedlineXml {

// Fixed-point text with as many decimals as the value's size needs, trailing zeros dropped,
// "." as separator: 1.5, 2, 0, 0.0001; more decimals where fewer would read back as another
// float: 467.32562.
DLString RealText(float value);
// "true" for texts that begin with "true", "TRUE" or "True"; anything else is false.
inline bool ReadBool(const DLString& text) { return text.ToBool(); }
inline const char16_t* BoolText(bool value) { return value ? u"true" : u"false"; }

// "255|0|0".
DLString ColorText(const DLColor& color);
// Fields split at the separator, each trimmed, read as an integer and cut to a byte; a
// missing field reads as 0.
DLColor ReadColor(const DLString& text, char16_t separator);

// The 32 upper-case hexadecimal digits of the GUID's bytes in memory order.
DLString GuidText(const GUID& guid);
// The last 32 characters of the text as 16 hexadecimal bytes; false for a text shorter than
// 32 characters (out unchanged).
bool ReadGuid(const DLString& text, GUID& out);

// Standard base64 of the double's eight little-endian bytes (12 characters).
DLString Base64DoubleText(double value);
// Decodes the text by its encoding: "base64", else the older binary-to-text form. Bytes the
// text does not supply read as zero.
double ReadEncodedDouble(const DLString& text, const DLString& encoding);

// What the element factory reads of a markup's element before it makes the markup: "guid",
// "time" and "creationtime". The GUID is a new one when `renewGuid` is on or the text is
// shorter than 32 characters; a missing or empty creation time is the time.
struct Identity {
  GUID guid{};
  int32_t time = 0;
  int32_t creationTime = 0;
};
Identity ReadIdentity(const CXMLElement& element, bool renewGuid);

// Keywords of the enumerations. Writers give the word of the value or the kind's default word
// for a value outside the table; readers compare without regard to case and give the default
// value for an unknown word.
const char16_t* LineStyleText(RedlineLineStyle value);
RedlineLineStyle ReadLineStyle(const DLString& text);
const char16_t* DrawStyleText(RedlineDrawStyle value);
RedlineDrawStyle ReadDrawStyle(const DLString& text);
const char16_t* OpaqueText(RedlineOpaqueMode value);
// Also "false"/"0" and "true"/"1".
RedlineOpaqueMode ReadOpaque(const DLString& text);
const char16_t* ArrowTypeText(RedlineArrowType value);
RedlineArrowType ReadArrowType(const DLString& text);
const char16_t* SignatureTypeText(RedlineSignatureType value);
RedlineSignatureType ReadSignatureType(const DLString& text);

}  // namespace OXU::RedlineXml
