/*
 * Keeps one measure category's colour, type, system, unit and precisions, and carries them to and
 * from child elements of an XML element. ReadXml checks the values as it takes them in, and
 * WriteXml writes the fields as they stand under the same child names. ReadXml leaves a field
 * alone when its child is missing, so a new object needs SetDefaults first.
 */
#include "control/services/MeasureCategorySettings.h"

#include "foundation/XMLElement.h"
#include "markup/model/MeasureUnits.h"

namespace OXU {

namespace {

DLString Number(int32_t value) {
  DLString text;
  text += value;
  return text;
}

// The unit the system shows for a stored one: metric keeps millimetres, centimetres and
// kilometres (else metres), unitless has none, the English systems keep feet, miles and yards
// (else inches).
int32_t UnitForSystem(int32_t system, int32_t unit) {
  // Feet under the metric system, for example, become metres, while centimetres stay.
  switch (system) {
    case Measure::kMetric:
      return unit == Measure::kMillimetres || unit == Measure::kCentimetres || unit == Measure::kKilometres
                 ? unit
                 : Measure::kMetres;
    case Measure::kUnitless: return Measure::kNoUnit;
    default: return unit == Measure::kFeet || unit == Measure::kMiles || unit == Measure::kYards ? unit : Measure::kInches;
  }
}

}  // namespace

void CMeasureCategorySettings::SetDefaults() {
  color_ = DLColor(255, 0, 0);
  type_ = Measure::kLength;
  system_ = Measure::kMetric;
  units_ = Measure::kMetres;
  decimalPrecision_ = 1;
  fractionPrecision_ = 1;
}

void CMeasureCategorySettings::ReadXml(const CXMLElement& element) {
  if (const CXMLElement* color = element.FindChild(u"Color")) {
    const DLString& text = color->GetValue();
    DLString parts[3], extra;
    // The colour is taken only from exactly three parts, such as "255 0 0"; with a fourth part, or
    // fewer than three, the old colour stays.
    if (text.GetToken(parts[0], 0, u' ', 0, false) && text.GetToken(parts[1], 1, u' ', 0, false) &&
        text.GetToken(parts[2], 2, u' ', 0, false) && !text.GetToken(extra, 3, u' ', 0, false)) {
      color_ = DLColor(static_cast<uint8_t>(parts[0].ToInt()), static_cast<uint8_t>(parts[1].ToInt()),
                       static_cast<uint8_t>(parts[2].ToInt()));
    }
  }
  // A missing child changes nothing, while a number outside 0 to count - 1 is replaced by
  // `otherwise`.
  const auto read = [&element](const char16_t* name, int32_t& field, int32_t count, int32_t otherwise) {
    const CXMLElement* child = element.FindChild(name);
    if (child == nullptr) return;
    const int32_t value = child->GetValue().ToInt();
    field = value >= 0 && value < count ? value : otherwise;
  };
  // An unknown type keeps the current one, unlike the other fields, which fall back to a fixed
  // value.
  read(u"Type", type_, 3, type_);
  read(u"System", system_, Measure::kSystemCount, Measure::kMetric);
  // Must come after System, because the unit is fitted to the system just read.
  if (const CXMLElement* units = element.FindChild(u"Units")) units_ = UnitForSystem(system_, units->GetValue().ToInt());
  read(u"Precision", decimalPrecision_, Measure::kDecimalPrecisionCount, 1);
  read(u"ArchPrecision", fractionPrecision_, Measure::kFractionPrecisionCount, 1);
}

void CMeasureCategorySettings::WriteXml(CXMLElement& element) const {
  // Single spaces between the channels are what ReadXml splits on.
  DLString color = Number(color_.red);
  color += u" ";
  color += Number(color_.green);
  color += u" ";
  color += Number(color_.blue);
  const std::pair<const char16_t*, DLString> children[] = {
      {u"Color", color},
      {u"Type", Number(type_)},
      {u"System", Number(system_)},
      {u"Units", Number(units_)},
      {u"Precision", Number(decimalPrecision_)},
      {u"ArchPrecision", Number(fractionPrecision_)},
  };
  for (const auto& [name, text] : children) element.GetOrAddChild(name)->SetValue(text.GetData());
}

}  // namespace OXU
