#include "markup/tools/CTakeoffCategorySet.h"

#include <cstdio>

#include "foundation/FileIO.h"
#include "foundation/WarningList.h"
#include "foundation/XMLTree.h"
#include "markup/model/IMeasureCategoryList.h"
#include "markup/model/MeasureUnits.h"
#include "platform/crt16/wide_string.h"

namespace OXU {

namespace {

constexpr const char16_t* kRootName = u"TakeoffCategorySet";
constexpr const char16_t* kSchemaVersion = u"1.0.0";
constexpr const char16_t* kXsiNamespace = u"http://www.w3.org/2001/XMLSchema-instance";
constexpr const char16_t* kXsdNamespace = u"http://www.w3.org/2001/XMLSchema";
// A template that could not be read or written as it stands.
constexpr int kWarningTemplate = 12;

void Warn(const char16_t* what, const DLString& path) {
  DLString message;
  message.Format(u"%s: %s", what, path.GetData());
  GetWarningList().AddWarning(kWarningTemplate, message);
}

DLString Ascii(const char* text) {
  DLString out;
  for (const char* c = text; *c != 0; ++c) out += *c;
  return out;
}

DLString Number(int value) {
  DLString text;
  text += value;
  return text;
}

DLString TimeText(std::time_t time) {
  std::tm parts{};
  gmtime_r(&time, &parts);
  char buffer[32];
  std::strftime(buffer, sizeof buffer, "%Y-%m-%dT%H:%M:%SZ", &parts);
  return Ascii(buffer);
}

// "YYYY-MM-DDThh:mm:ss" then "Z" or a sign with hours and minutes of offset ("+hh:mm" or
// "+hhmm"), as a UTC time.
bool ParseTime(const DLString& text, std::time_t& out) {
  std::string narrow;
  for (int i = 0; i < text.GetLength(); ++i) {
    const char16_t c = text.GetAt(i);
    if (c >= 0x80) return false;
    narrow += static_cast<char>(c);
  }
  int year, month, day, hour, minute, second, consumed = 0;
  if (std::sscanf(narrow.c_str(), "%4d-%2d-%2dT%2d:%2d:%2d%n", &year, &month, &day, &hour, &minute, &second,
                  &consumed) != 6 ||
      month < 1 || month > 12 || day < 1 || day > 31 || hour > 23 || minute > 59 || second > 60)
    return false;
  const std::string zone = narrow.substr(consumed);
  long offset = 0;
  if (zone != "Z") {
    int zoneHours = 0, zoneMinutes = 0;
    if (zone.size() < 5 || (zone[0] != '+' && zone[0] != '-') ||
        (std::sscanf(zone.c_str() + 1, "%2d:%2d", &zoneHours, &zoneMinutes) != 2 &&
         std::sscanf(zone.c_str() + 1, "%2d%2d", &zoneHours, &zoneMinutes) != 2) ||
        zoneHours > 23 || zoneMinutes > 59)
      return false;
    offset = (zoneHours * 60L + zoneMinutes) * 60L * (zone[0] == '-' ? -1 : 1);
  }
  std::tm parts{};
  parts.tm_year = year - 1900, parts.tm_mon = month - 1, parts.tm_mday = day;
  parts.tm_hour = hour, parts.tm_min = minute, parts.tm_sec = second;
  out = timegm(&parts) - offset;
  return true;
}

const char16_t* Text(const char16_t* text) { return text != nullptr ? text : u""; }

// The system element under "DisplayValue", by the category's system.
void WriteDisplayValue(CXMLElement& quantity, const MeasureUnitSettings& units) {
  const int32_t unit = units.values[1], system = units.values[2];
  CXMLElement& display = *quantity.AddChild(u"DisplayValue");
  switch (system) {
    case Measure::kMetric:
    case Measure::kEnglish: {
      CXMLElement& element = *display.AddChild(system == Measure::kMetric ? u"Metric" : u"English");
      element.AddAttribute(u"units", Measure::UnitAbbreviation(unit));
      element.AddAttribute(u"precision", Text(Measure::DecimalPrecisionText(units.values[4])));
      break;
    }
    case Measure::kArchitectural: {
      CXMLElement& element = *display.AddChild(u"EnglishArchitectural");
      element.AddAttribute(u"units", Measure::UnitAbbreviation(unit));
      element.AddAttribute(u"precision", Text(Measure::FractionPrecisionText(units.values[3])));
      break;
    }
    default: display.AddChild(u"Unitless"); break;
  }
}

int32_t CodeOrZero(int32_t code) { return code < 0 ? 0 : code; }

// Unit and precision from the system element under the quantity's first child.
void ReadDisplayValue(const CXMLElement& quantity, MeasureUnitSettings& units) {
  const CXMLElement* display = quantity.GetChildCount() > 0 ? quantity.GetChild(0) : nullptr;
  const CXMLElement* system = display != nullptr && display->GetChildCount() > 0 ? display->GetChild(0) : nullptr;
  if (system == nullptr) return;
  const DLString& name = system->GetName();
  const int32_t unit = CodeOrZero(Measure::UnitFromAbbreviation(system->GetAttributeValue(u"units").GetData()));
  const DLString& precision = system->GetAttributeValue(u"precision");
  if (name.EqualsNoCase(u"Metric") || name.EqualsNoCase(u"English")) {
    units.values[2] = name.EqualsNoCase(u"Metric") ? Measure::kMetric : Measure::kEnglish;
    units.values[1] = unit;
    units.values[4] = CodeOrZero(Measure::DecimalPrecisionFromText(precision.GetData()));
  } else if (name.EqualsNoCase(u"EnglishArchitectural")) {
    units.values[2] = Measure::kArchitectural;
    units.values[1] = unit;
    units.values[3] = CodeOrZero(Measure::FractionPrecisionFromText(precision.GetData()));
  } else if (name.EqualsNoCase(u"Unitless")) {
    units.values[2] = Measure::kUnitless;
    units.values[1] = Measure::kNoUnit;
    units.values[4] = 0;
  }
}

}  // namespace

CTakeoffCategorySet::CTakeoffCategorySet() : created_(std::time(nullptr)) {}

void CTakeoffCategorySet::SetCategories(const std::vector<const CMeasureCategoryRecord*>& categories) {
  categories_.clear();
  for (const CMeasureCategoryRecord* category : categories) {
    auto copy = std::make_unique<CMeasureCategoryRecord>(GUID{}, category->GetName(), category->GetColor(),
                                                         category->GetUnitSettings());
    copy->SetEditable(category->IsEditable());
    categories_.push_back(std::move(copy));
  }
}

bool CTakeoffCategorySet::ReadFile(const DLString& path) {
  CXMLTree tree;
  System::FileIOStandard io;
  if (!tree.ReadFile(path.GetData(), CXMLFileAccess{&io, false, true})) {
    Warn(u"Takeoff template could not be read", path);
    return false;
  }
  categories_.clear();
  int refused = 0;
  if (!ReadXml(tree, refused)) Warn(u"Not a takeoff template", path);
  if (refused > 0) Warn(u"Takeoff template categories beyond the bounds were left out", path);
  return true;
}

bool CTakeoffCategorySet::WriteFile(const DLString& path, bool newTemplate) {
  CXMLTree tree;
  WriteXml(tree, newTemplate);
  System::FileIOStandard io;
  if (tree.WriteFile(path.GetData(), CXMLFileAccess{&io, false, true})) return true;
  Warn(u"Could not write to file", path);
  return false;
}

bool CTakeoffCategorySet::ReadXml(const CXMLElement& root, int& refused) {
  refused = 0;
  if (!root.GetName().EqualsNoCase(kRootName)) return false;
  std::time_t created = 0;
  if (ParseTime(root.GetAttributeValue(u"created"), created)) created_ = created;
  const CXMLElement* list = root.FindChild(u"TakeoffCategoryList");
  for (int i = 0; list != nullptr && i < list->GetChildCount(); ++i) {
    const CXMLElement& element = *list->GetChild(i);
    if (!element.GetName().EqualsNoCase(u"TakeoffCategory")) continue;
    const DLString name = element.GetChildValue(u"CategoryName");
    if (static_cast<int>(categories_.size()) >= kMaxCategories || name.GetLength() > kMaxNameLength) {
      ++refused;
      continue;
    }
    MeasureUnitSettings units = MeasureUnitSettings::Of(Measure::kCount, Measure::kNoUnit, Measure::kUnitless, 0, 0);
    DLColor color(0, 0, 0);
    if (const CXMLElement* colour = element.FindChild(u"Color")) {
      color = DLColor(static_cast<uint8_t>(colour->GetAttributeValue(u"red").ToInt()),
                      static_cast<uint8_t>(colour->GetAttributeValue(u"green").ToInt()),
                      static_cast<uint8_t>(colour->GetAttributeValue(u"blue").ToInt()));
    }
    if (const CXMLElement* length = element.FindChild(u"Length")) {
      units.values[0] = Measure::kLength;
      ReadDisplayValue(*length, units);
    }
    if (const CXMLElement* area = element.FindChild(u"Area")) {
      units.values[0] = Measure::kArea;
      ReadDisplayValue(*area, units);
    }
    if (element.FindChild(u"Count") != nullptr) units.values[0] = Measure::kCount;
    auto category = std::make_unique<CMeasureCategoryRecord>(GUID{}, name, color, units);
    category->SetEditable(!element.GetChildValue(u"Editable").EqualsNoCase(u"false"));
    categories_.push_back(std::move(category));
  }
  return true;
}

void CTakeoffCategorySet::WriteXml(CXMLElement& root, bool newTemplate) {
  root.SetName(kRootName);
  if (root.GetAttributeValue(u"schema-version").GetLength() == 0) root.SetAttribute(u"schema-version", kSchemaVersion);
  const std::time_t now = std::time(nullptr);
  if (newTemplate) created_ = now;
  root.SetAttribute(u"modified", TimeText(now).GetData());
  root.SetAttribute(u"created", TimeText(created_).GetData());
  root.SetAttribute(u"xmlns:xsi", kXsiNamespace);
  root.SetAttribute(u"xmlns:xsd", kXsdNamespace);
  root.SetAttribute(u"xmlns", kNamespace);
  CXMLElement& list = *root.GetOrAddChild(u"TakeoffCategoryList");
  for (const std::unique_ptr<CMeasureCategoryRecord>& category : categories_) {
    CXMLElement& element = *list.AddChild(u"TakeoffCategory");
    element.AddChild(u"CategoryName", category->GetName().GetData());
    CXMLElement& colour = *element.AddChild(u"Color");
    colour.AddAttribute(u"red", Number(category->GetColor().red).GetData());
    colour.AddAttribute(u"green", Number(category->GetColor().green).GetData());
    colour.AddAttribute(u"blue", Number(category->GetColor().blue).GetData());
    const MeasureUnitSettings units = category->GetUnitSettings();
    switch (units.values[0]) {
      case Measure::kLength: WriteDisplayValue(*element.AddChild(u"Length"), units); break;
      case Measure::kArea: WriteDisplayValue(*element.AddChild(u"Area"), units); break;
      default: element.AddChild(u"Count"); break;
    }
    element.AddChild(u"Editable", category->IsEditable() ? u"true" : u"false");
  }
}

}  // namespace OXU
