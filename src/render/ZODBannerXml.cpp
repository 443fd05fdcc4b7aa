// Reading and writing the banner configuration and its sets as XML.
#include "foundation/XMLElement.h"
#include "render/BannerColor.h"
#include "render/BannerXml.h"
#include "render/ZODIsoBanners.h"

namespace OXU {

namespace {

constexpr float kDefaultOpacity = 0.5f;

// Reads a text of the set when allowed; answers whether the element was there to be read.
bool ReadLine(const CXMLElement& element, const char16_t* key, BannerLine& line, bool overwrite, bool readEditable,
              bool& changed) {
  if (!overwrite && line.text.GetLength() > 0) return false;
  const DLString value = ReadBannerValue(element, key, true);
  if (value.GetLength() == 0) return false;
  line.text = value;
  line.editable = ReadBannerEditable(element, key, readEditable);
  changed = true;
  return true;
}

// An opacity is read only over the default unless overwriting.
bool ReadOpacity(const CXMLElement& element, const char16_t* key, float& opacity, bool overwrite, bool& changed) {
  if (!overwrite && opacity != kDefaultOpacity) return false;
  const DLString value = ReadBannerValue(element, key, true);
  if (value.GetLength() == 0) return false;
  opacity = ClampBannerOpacity(static_cast<float>(value.ToDouble()));
  changed = true;
  return true;
}

}  // namespace

bool ZODBannerSet::ReadXml(const CXMLElement& element, bool overwrite, bool readEditable, bool fromSettings) {
  bool found = false;
  DLString value = ReadBannerValue(element, u"IsoBannerFont", true);
  if (value.GetLength() > 0) {
    fontName = value;
    changed = found = true;
  }
  value = ReadBannerValue(element, u"IsoBannerFontHeight", true);
  if (value.GetLength() > 0) {
    fontHeight = ParseBannerHeight(value);
    changed = found = true;
  }
  value = ReadBannerValue(element, u"IsoBannerFontStyle", true);
  if (value.GetLength() > 0) {
    fontStyle = ParseBannerInteger(value);
    found = true;
  }
  value = ReadBannerValue(element, u"IsoBannerColor", true);
  if (value.GetLength() > 0) {
    color = ParseBannerColorFields(value);
    changed = true;
  }
  found |= ReadLine(element, u"WaterMark", watermark_, overwrite, readEditable, changed);
  found |= ReadOpacity(element, u"WaterMarkOpacity", watermarkOpacity_, overwrite, changed);
  value = ReadBannerValue(element, u"WaterMarkImage", true);
  if (value.GetLength() > 0) {
    const CXMLElement* image = element.FindChild(u"WaterMarkImage");
    const int byteSize = ParseBannerInteger(image->GetAttributeValue(u"bytesize"));
    const bool isFilename = image->GetAttributeValue(u"isFilename").EqualsNoCase(u"true");
    LoadWatermarkImage(value.GetData(), isFilename, byteSize, fromSettings);
    found = true;
  }
  value = ReadBannerValue(element, u"WaterMarkImageScale", true);
  if (value.GetLength() > 0) {
    watermarkImageScale = static_cast<float>(value.ToDouble());
    changed = true;
  }
  value = ReadBannerValue(element, u"WaterMarkImageRotation", true);
  if (value.GetLength() > 0) {
    watermarkImageRotation = static_cast<float>(value.ToDouble());
    changed = true;
  }
  found |= ReadOpacity(element, u"WaterMarkImageOpacity", watermarkImageOpacity, overwrite, changed);
  for (int i = 0; i < kBannerPositionCount; ++i)
    found |= ReadLine(element, positionNames_[i].GetData(), lines_[i], overwrite, readEditable, changed);
  return found;
}

void ZODBannerSet::WriteXml(CXMLElement& element) const {
  WriteBannerFont(element, fontName, fontHeight, fontStyle, color.red, color.green, color.blue);
  WriteBannerLine(element, u"WaterMark", watermark_, false);
  WriteBannerReal(element, u"WaterMarkOpacity", watermarkOpacity_);
  if (HasUsableImage()) {
    DLString encoded;
    int byteSize = 0;
    EncodeWatermarkImage(encoded, byteSize);
    CXMLElement* image = element.AddChildWithAttribute(u"WaterMarkImage", u"string", encoded.GetData());
    image->AddAttribute(u"bytesize", DLString(byteSize).GetData());
  }
  WriteBannerReal(element, u"WaterMarkImageScale", watermarkImageScale);
  WriteBannerReal(element, u"WaterMarkImageRotation", watermarkImageRotation);
  WriteBannerReal(element, u"WaterMarkImageOpacity", watermarkImageOpacity);
  for (int i = 0; i < kBannerPositionCount; ++i) WriteBannerLine(element, positionNames_[i].GetData(), lines_[i], true);
}

namespace {

void ReadScreenLine(const CXMLElement& element, const char16_t* key, BannerLine& line, bool overwrite,
                    bool readEditable, bool& changed) {
  const DLString value = ReadBannerValue(element, key, false);
  if (value.GetLength() == 0 || (!overwrite && line.text.GetLength() > 0)) return;
  line.text = value;
  line.editable = ReadBannerEditable(element, key, readEditable);
  changed = true;
}

}  // namespace

bool ZODIsoBanners::ReadXml(const CXMLElement& element, bool overwrite, bool readEditable, bool fromSettings) {
  const CXMLElement* root = &element;
  if (!element.GetName().EqualsNoCase(u"IsoBanners")) {
    if (const CXMLElement* child = element.FindChild(u"IsoBanners")) root = child;
  }
  DLString value = ReadBannerValue(*root, u"IsoBannerFont", false);
  if (value.GetLength() > 0) {
    fontName = value;
    changed = true;
  }
  value = ReadBannerValue(*root, u"IsoBannerFontHeight", false);
  if (value.GetLength() > 0) {
    fontHeight = ParseBannerHeight(value);
    changed = true;
  }
  value = ReadBannerValue(*root, u"IsoBannerFontStyle", false);
  if (value.GetLength() > 0) {
    fontStyle = ParseBannerInteger(value);
    changed = true;
  }
  value = ReadBannerValue(*root, u"IsoBannerColor", false);
  if (value.GetLength() > 0) {
    color = ParseBannerColor(value);
    changed = true;
  }
  ReadScreenLine(*root, u"ScreenWaterMark", screenWatermark, overwrite, readEditable, changed);
  ReadScreenLine(*root, u"ScreenBanner", screenBanner, overwrite, readEditable, changed);

  // A flat element without the two set elements applies its values to both sets.
  auto readSet = [&](ZODBannerSet& set, const char16_t* name) {
    if (const CXMLElement* child = root->FindChild(name)) return set.ReadXml(*child, overwrite, readEditable, fromSettings);
    set.color = color;
    set.fontName = fontName;
    set.fontHeight = fontHeight;
    set.fontStyle = fontStyle;
    set.changed = true;
    return set.ReadXml(*root, overwrite, readEditable, fromSettings);
  };
  readSet(publishSet, u"PublishBanners");
  return readSet(printSet, u"PrintBanners");
}

void ZODIsoBanners::WriteXml(CXMLElement& element) const {
  CXMLElement* root = &element;
  if (element.GetName().GetLength() > 0)
    root = element.AddChild(u"IsoBanners");
  else
    root->SetName(u"IsoBanners");
  WriteBannerFont(*root, fontName, fontHeight, fontStyle, color.red, color.green, color.blue);
  WriteBannerLine(*root, u"ScreenWaterMark", screenWatermark, false);
  WriteBannerLine(*root, u"ScreenBanner", screenBanner, false);
  printSet.WriteXml(*root->AddChild(u"PrintBanners"));
  publishSet.WriteXml(*root->AddChild(u"PublishBanners"));
}

}  // namespace OXU
