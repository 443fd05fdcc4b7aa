// A measure category as the "MeasureCategory" element of a markup file: every value an
// attribute, keywords compared without regard to case.
#include <algorithm>
#include <iterator>

#include "foundation/XMLElement.h"
#include "markup/model/CMeasureCategoryRecord.h"
#include "markup/model/MeasureUnits.h"
#include "markup/model/RedlineXmlValues.h"

namespace OXU {

namespace {

// The position of a word in its table is the number stored in the unit settings: "meters" is unit
// 2 and "metric" is system 2. Reordering a table, or inserting a word anywhere but at its end,
// changes what stored settings mean and breaks the match with the Measure constants.
constexpr const char16_t* kTypeWords[] = {u"length", u"area", u"count"};
constexpr const char16_t* kSystemWords[] = {u"englishArch", u"english", u"metric", u"unitless"};
constexpr const char16_t* kUnitWords[] = {u"inches", u"feet", u"meters", u"mms", u"cms",
                                          u"miles",  u"kms",  u"none",   u"yards"};

// Gives -1 for an unknown word, and each caller decides whether that is an error.
template <size_t N>
int32_t WordIndex(const char16_t* const (&words)[N], const DLString& text) {
  for (size_t i = 0; i < N; ++i)
    if (text.EqualsNoCase(words[i])) return static_cast<int32_t>(i);
  return -1;
}

template <size_t N>
const char16_t* WordOf(const char16_t* const (&words)[N], int32_t index) {
  // An index outside the table yields an empty text instead of a read past its end.
  return index >= 0 && static_cast<size_t>(index) < N ? words[index] : u"";
}

// One part of "r|g|b", decimal or "0x" hexadecimal, clamped to a byte.
uint8_t ColorPart(const DLString& text, int index, bool& clamped) {
  DLString part;
  // A part that is not there counts as 0 without being reported as clamped, so "10|20" reads as
  // red 10, green 20, blue 0.
  if (!text.GetToken(part, index, u'|', 0, false)) return 0;
  part.Trim();
  const int value = part.ToInt();
  // "300" becomes 255 and "-5" becomes 0, both raising the flag. It is never lowered here, which
  // lets the caller collect it over many categories.
  if (value < 0 || value > 255) clamped = true;
  return static_cast<uint8_t>(std::clamp(value, 0, 255));
}

}  // namespace

// Values go straight into the record as they are read, so after a false return it is partly filled
// and should be discarded, as the category list does. Except for the name and GUID, a missing
// attribute is no error.
bool CMeasureCategoryRecord::ReadXml(const CXMLElement& element, bool& colorClamped) {
  const auto attribute = [&element](const char16_t* name) -> const DLString& {
    return element.GetAttributeValue(name);
  };
  name_ = attribute(u"name");
  if (name_.GetLength() == 0) return false;

  const DLString& color = attribute(u"color");
  if (color.GetLength() != 0)
    color_ = DLColor(ColorPart(color, 0, colorClamped), ColorPart(color, 1, colorClamped),
                     ColorPart(color, 2, colorClamped));

  int32_t* values = units_.values;
  const DLString& type = attribute(u"type");
  if (type.GetLength() != 0) {
    values[0] = WordIndex(kTypeWords, type);
    if (values[0] < 0) return false;
  }
  const DLString& system = attribute(u"system");
  if (system.GetLength() != 0) {
    values[2] = WordIndex(kSystemWords, system);
    // An unknown system falls back to unitless, whereas an unknown type or unit makes the whole
    // category invalid.
    if (values[2] < 0) values[2] = Measure::kUnitless;
  }
  const DLString& unit = attribute(u"unit");
  if (unit.GetLength() != 0) {
    values[1] = WordIndex(kUnitWords, unit);
    if (values[1] < 0) return false;
  }
  DLString precision;
  // Has to follow the system, which decides whether the text is a fraction or a decimal precision.
  // The precision not in use is set to 0, and so is a negative result for the one in use.
  if (element.QueryAttributeValue(u"precision", precision)) {
    values[3] = values[4] = 0;
    if (values[2] == Measure::kArchitectural)
      values[3] = std::max(0, Measure::FractionPrecisionFromText(precision.GetData()));
    else
      values[4] = std::max(0, Measure::DecimalPrecisionFromText(precision.GetData()));
  }
  const DLString& visible = attribute(u"visible");
  // A category counts as visible unless the attribute says otherwise.
  visible_ = visible.GetLength() == 0 || visible.ToBool();

  DLString guid = attribute(u"guid");
  guid.Trim();
  // The length check turns away texts with hyphens or braces, which are longer than 32 characters.
  return guid.GetLength() == 32 && RedlineXml::ReadGuid(guid, guid_);
}

// The editable flag is not written; on reading, it comes from the caller of the list's ReadXml.
void CMeasureCategoryRecord::WriteXml(CXMLElement& element) const {
  const int32_t* values = units_.values;
  element.SetName(u"MeasureCategory");
  element.AddAttribute(u"name", name_.GetData());
  element.AddAttribute(u"color", RedlineXml::ColorText(color_).GetData());
  element.AddAttribute(u"type", WordOf(kTypeWords, values[0]));
  element.AddAttribute(u"system", WordOf(kSystemWords, values[2]));
  element.AddAttribute(u"unit", WordOf(kUnitWords, values[1]));
  // The same choice by system as in ReadXml, so the precision in use survives writing and reading.
  // A value without a text is written as empty.
  const char16_t* precision = values[2] == Measure::kArchitectural ? Measure::FractionPrecisionText(values[3])
                                                                   : Measure::DecimalPrecisionText(values[4]);
  element.AddAttribute(u"precision", precision != nullptr ? precision : u"");
  element.AddAttribute(u"visible", visible_ ? u"true" : u"false");
  element.AddAttribute(u"guid", RedlineXml::GuidText(guid_).GetData());
}

}  // namespace OXU
