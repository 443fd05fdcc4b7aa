// The XML form shared by the banner configuration and its sets: every value is an element
// whose text sits in the attribute "string".
#pragma once

#include "foundation/DLString.h"

namespace OXU {

class CXMLElement;
struct BannerLine;

// The attribute "string" of the child; in a set also the child's own text and, for a CDATA
// text, the text of its first child. Empty when the child is missing.
DLString ReadBannerValue(const CXMLElement& parent, const char16_t* key, bool setForm);
// The height in inches of a stored value: below 1 the value is inches, else points; limited to
// 4..72 points.
float ParseBannerHeight(const DLString& value);
// The editable flag of a text read from the child: never when readEditable is false.
bool ReadBannerEditable(const CXMLElement& parent, const char16_t* key, bool readEditable);

void WriteBannerValue(CXMLElement& parent, const char16_t* key, const DLString& value);
void WriteBannerReal(CXMLElement& parent, const char16_t* key, double value);
// A text with tags (both angle brackets) goes into a CDATA node, so it reads back unchanged.
void WriteBannerLine(CXMLElement& parent, const char16_t* key, const BannerLine& line, bool cdataForTags);
// Font name, height in points, style and colour.
void WriteBannerFont(CXMLElement& parent, const DLString& face, float heightInches, int style, uint8_t r,
                     uint8_t g, uint8_t b);

}  // namespace OXU
