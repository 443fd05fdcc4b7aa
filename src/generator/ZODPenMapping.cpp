#include "generator/ZODPenMapping.h"

#include <algorithm>
#include <utility>

#include "foundation/XMLElement.h"

namespace OXU {
namespace {

// The field of a comma-separated list; empty past the end.
DLString Field(const DLString& text, int index) {
  DLString field;
  text.GetToken(field, index, u',', 0, false);
  return field;
}

// The two bounds of a "(low-high)" field; a field without "(" is both bounds.
std::pair<DLString, DLString> Bounds(const DLString& field) {
  if (field.Find(u"(") < 0) return {field, field};
  const int dash = field.Find(u"-");
  DLString low = dash < 0 ? field : field.Left(dash);
  DLString high = dash < 0 ? DLString() : field.Mid(dash + 1, field.GetLength() - dash - 1);
  low.Replace(u"(", u"");
  high.Replace(u")", u"");
  return {low, high};
}

// Three comma-separated fields, each a number or a range, red first.
DLColorRange ParseColorRange(const DLString& text) {
  DLColorRange range;
  uint8_t* lows[3] = {&range.low.red, &range.low.green, &range.low.blue};
  uint8_t* highs[3] = {&range.high.red, &range.high.green, &range.high.blue};
  for (int i = 0; i < 3; ++i) {
    const IntRange bounds = ParseIntRange(Field(text, i));
    *lows[i] = static_cast<uint8_t>(bounds.low);
    *highs[i] = static_cast<uint8_t>(bounds.high);
  }
  return range;
}

// Three comma-separated decimal numbers, red first, each kept in 8 bits; a missing one is 0.
DLColor ParseColor(const DLString& text) {
  return DLColor(static_cast<uint8_t>(Field(text, 0).ToUInt()), static_cast<uint8_t>(Field(text, 1).ToUInt()),
                 static_cast<uint8_t>(Field(text, 2).ToUInt()));
}

bool NameIs(const CXMLElement& element, const char16_t* name) { return element.GetName().EqualsNoCase(name); }

}  // namespace

const CXMLElement* ChildElement(const CXMLElement& parent, int n) {
  for (int i = 0; i < parent.GetChildCount(); ++i) {
    const CXMLElement* child = parent.GetChild(i);
    if (child->GetKind() == XMLNodeElement && n-- == 0) return child;
  }
  return nullptr;
}

IntRange ParseIntRange(const DLString& field) {
  const auto [low, high] = Bounds(field);
  const uint32_t a = low.ToUInt();
  const uint32_t b = high.ToUInt();
  return IntRange{std::min(a, b), std::max(a, b)};
}

RealRange ParseRealRange(const DLString& field) {
  const auto [low, high] = Bounds(field);
  const float a = static_cast<float>(low.ToDouble());
  const float b = static_cast<float>(high.ToDouble());
  return RealRange{std::min(a, b), std::max(a, b)};
}

void ZODPenMapping::Reset() {
  mode_ = kNone;
  minWidth_ = 0.0f;
  maxWidth_ = 1000.0f;
  scale_ = 1.0f;
  defaultWeight_ = -1.0f;
  penWeights_.clear();
  penColors_.clear();
  fillColors_.clear();
  weightTable_.clear();
  monoRasterColorDefined_ = false;
}

bool ZODPenMapping::ReadXml(const CXMLElement& root) {
  Reset();
  if (!NameIs(root, u"OXUPenMappings")) return false;
  bool content = false;
  for (int i = 0; i < root.GetChildCount(); ++i) {
    const CXMLElement& child = *root.GetChild(i);
    if (NameIs(child, u"OXUMonoRasterForegroundColor")) {
      const DLString& rgb = child.GetAttributeValue(u"RGB");
      if (rgb.GetLength() == 0) continue;
      monoRasterColor_ = ParseColor(rgb);
      monoRasterColorDefined_ = true;
    } else if (NameIs(child, u"OXULineWeights")) {
      content = ReadLineWeights(child) || content;
    } else if (NameIs(child, u"OXUColorTable")) {
      content = ReadColorTable(child, penColors_, fillColors_) || content;
    }
  }
  return content;
}

bool ZODPenMapping::ReadLineWeights(const CXMLElement& element) {
  const CXMLElement* modeElement = element.FindChild(u"LineWeightMode");
  if (modeElement == nullptr) return false;
  const DLString& mode = modeElement->GetValue();
  if (mode.EqualsNoCase(u"Scaled")) {
    mode_ = kScaled;
    const CXMLElement* scale = element.FindChild(u"LineWeightScale");
    if (scale == nullptr) return false;
    bool content = false;
    const std::pair<const char16_t*, float*> fields[] = {
        {u"MinWidth", &minWidth_}, {u"MaxWidth", &maxWidth_}, {u"Scale", &scale_}};
    for (const auto& [name, target] : fields) {
      const CXMLElement* value = scale->FindChild(name);
      if (value == nullptr) continue;
      *target = static_cast<float>(value->GetAttributeValue(u"value").ToDouble());
      content = true;
    }
    return content;
  }
  const bool byColor = mode.EqualsNoCase(u"PenTable");
  if (!byColor && !mode.EqualsNoCase(u"WeightTable")) return false;
  // The mode holds even when its table is missing: then nothing matches.
  mode_ = byColor ? kPenTable : kWeightTable;
  const CXMLElement* table = element.FindChild(byColor ? u"PenTable" : u"WeightTable");
  return table != nullptr && ReadWeightTable(*table, byColor);
}

bool ZODPenMapping::ReadWeightTable(const CXMLElement& table, bool byColor) {
  bool content = false;
  for (int i = 0; i < table.GetChildCount(); ++i) {
    const CXMLElement& entry = *table.GetChild(i);
    if (NameIs(entry, u"default")) {
      const DLString& weight = entry.GetAttributeValue(u"Weight");
      if (weight.GetLength() > 0) defaultWeight_ = static_cast<float>(weight.ToDouble());
      content = true;
    } else if (NameIs(entry, u"PenWeight")) {
      const float weight = static_cast<float>(entry.GetAttributeValue(u"Weight").ToDouble());
      if (byColor) {
        penWeights_[ParseColorRange(entry.GetAttributeValue(u"RGB"))] = weight;
      } else {
        weightTable_[ParseRealRange(entry.GetAttributeValue(u"org"))] = weight;
      }
      content = true;
    }
  }
  return content;
}

bool ZODPenMapping::ReadColorTable(const CXMLElement& element, ColorTable& pen, ColorTable& fill) {
  bool content = false;
  for (int i = 0; i < element.GetChildCount(); ++i) {
    const CXMLElement& entry = *element.GetChild(i);
    ColorTable* table = NameIs(entry, u"PenColor") ? &pen : NameIs(entry, u"FillColor") ? &fill : nullptr;
    const CXMLElement* key = ChildElement(entry, 0);
    const CXMLElement* replacement = ChildElement(entry, 1);
    if (table == nullptr || key == nullptr || replacement == nullptr || !NameIs(*key, u"RGB") ||
        !NameIs(*replacement, u"NewRGB"))
      continue;
    (*table)[ParseColorRange(key->GetValue())] = ParseColor(replacement->GetValue());
    content = true;
  }
  return content;
}

float ZODPenMapping::MapWeight(float millimetres, const DLColor& penColor) const {
  switch (mode_) {
    case kScaled: {
      float weight = millimetres * scale_;
      if (maxWidth_ <= weight) weight = maxWidth_;
      if (weight <= minWidth_) weight = minWidth_;
      return weight;
    }
    case kPenTable: {
      const auto found = penWeights_.find(DLColorRange(penColor));
      if (found != penWeights_.end()) return found->second;
      break;
    }
    case kWeightTable: {
      const auto found = weightTable_.find(RealRange{millimetres, millimetres});
      if (found != weightTable_.end()) return found->second;
      break;
    }
    default:
      return millimetres;
  }
  return defaultWeight_ >= 0.0f ? defaultWeight_ : millimetres;
}

void ZODPenMapping::Substitute(const ColorTable& table, DLColor& color) {
  const auto found = table.find(DLColorRange(color));
  if (found != table.end()) color = found->second;
}

}  // namespace OXU
