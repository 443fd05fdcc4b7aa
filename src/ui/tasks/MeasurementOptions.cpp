/*
 * Holds the measurement preferences and moves them between memory, the settings XML, ini files and
 * the host's option texts. Scales travel as "name|factor" in the ini files and host texts, and as
 * two child elements in XML. Parsing does not judge the factor; the routines that store a scale
 * do, so an unusable factor is dropped there. Units and default scale each have a flag that the
 * host's texts set, and the readers of stored options check it before changing anything.
 * SetDefaultScale is virtual, so a derived class can pass a new scale on.
 */
#include "ui/tasks/MeasurementOptions.h"

#include "foundation/WarningList.h"
#include "foundation/XMLElement.h"
#include "markup/model/MeasureUnits.h"
#include "ui/customisation/options/CPersistedSettings.h"
#include "ui/customisation/options/OptionLists.h"
#include "ui/customisation/options/SettingsAccessor.h"
#include "ui/customisation/options/SettingsFile.h"

namespace OXU {

namespace {

constexpr const char16_t* kMeasurementSection = u"Measurement";
constexpr const char16_t* kEnglishSection = u"EnglishScale";
constexpr const char16_t* kMetricSection = u"MetricScale";
// The field, limit and value arrays in the XML and ini routines run parallel to this one; a change
// of order here has to be made in all of them.
constexpr const char16_t* kUnitKeys[4] = {u"System", u"DisplayUnits", u"DisplayPrecision", u"ArchPrecision"};
// A settings file with values that were left out.
constexpr int kWarningIgnoredSetting = 0;
// The scale lists of "Measure.ini" end at the first empty key, and at this many in any case.
constexpr int kMaxListEntries = 1000;

DLString ScaleKey(int index) {
  DLString key(u"Scale");
  key += index;
  return key;
}

DLString Number(int32_t value) {
  DLString text;
  text += value;
  return text;
}

DLString FileIn(const DLString& folder) {
  DLString path = folder;
  // An empty folder gives the bare file name; adding a slash there would point to the root. Either
  // kind of slash at the end is accepted, so none is doubled.
  if (path.GetLength() != 0 && path.GetAt(path.GetLength() - 1) != u'/' && path.GetAt(path.GetLength() - 1) != u'\\')
    path += u"/";
  path += MeasurementOptions::kIniFileName;
  return path;
}

bool SetInList(std::vector<MeasureScale>& list, const MeasureScale& scale) {
  if (!Measure::IsUsableScaleFactor(scale.factor)) return false;
  for (MeasureScale& entry : list) {
    // The first entry of that name is replaced where it stands, so the list keeps its order, and
    // the entry takes over the new spelling of the name. An unusable factor leaves the list as it
    // was.
    if (entry.name.EqualsNoCase(scale.name)) {
      entry = scale;
      return true;
    }
  }
  list.push_back(scale);
  return true;
}

}  // namespace

DLString MeasureScale::ToText() const {
  DLString text = name;
  text += u"|";
  // Written without regard to the user's locale, so a file can be read under another one. The name
  // itself must hold no "|", since Parse refuses a second bar.
  text.AppendRealInvariant(factor);
  return text;
}

// "1:50|50" gives the name "1:50" and the factor 50; "1:50" and "a|b|2" give nothing. An empty
// name is accepted. Callers have to test the factor before they use it.
std::optional<MeasureScale> MeasureScale::Parse(const DLString& text) {
  const int bar = text.Find(u"|");
  if (bar < 0) return std::nullopt;
  const DLString factor = text.Mid(bar + 1, -1);
  if (factor.Find(u"|") >= 0) return std::nullopt;
  return MeasureScale{factor.ToDouble(), text.Left(bar)};
}

// Each factor is 12 divided by the drawing inches that stand for one foot: 1/4" gives 12 / 0.25 =
// 48, and 1 1/2" gives 8. The table is built on the first call and lives until the program ends,
// so references and pointers to it stay valid.
const std::vector<MeasureScale>& MeasurementOptions::ArchitecturalScales() {
  static const std::vector<MeasureScale> scales = {
      {1.0, kFullSizeName},  {2.0, u"Half Size (1:2)"}, {4.0, u"3\"= 1'-0\""},    {8.0, u"1 1/2\"=1'-0\""},
      {12.0, u"1\"=1'-0\""}, {16.0, u"3/4\"=1'-0\""},   {24.0, u"1/2\"=1'-0\""},  {32.0, u"3/8\"=1'-0\""},
      {48.0, u"1/4\"=1'-0\""}, {64.0, u"3/16\"=1'-0\""}, {96.0, u"1/8\"=1'-0\""}, {128.0, u"3/32\"=1'-0\""},
      {192.0, u"1/16\"=1'-0\""}};
  return scales;
}

const std::vector<MeasureScale>& MeasurementOptions::MetricScales() {
  static const std::vector<MeasureScale> scales = {
      {1.0, kFullSizeName}, {2.0, u"Half Size (1:2)"}, {5.0, u"1:5"},     {10.0, u"1:10"},  {20.0, u"1:20"},
      {25.0, u"1:25"},      {50.0, u"1:50"},           {100.0, u"1:100"}, {200.0, u"1:200"}};
  return scales;
}

// During construction the virtual calls inside SetDefaults stay in this class; an override in a
// derived class is not reached yet.
MeasurementOptions::MeasurementOptions() { SetDefaults(); }

bool MeasurementOptions::FillList(std::vector<MeasureScale>& list, const std::vector<DLString>& texts,
                                  const std::vector<MeasureScale>& builtIn) {
  // The list is emptied first, so `builtIn` must not be the same vector.
  list.clear();
  bool allTaken = true;
  for (const DLString& text : texts) {
    const std::optional<MeasureScale> scale = MeasureScale::Parse(text);
    // A text that does not parse is passed over without affecting the result; only a parsed scale
    // with an unusable factor makes it false. From "1:50|50", "x" and "y|0" the list gets one
    // entry and the method returns false.
    if (!scale) continue;
    if (Measure::IsUsableScaleFactor(scale->factor))
      list.push_back(*scale);
    else
      allTaken = false;
  }
  if (list.empty()) list = builtIn;
  // Keeps the list from ever being empty, even if a caller hands in an empty table.
  if (list.empty()) list.push_back(MeasureScale{1.0, kFullSizeName});
  return allTaken;
}

void MeasurementOptions::SetDefaults() {
  scaleChanged_ = unitsFixedByHost_ = scaleFixedByHost_ = false;
  FillList(englishScales_, {}, ArchitecturalScales());
  FillList(metricScales_, {}, MetricScales());
  // The user's own scales survive a reset; only an empty list gets the full-size entry.
  if (customScales_.empty()) customScales_.push_back(MeasureScale{1.0, kFullSizeName});
  // On a finished manager this reaches its override, so pages that follow the default scale return
  // to 1.0 too.
  SetFullSizeScale();
}

// The limit is exclusive, and a value outside the range leaves the field as it was. Each value is
// judged alone; whether system and unit go together is not part of this test.
void MeasurementOptions::ReadUnitValue(int32_t& field, int32_t value, int32_t limit) {
  if (value >= 0 && value < limit) field = value;
}

void MeasurementOptions::ReadXml(const CXMLElement& element) {
  if (!scaleFixedByHost_) {
    if (const CXMLElement* scale = element.FindChild(u"Scale")) {
      // The outer "Scale" element holds the name and an inner "Scale" with the factor. A missing
      // inner element counts as 1.0, and an unusable factor is refused by SetDefaultScale, which
      // leaves the scale in force.
      const CXMLElement* factor = scale->FindChild(u"Scale");
      SetDefaultScale(MeasureScale{factor != nullptr ? factor->GetValue().ToDouble() : 1.0,
                                   scale->GetChildValue(u"Name")});
    }
  }
  // Tested apart from the scale, because the host can fix one without the other.
  if (unitsFixedByHost_) return;
  int32_t* fields[4] = {&system_, &displayUnits_, &displayPrecision_, &archPrecision_};
  const int32_t limits[4] = {Measure::kSystemCount, Measure::kUnitCount, Measure::kDecimalPrecisionCount,
                             Measure::kFractionPrecisionCount};
  for (int i = 0; i < 4; ++i) {
    // A missing element keeps the current value, so a partial file changes only what it names.
    if (const CXMLElement* child = element.FindChild(kUnitKeys[i]))
      ReadUnitValue(*fields[i], child->GetValue().ToInt(), limits[i]);
  }
}

void MeasurementOptions::WriteXml(CXMLElement& element) const {
  const int32_t values[4] = {system_, displayUnits_, displayPrecision_, archPrecision_};
  for (int i = 0; i < 4; ++i) element.AddChild(kUnitKeys[i], Number(values[i]).GetData());
  // Must keep the nesting that ReadXml expects, with the factor in an inner element of the same
  // name.
  CXMLElement& scale = *element.AddChild(u"Scale");
  scale.AddChild(u"Name", defaultScale_.name.GetData());
  DLString factor;
  factor.AppendRealInvariant(defaultScale_.factor);
  scale.AddChild(u"Scale", factor.GetData());
}

void MeasurementOptions::LoadIni(const CPersistedSettings& settings) {
  DLString path = settings.GetMeasureScalesPath();
  if (path.GetLength() == 0) {
    path = FileIn(settings.GetSettingsFolder());
    std::string bytes;
    // The read only tests whether the file can be read; its bytes are dropped and ReadScaleLists
    // opens the chosen path again. The module folder's file is not tested: if no entry comes from
    // it, the lists fall back to the built-in tables.
    if (SettingsFile::Read(path, bytes) != SettingsFile::ReadResult::kRead) path = FileIn(settings.GetModuleFolder());
  }
  ReadScaleLists(path);
}

void MeasurementOptions::SaveIni(const CPersistedSettings& settings) {
  DLString path = settings.GetMeasureScalesPath();
  if (path.GetLength() == 0) {
    // Without a settings folder nothing is written; FileIn would return a bare file name, which
    // depends on the working directory. The module folder serves reading only.
    if (settings.GetSettingsFolder().GetLength() == 0) return;
    path = FileIn(settings.GetSettingsFolder());
  }
  WriteScaleLists(path);
}

void MeasurementOptions::ReadIni(const DLString& path) {
  const SettingsAccessor file(path.GetData());
  if (!scaleFixedByHost_) {
    const DLString text = file.GetValue(kMeasurementSection, u"Scale", DLString());
    if (const std::optional<MeasureScale> scale = MeasureScale::Parse(text)) {
      // Only the warning depends on this test. SetDefaultScale below refuses the same factor, so
      // the earlier scale stays.
      if (!Measure::IsUsableScaleFactor(scale->factor)) {
        DLString message;
        message.Format(u"Measurement scale \"%s\" ignored, its factor is no positive number: %s", text.GetData(),
                       path.GetData());
        GetWarningList().AddWarning(kWarningIgnoredSetting, message);
      }
      SetDefaultScale(*scale);
    }
  }
  if (unitsFixedByHost_) return;
  int32_t* fields[4] = {&system_, &displayUnits_, &displayPrecision_, &archPrecision_};
  const int32_t limits[4] = {Measure::kSystemCount, Measure::kUnitCount, Measure::kDecimalPrecisionCount,
                             Measure::kFractionPrecisionCount};
  // The field's current value is handed over as the fallback, so a missing key changes nothing.
  for (int i = 0; i < 4; ++i) ReadUnitValue(*fields[i], file.GetInt(kMeasurementSection, kUnitKeys[i], *fields[i]), limits[i]);
}

bool MeasurementOptions::WriteIni(const DLString& path, bool force) const {
  SettingsAccessor file(path.GetData());
  return file.Update([&](IniDocument& ini) {
    // Values the host fixed are held back so that they do not replace the user's stored choice;
    // `force` writes them all the same.
    if (force || !unitsFixedByHost_) {
      const int32_t values[4] = {system_, displayUnits_, displayPrecision_, archPrecision_};
      for (int i = 0; i < 4; ++i) ini.Set(kMeasurementSection, kUnitKeys[i], Number(values[i]).GetData());
    }
    if (force || !scaleFixedByHost_) ini.Set(kMeasurementSection, u"Scale", defaultScale_.ToText().GetData());
  });
}

void MeasurementOptions::ReadScaleLists(const DLString& path) {
  const SettingsAccessor file(path.GetData());
  bool allTaken = true;
  // The lists are carried as pointers because the tuples in the braces are constant copies;
  // FillList has to change the members themselves.
  for (const auto& [section, list, builtIn] :
       {std::tuple{kEnglishSection, &englishScales_, &ArchitecturalScales()},
        std::tuple{kMetricSection, &metricScales_, &MetricScales()}}) {
    std::vector<DLString> texts;
    for (int index = 0; index < kMaxListEntries; ++index) {
      DLString text = file.GetValue(section, ScaleKey(index), DLString());
      // Keys must be numbered without a gap: with Scale0, Scale1 and Scale3 present, only the
      // first two are read.
      if (text.GetLength() == 0) break;
      texts.push_back(text);
    }
    // FillList stands left of && so that it still runs for the metric list after an English entry
    // was refused. Swapped, the metric list would keep its old content.
    allTaken = FillList(*list, texts, *builtIn) && allTaken;
  }
  // Tested after both lists, so a file gives at most one warning here, however many entries were
  // refused.
  if (!allTaken) {
    DLString message;
    message.Format(u"Measurement scales ignored, their factors are no positive numbers: %s", path.GetData());
    GetWarningList().AddWarning(kWarningIgnoredSetting, message);
  }
}

bool MeasurementOptions::WriteScaleLists(const DLString& path) const {
  SettingsAccessor file(path.GetData());
  return file.Update([&](IniDocument& ini) {
    for (const auto& [section, list] : {std::pair{kEnglishSection, &englishScales_}, std::pair{kMetricSection, &metricScales_}}) {
      IniDocument::Entries entries;
      for (size_t i = 0; i < list->size(); ++i)
        entries.emplace_back(ScaleKey(static_cast<int>(i)).GetData(), (*list)[i].ToText().GetData());
      // The section is replaced as a whole; writing key by key would leave the higher numbers of a
      // longer earlier list in place, and reading would take them up again.
      ini.ReplaceSection(section, entries);
    }
  });
}

DLString MeasurementOptions::GetOptionString(int32_t kind) const {
  std::vector<DLString> items;
  switch (kind) {
    case kEnglishScales:
    case kMetricScales:
      for (const MeasureScale& scale : kind == kEnglishScales ? englishScales_ : metricScales_)
        items.push_back(scale.ToText());
      return OptionLists::Join(items);
    case kUnits:
      // The order is the one SetOptionString reads back; the initial values give "1<|>0<|>2<|>0".
      for (int32_t value : {system_, displayUnits_, displayPrecision_, archPrecision_}) items.push_back(Number(value));
      return OptionLists::Join(items);
    case kDefaultScale: return defaultScale_.ToText();
    default: return DLString();
  }
}

void MeasurementOptions::SetOptionString(int32_t kind, const DLString& text) {
  switch (kind) {
    // A text without a usable entry brings the built-in table back, so the host cannot empty a
    // list. Setting a list fixes nothing: a later read of the scale lists replaces it.
    case kEnglishScales: FillList(englishScales_, OptionLists::Split(text), ArchitecturalScales()); break;
    case kMetricScales: FillList(metricScales_, OptionLists::Split(text), MetricScales()); break;
    case kUnits: {
      const std::vector<DLString> parts = OptionLists::Split(text);
      if (parts.size() != 4) return;
      // The units count as fixed only once SetUnits has taken them; after an invalid combination,
      // stored options can still set them.
      if (SetUnits(parts[0].ToInt(), parts[1].ToInt(), parts[2].ToInt(), parts[3].ToInt())) unitsFixedByHost_ = true;
      break;
    }
    case kDefaultScale:
      if (const std::optional<MeasureScale> scale = MeasureScale::Parse(text)) {
        SetDefaultScale(*scale);
        scaleFixedByHost_ = true;
      }
      break;
    default: break;
  }
}

void MeasurementOptions::SetEnglishScale(const MeasureScale& scale) { SetInList(englishScales_, scale); }
void MeasurementOptions::SetMetricScale(const MeasureScale& scale) { SetInList(metricScales_, scale); }
void MeasurementOptions::SetCustomScale(const MeasureScale& scale) { SetInList(customScales_, scale); }

void MeasurementOptions::SetDefaultScale(const MeasureScale& scale) {
  // Refusal is silent, so a caller that has to know must test the factor itself, as ReadIni does
  // for its warning.
  if (!Measure::IsUsableScaleFactor(scale.factor)) return;
  defaultScale_ = scale;
  scaleChanged_ = true;
}

const std::vector<MeasureScale>& MeasurementOptions::GetScalesOfSystem(int32_t system) const {
  // Architectural and every system other than metric and unitless share the English list.
  // SetScaleOfSystem repeats this choice and has to stay in step, or a calibrated scale would go
  // to a list that is not searched for its page.
  return system == Measure::kMetric ? metricScales_ : system == Measure::kUnitless ? customScales_ : englishScales_;
}

void MeasurementOptions::SetScaleOfSystem(int32_t system, const MeasureScale& scale) {
  SetInList(system == Measure::kMetric ? metricScales_ : system == Measure::kUnitless ? customScales_ : englishScales_,
            scale);
}

bool MeasurementOptions::IsValidUnitSelection(int32_t system, int32_t units, int32_t precision, int32_t archPrecision) {
  // The ranges are tested first, so SystemAllowsUnit is asked only about a system and a unit that
  // exist.
  return system >= 0 && system < Measure::kSystemCount && units >= 0 && units < Measure::kUnitCount &&
         precision >= 0 && precision < Measure::kDecimalPrecisionCount && archPrecision >= 0 &&
         archPrecision < Measure::kFractionPrecisionCount && Measure::SystemAllowsUnit(system, units);
}

bool MeasurementOptions::SetUnits(int32_t system, int32_t units, int32_t precision, int32_t archPrecision) {
  if (!IsValidUnitSelection(system, units, precision, archPrecision)) return false;
  // Reached only when all four values pass, so no mix of old and new values can arise. Page
  // records a manager already holds keep their own units.
  system_ = system, displayUnits_ = units, displayPrecision_ = precision, archPrecision_ = archPrecision;
  return true;
}

}  // namespace OXU
