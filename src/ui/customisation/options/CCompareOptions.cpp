/*
 * Moves the compare-pane settings between the object's fields and the children of one XML element.
 * ReadXml looks each child up by name and converts its text; WriteXml puts the same names back, so
 * a name changed in one must change in the other. Colours pass through ReadColor and ColorText,
 * which share the order red, green, blue.
 */
#include "ui/customisation/options/CCompareOptions.h"

#include "foundation/XMLElement.h"

namespace OXU {

namespace {

// "red green blue", single blanks apart: each field's low 8 bits; false when a field is missing.
bool ReadColor(const DLString& text, COLORREF& color) {
  // Collected apart from the result, so a text with a missing field leaves the caller's colour
  // whole. "0 255 128" gives 0 | 0xFF << 8 | 0x80 << 16 = 0x0080FF00.
  COLORREF read = 0;
  for (int field = 0; field < 3; ++field) {
    DLString piece;
    if (!text.GetToken(piece, field, u' ', u'\0', false)) return false;
    read |= static_cast<COLORREF>(piece.ToInt() & 0xFF) << (8 * field);
  }
  color = read;
  return true;
}

DLString ColorText(COLORREF color) {
  DLString text;
  text.Format(u"%u %u %u", color & 0xFF, (color >> 8) & 0xFF, (color >> 16) & 0xFF);
  return text;
}

}  // namespace

void CCompareOptions::ReadXml(const CXMLElement& element) {
  const auto text = [&](const char16_t* name) -> const DLString* {
    const CXMLElement* child = element.FindChild(name);
    return child != nullptr ? &child->GetValue() : nullptr;
  };
  if (const DLString* value = text(u"Mode")) mode_ = value->ToInt();
  if (const DLString* value = text(u"AddColor")) ReadColor(*value, addColor_);
  if (const DLString* value = text(u"DeleteColor")) ReadColor(*value, deleteColor_);
  if (const DLString* value = text(u"ChangeColor")) ReadColor(*value, changeColor_);
  if (const DLString* value = text(u"WrapLines")) wrapLines_ = value->ToBool();
  if (const DLString* value = text(u"HideUnchangedText")) hideUnchangedText_ = value->ToBool();
  if (const DLString* value = text(u"SmoothScroll")) smoothScroll_ = value->ToBool();
  if (const DLString* value = text(u"FontName")) fontName_ = *value;
  if (const DLString* value = text(u"FontSize")) fontSize_ = value->ToInt();
}

void CCompareOptions::WriteXml(CXMLElement& element) const {
  // An existing child is reused, so writing twice into one element leaves one child per setting.
  const auto put = [&](const char16_t* name, const DLString& value) { element.GetOrAddChild(name)->SetValue(value.GetData()); };
  put(u"Mode", DLString(mode_));
  put(u"AddColor", ColorText(addColor_));
  put(u"DeleteColor", ColorText(deleteColor_));
  put(u"ChangeColor", ColorText(changeColor_));
  put(u"WrapLines", wrapLines_ ? u"true" : u"false");
  put(u"HideUnchangedText", hideUnchangedText_ ? u"true" : u"false");
  put(u"SmoothScroll", smoothScroll_ ? u"true" : u"false");
  put(u"FontName", fontName_);
  put(u"FontSize", DLString(fontSize_));
}

}  // namespace OXU
