/*
 * Converts markup property values to text and back: floats, colours, GUIDs, doubles and
 * enumeration keywords. The functions keep no state between calls and can be used in any order.
 * Keywords go through one pair of templates over word tables: writing indexes the table, reading
 * searches it. Input that can't be used mostly turns into a default; ReadGuid reports failure
 * instead, and ReadIdentity answers that with a fresh GUID.
 */
#include "markup/model/RedlineXmlValues.h"

#include <charconv>
#include <cmath>
#include <cstring>
#include <iterator>

#include "foundation/Guid.h"
#include "foundation/HexBytes.h"
#include "foundation/XMLElement.h"
#include "platform/kernel/guid.h"

namespace OXU::RedlineXml {

namespace {

// The fallback is an index that is not checked itself, so it must lie inside the table.
template <class Enum, size_t N>
const char16_t* WordOf(const char16_t* const (&words)[N], Enum value, int fallback) {
  const int index = static_cast<int>(value);
  return words[index >= 0 && index < static_cast<int>(N) ? index : fallback];
}

template <class Enum, size_t N>
Enum ValueOf(const char16_t* const (&words)[N], const DLString& text, Enum fallback) {
  for (size_t i = 0; i < N; ++i) {
    if (text.EqualsNoCase(words[i])) return static_cast<Enum>(i);
  }
  return fallback;
}

// In these tables a word's position is its enumerator's number. Inserting or reordering words
// without the enumeration would make existing files read as other values.
constexpr const char16_t* kLineStyles[] = {u"solid", u"dot", u"dash", u"dashdot"};
constexpr const char16_t* kDrawStyles[] = {u"hollow", u"solid", u"highlight", u"hide"};
constexpr const char16_t* kOpaqueModes[] = {u"transparent", u"hide", u"secondarycolor"};
constexpr const char16_t* kArrowTypes[] = {u"normal", u"barbed", u"line", u"slash", u"diamond", u"circle"};
constexpr const char16_t* kSignatureTypes[] = {u"sign", u"initial", u"name", u"date", u"seal", u"title"};

}  // namespace

DLString RealText(float value) {
  DLString text(static_cast<double>(value), true);
  // NaN never equals itself, so the loop below would not end on it.
  if (!std::isfinite(value)) return text;
  // Readers take the text back to a float: the usual few decimals can land on a neighbouring
  // float, which draws a cloud's bumps or a text's glyphs a little elsewhere when the file is
  // opened again. Decimals are added until the text reads back as the very value written.
  const int point = text.Find(u".");
  // Starts with one decimal more than the text has: "1.25" has length 4 and its point at 1, so 3.
  // A text that already reads back exactly skips the loop.
  for (int decimals = point < 0 ? 1 : text.GetLength() - point; static_cast<float>(text.ToDouble()) != value;
       ++decimals) {
    char digits[96];
    const std::to_chars_result written =
        std::to_chars(digits, digits + sizeof digits, value, std::chars_format::fixed, decimals);
    // When the digits no longer fit the buffer, the last text found is kept.
    if (written.ec != std::errc()) break;
    // There is at least one decimal, so stripping zeros stops at the point and leaves the integer
    // part whole: "100.0" becomes "100".
    const char* end = written.ptr;
    while (end[-1] == '0') --end;
    if (end[-1] == '.') --end;
    text = DLString(digits, static_cast<int>(end - digits));
  }
  return text;
}

DLString ColorText(const DLColor& color) {
  DLString text;
  text += static_cast<int>(color.red);
  text += u"|";
  text += static_cast<int>(color.green);
  text += u"|";
  text += static_cast<int>(color.blue);
  return text;
}

DLColor ReadColor(const DLString& text, char16_t separator) {
  uint8_t channels[3] = {0, 0, 0};
  for (int i = 0; i < 3; ++i) {
    DLString field;
    // The cast keeps the low eight bits: "255|300" split at "|" gives 255, 44 and 0.
    if (text.GetToken(field, i, separator, 0, false)) channels[i] = static_cast<uint8_t>(field.ToInt());
  }
  return DLColor(channels[0], channels[1], channels[2]);
}

DLString GuidText(const GUID& guid) { return System::GuidToHexString(guid); }

bool ReadGuid(const DLString& text, GUID& out) {
  const int length = text.GetLength();
  if (length < 32) return false;
  char digits[33] = {};
  for (int i = 0; i < 32; ++i) {
    // Counting from the end skips any prefix: a text of 40 characters is read from index 8.
    const char16_t c = text.GetAt(length - 32 + i);
    // A plain cast could fold a character outside ASCII into a valid digit; it reads as 0 instead.
    digits[i] = c < 0x80 ? static_cast<char>(c) : '0';
  }
  uint8_t bytes[16];
  System::HexToBytes16(digits, bytes);
  std::memcpy(&out, bytes, sizeof bytes);
  return true;
}

DLString Base64DoubleText(double value) {
  unsigned char bytes[8];
  std::memcpy(bytes, &value, sizeof bytes);  // the build is little-endian x86-64
  DLString text;
  text.EncodeBase64(bytes, sizeof bytes);
  return text;
}

double ReadEncodedDouble(const DLString& text, const DLString& encoding) {
  unsigned char bytes[8] = {};
  if (encoding.EqualsNoCase(u"base64")) {
    text.DecodeBase64(bytes, sizeof bytes);
  } else {
    text.DecodeLegacyBinary(bytes, sizeof bytes);
  }
  double value;
  std::memcpy(&value, bytes, sizeof value);
  return value;
}

Identity ReadIdentity(const CXMLElement& element, bool renewGuid) {
  Identity identity;
  // With renewGuid on, the attribute is not even read. ReadGuid leaves the GUID untouched when it
  // fails, so a new one is made in both cases.
  if (renewGuid || !ReadGuid(element.GetAttributeValue(u"guid"), identity.guid)) CoCreateGuid(&identity.guid);
  identity.time = element.GetAttributeValue(u"time").ToInt();
  const DLString& created = element.GetAttributeValue(u"creationtime");
  // Only an empty text falls back to the time; a written "0" stays 0.
  identity.creationTime = created.GetLength() != 0 ? created.ToInt() : identity.time;
  return identity;
}

const char16_t* LineStyleText(RedlineLineStyle value) { return WordOf(kLineStyles, value, 0); }
RedlineLineStyle ReadLineStyle(const DLString& text) { return ValueOf(kLineStyles, text, kLineSolid); }
// The other kinds fall back to entry 0; draw styles use kDrawSolid, the value ReadDrawStyle gives
// for an unknown word.
const char16_t* DrawStyleText(RedlineDrawStyle value) { return WordOf(kDrawStyles, value, kDrawSolid); }
RedlineDrawStyle ReadDrawStyle(const DLString& text) { return ValueOf(kDrawStyles, text, kDrawSolid); }
const char16_t* OpaqueText(RedlineOpaqueMode value) { return WordOf(kOpaqueModes, value, 0); }

RedlineOpaqueMode ReadOpaque(const DLString& text) {
  // These boolean spellings are not in the table, so they must be caught before the search: "true"
  // means the same as "hide".
  if (text.EqualsNoCase(u"false") || text.EqualsNoCase(u"0")) return kOpaqueTransparent;
  if (text.EqualsNoCase(u"true") || text.EqualsNoCase(u"1")) return kOpaqueHide;
  return ValueOf(kOpaqueModes, text, kOpaqueTransparent);
}

const char16_t* ArrowTypeText(RedlineArrowType value) { return WordOf(kArrowTypes, value, 0); }
RedlineArrowType ReadArrowType(const DLString& text) { return ValueOf(kArrowTypes, text, kArrowNormal); }
const char16_t* SignatureTypeText(RedlineSignatureType value) { return WordOf(kSignatureTypes, value, 0); }
RedlineSignatureType ReadSignatureType(const DLString& text) {
  return ValueOf(kSignatureTypes, text, kSignatureSign);
}

}  // namespace OXU::RedlineXml
