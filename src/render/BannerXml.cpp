/*
 * Reads and writes single banner values as child elements of a parent, with the readers supplying
 * defaults for what is missing. Lines with tags can take a nested CDATA form, whose text
 * ReadBannerValue finds only with setForm.
 */
#include "render/BannerXml.h"

#include "foundation/XMLElement.h"
#include "render/ZODBannerSet.h"

namespace OXU {

DLString ReadBannerValue(const CXMLElement& parent, const char16_t* key, bool setForm) {
  const CXMLElement* child = parent.FindChild(key);
  if (child == nullptr) return DLString();
  DLString value = child->GetAttributeValue(u"string", true);
  if (!setForm) return value;
  if (value.GetLength() == 0) value = child->GetWrittenValue();
  if (value.GetLength() == 0 && child->GetChildCount() > 0) value = child->GetChild(0)->GetWrittenValue();
  return value;
}

float ParseBannerHeight(const DLString& value) {
  double points = value.ToDouble();
  if (points < 1.0) points *= 72.0;
  // Written negated so that a NaN, which fails every ordered comparison, also becomes 4 points.
  // "0.25" is taken as inches and gives 18 points, "12" stays 12, and "100" is cut to 72, which
  // returns 1 inch.
  if (!(points >= 4.0)) points = 4.0;
  if (points > 72.0) points = 72.0;
  return static_cast<float>(points / 72.0);
}

bool ReadBannerEditable(const CXMLElement& parent, const char16_t* key, bool readEditable) {
  if (!readEditable) return false;
  const CXMLElement* child = parent.FindChild(key);
  DLString flag;
  // A missing element or flag means editable; only a flag that is present can lock the line.
  if (child == nullptr || !child->QueryAttributeValue(u"editable", flag)) return true;
  return flag.ToBool();
}

void WriteBannerValue(CXMLElement& parent, const char16_t* key, const DLString& value) {
  parent.AddChildWithAttribute(key, u"string", value.GetData());
}

void WriteBannerReal(CXMLElement& parent, const char16_t* key, double value) {
  DLString text;
  text.AppendReal(value);
  WriteBannerValue(parent, key, text);
}

void WriteBannerLine(CXMLElement& parent, const char16_t* key, const BannerLine& line, bool cdataForTags) {
  const char16_t* editable = line.editable ? u"true" : u"false";
  // A lone bracket, as in "a<b", stays in the attribute.
  if (cdataForTags && line.text.Find(u"<") >= 0 && line.text.Find(u">") >= 0) {
    CXMLElement* child = parent.AddChild(key);
    child->AddAttribute(u"editable", editable);
    CXMLElement* cdata = child->NewChild(true);
    cdata->SetKind(XMLNodeCData);
    cdata->SetValue(line.text.GetData());
    return;
  }
  CXMLElement* child = parent.AddChildWithAttribute(key, u"string", line.text.GetData());
  child->AddAttribute(u"editable", editable);
}

void WriteBannerFont(CXMLElement& parent, const DLString& face, float heightInches, int style, uint8_t r,
                     uint8_t g, uint8_t b) {
  WriteBannerValue(parent, u"IsoBannerFont", face);
  // Heights from ParseBannerHeight are at least 4 points, so the number written stays above the
  // limit of 1 below which it would be read back as inches.
  WriteBannerReal(parent, u"IsoBannerFontHeight", static_cast<double>(heightInches) * 72.0);
  WriteBannerValue(parent, u"IsoBannerFontStyle", DLString(style));
  DLString color;
  color.Format(u"%d,%d,%d", r, g, b);
  WriteBannerValue(parent, u"IsoBannerColor", color);
}

}  // namespace OXU
