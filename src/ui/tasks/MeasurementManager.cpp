/*
 * Keeps measuring options and a scale factor for single pages on top of the shared options, and
 * turns measured values into text. Records in pages_ are created only when something is set for a
 * page; a page without one is answered from the current options. Calibration converts the drawn
 * length to the page's unit, stores the quotient on the page and then names it in the scale list
 * of the page's system. The page formatters expect values already in the page's unit, while the
 * category formatters take inches and convert them themselves.
 */
#include "ui/tasks/MeasurementManager.h"

#include <cmath>

#include "markup/model/MeasureFormatter.h"
#include "markup/model/MeasureUnits.h"
#include "ui/customisation/options/CPersistedSettings.h"
#include "ui/tasks/IMeasurementHost.h"

namespace OXU {

MeasurementManager::MeasurementManager(HWND parentWindow, IContainerOwner* owner, IMeasurementHost* host,
                                       Registration registration)
    : COX2DControlContainer(parentWindow, owner), host_(host), registration_(registration) {
  // The base constructor could only reach its own SetDefaultScale; here the call reaches this
  // class's override. It uses host_ and pages_, both already initialised, and finds no page
  // records to update yet.
  SetFullSizeScale();
  CPersistedSettings* store = host_ != nullptr ? host_->GetMeasurementSettingsStore() : nullptr;
  if (registration_ == Registration::kLive && store != nullptr) {
    store->RegisterXmlObject(this);
    store->RegisterIniPersister(this);
  }
}

MeasurementManager::~MeasurementManager() {
  // The store is asked for again through the host, so the host must outlive the manager. The
  // condition mirrors the constructor's: a temporary manager registered nothing and must not
  // remove anything.
  CPersistedSettings* store = host_ != nullptr ? host_->GetMeasurementSettingsStore() : nullptr;
  if (registration_ == Registration::kLive && store != nullptr) {
    store->UnregisterXmlObject(this);
    store->UnregisterIniPersister(this);
  }
}

// --- Pages ---

int MeasurementManager::GetCurrentPageIndex() const {
  if (host_ == nullptr) return 0;
  const int number = host_->GetMeasuredCurrentPage();
  // Page numbers start at 1: in a document of 12 pages, number 3 gives index 2, while 0 and 13
  // both give index 0. The result is never negative, which callers rely on when they index pages_.
  return number >= 1 && number <= host_->GetMeasuredPageCount() ? number - 1 : 0;
}

// The unit values are a snapshot: later changes of the options do not reach records already made.
// The flags and the factor keep their initial values, so a new record follows the default scale.
MeasurePageSettings MeasurementManager::DefaultRecord() const {
  MeasurePageSettings record;
  record.system = GetSystem();
  record.displayUnits = GetDisplayUnits();
  record.displayPrecision = GetDisplayPrecision();
  record.archPrecision = GetArchPrecision();
  return record;
}

// Fills the gap too: with two records and index 4, records 2, 3 and 4 are added. Growth may move
// the vector, so references into pages_ must be taken afterwards. Callers rule out a negative
// index first.
void MeasurementManager::GrowTo(int index) {
  while (static_cast<int>(pages_.size()) <= index) pages_.push_back(DefaultRecord());
}

MeasurePageSettings MeasurementManager::GetPageSettings(int index) const {
  // Returns a copy and creates no record, so merely reading a page does not freeze the current
  // options for it.
  return index >= 0 && index < static_cast<int>(pages_.size()) ? pages_[index] : DefaultRecord();
}

void MeasurementManager::GetPageScale(int32_t values[4]) const {
  const MeasurePageSettings page = GetPageSettings(GetCurrentPageIndex());
  values[0] = page.system, values[1] = page.displayUnits, values[2] = page.displayPrecision;
  values[3] = page.archPrecision;
}

bool MeasurementManager::SetPageOptions(int index, int32_t system, int32_t units, int32_t precision,
                                        int32_t archPrecision) {
  // Checked before growing, so a refused call leaves no new records behind.
  if (index < 0 || !IsValidUnitSelection(system, units, precision, archPrecision)) return false;
  GrowTo(index);
  MeasurePageSettings& page = pages_[index];
  page.system = system, page.displayUnits = units, page.displayPrecision = precision;
  page.archPrecision = archPrecision;
  page.useDefault = page.custom = false;
  return true;
}

bool MeasurementManager::SetCurrentPageOptions(int32_t system, int32_t units, int32_t precision,
                                               int32_t archPrecision) {
  return SetPageOptions(GetCurrentPageIndex(), system, units, precision, archPrecision);
}

bool MeasurementManager::CurrentPageHasOwnScale() const {
  const int index = GetCurrentPageIndex();
  return index < static_cast<int>(pages_.size()) && !pages_[index].useDefault;
}

double MeasurementManager::GetPageScaleFactor(int index) const {
  // Without a document even a page with a record of its own reports 1.0.
  if (host_ == nullptr || !host_->HasMeasuredDocument()) return 1.0;
  const bool recorded = index >= 0 && index < static_cast<int>(pages_.size());
  // A page's own factor comes first, for model pages too. With a default of 48, an ordinary page
  // that follows it gives 48, and a model page without a record gives 1.0.
  if (recorded && !pages_[index].useDefault) return pages_[index].factor;
  if (!host_->IsModelPage(index)) return GetDefaultScale().factor;
  return recorded ? pages_[index].factor : 1.0;
}

bool MeasurementManager::SetPageScaleFactor(double factor, int index) {
  // The page count bounds the index before GrowTo runs, so a stray index cannot add records past
  // the end of the document.
  if (host_ == nullptr || !host_->HasMeasuredDocument() || !Measure::IsUsableScaleFactor(factor) || index < 0 ||
      index >= host_->GetMeasuredPageCount())
    return false;
  GrowTo(index);
  pages_[index].factor = factor;
  // This clears the custom mark as well, so a caller storing a typed ratio has to call
  // SetPageCustom after this method, not before.
  pages_[index].useDefault = pages_[index].custom = false;
  return true;
}

MeasureScale MeasurementManager::GetPageScaleDescription() const {
  const int index = GetCurrentPageIndex();
  const MeasurePageSettings page = GetPageSettings(index);
  const double factor = GetPageScaleFactor(index);
  if (index < static_cast<int>(pages_.size()) && page.custom) return MeasureScale{factor, kCustomScaleName};
  const std::vector<MeasureScale>& list = GetScalesOfSystem(page.system);
  // Searched from the end, so of several entries with equal factors the later one gives the name.
  // After a first calibration to exactly 48 on an English list, the appended "Calibrated" entry is
  // found before the built-in 1/4" one. The comparison is exact, so a factor that differs by
  // rounding gets the fallback name.
  for (auto entry = list.rbegin(); entry != list.rend(); ++entry)
    if (entry->factor == factor) return *entry;
  return MeasureScale{factor, kCalibratedScaleName};
}

void MeasurementManager::SetPageCustom(int index, bool custom) {
  if (index >= 0 && index < static_cast<int>(pages_.size())) pages_[index].custom = custom;
}

// --- Scales ---

void MeasurementManager::SetDefaultScale(const MeasureScale& scale) {
  // The base method refuses such a factor silently; without this test the loop below would still
  // copy it into the pages.
  if (!Measure::IsUsableScaleFactor(scale.factor)) return;
  MeasurementOptions::SetDefaultScale(scale);
  if (host_ == nullptr || !host_->HasMeasuredDocument()) return;
  // There may be fewer records than pages or more, so the smaller count keeps both the vector
  // access and the host's page query in range.
  const int count = std::min(host_->GetMeasuredPageCount(), static_cast<int>(pages_.size()));
  for (int index = 0; index < count; ++index)
    if (pages_[index].useDefault && !host_->IsModelPage(index)) pages_[index].factor = scale.factor;
}

void MeasurementManager::UpdateChildren() {
  if (host_ == nullptr) return;
  DLString text = host_->GetMeasurementSettingsParameter();
  // The parameter separates its values with a plain bar, the option texts with "<|>": "1|0|2|0"
  // becomes "1<|>0<|>2<|>0". A valid text also marks the units as fixed by the host.
  text.Replace(u"|", u"<|>");
  SetOptionString(kUnits, text);
}

bool MeasurementManager::Calibrate(double drawingInches, double realLength) {
  const int index = GetCurrentPageIndex();
  // With feet as the page's unit, 3 drawn inches become 0.25; a real length of 12 feet then gives
  // the factor 12 / 0.25 = 48.
  const double drawing = ConvertFromInches(index, 1, drawingInches);
  if (!std::isfinite(drawing) || drawing == 0.0) return false;
  const double factor = realLength / drawing;
  // The page has to take the factor before the list is touched, so a failure leaves both
  // unchanged. A negative or zero real length is refused here.
  if (!Measure::IsUsableScaleFactor(factor) || !SetPageScaleFactor(factor, index)) return false;
  // The list matches by name, so calibrating again replaces the earlier "Calibrated" entry. Pages
  // calibrated before keep their own factors.
  SetScaleOfSystem(GetPageSettings(index).system, MeasureScale{factor, kCalibratedScaleName});
  return true;
}

// --- Conversion and texts ---

double MeasurementManager::ConvertFromInches(int index, int power, double value) const {
  // The power is 1 for lengths and 2 for areas: 144 square inches are 1 square foot. The page's
  // scale factor is not applied here.
  return Measure::ConvertUnits(Measure::kInches, GetPageSettings(index).displayUnits, power, value);
}

void MeasurementManager::FormatNumber(double value, int index, DLString& text) const {
  text = MeasureFormatter::DecimalText(value, GetPageSettings(index).displayPrecision);
  text += u" ";
}

void MeasurementManager::FormatLength(DLString& valueText, DLString& unitText, int index, double value) const {
  const MeasurePageSettings page = GetPageSettings(index);
  // Emptied first because the architectural and unitless paths return without setting a unit.
  unitText.Empty();
  if (page.system == Measure::kArchitectural) {
    FormatArchitectural(valueText, index, value);
    return;
  }
  FormatNumber(value, index, valueText);
  if (page.system == Measure::kUnitless) return;
  valueText += u" ";
  unitText = MeasureFormatter::LengthUnitText(page.system, page.displayUnits);
}

void MeasurementManager::FormatArea(DLString& valueText, DLString& unitText, int index, double value) const {
  const MeasurePageSettings page = GetPageSettings(index);
  // Areas are written with decimals even on an architectural page; only lengths have the
  // fractional form.
  FormatNumber(value, index, valueText);
  unitText = MeasureFormatter::AreaUnitText(page.system, page.displayUnits);
}

DLString MeasurementManager::FormatLengthText(int index, double value) const {
  DLString valueText, unitText;
  FormatLength(valueText, unitText, index, value);
  // No blank is added, since FormatLength already ended the value text as its system needs.
  valueText += unitText;
  return valueText;
}

DLString MeasurementManager::FormatAreaText(int index, double value) const {
  DLString valueText, unitText;
  FormatArea(valueText, unitText, index, value);
  valueText += u" ";
  valueText += unitText;
  return valueText;
}

void MeasurementManager::FormatArchitectural(DLString& text, int index, double value) const {
  const MeasurePageSettings page = GetPageSettings(index);
  text = MeasureFormatter::ArchitecturalText(value, page.displayUnits, page.archPrecision);
}

void MeasurementManager::FormatCategoryValue(const MeasureUnitSettings* category, double inches, DLString& valueText,
                                             DLString& unitText) const {
  valueText.Empty();
  unitText.Empty();
  if (category == nullptr) return;
  // The order differs from a page record's: kind, unit, system, fraction precision, decimal
  // precision.
  const int32_t* values = category->values;
  const int32_t system = values[2], unit = values[1];
  switch (values[0]) {
    case Measure::kLength: {
      const double length = Measure::ConvertUnits(Measure::kInches, unit, 1, inches);
      if (system == Measure::kArchitectural) {
        valueText = MeasureFormatter::ArchitecturalText(length, unit, values[3]);
        return;
      }
      // A number is followed by a blank, a length with a unit by one more.
      valueText = MeasureFormatter::DecimalText(length, values[4]);
      valueText += system == Measure::kUnitless ? u" " : u"  ";
      unitText = MeasureFormatter::LengthUnitText(system, unit);
      return;
    }
    case Measure::kArea:
      valueText = MeasureFormatter::DecimalText(Measure::ConvertUnits(Measure::kInches, unit, 2, inches), values[4]);
      valueText += u" ";
      unitText = MeasureFormatter::AreaUnitText(system, unit);
      return;
    case Measure::kCount:
      // For this kind the argument is the count itself, so nothing is converted.
      valueText = MeasureFormatter::CountText(inches);
      unitText = u"count";
      return;
    default: return;
  }
}

void MeasurementManager::FormatMeasureValue(const MeasureUnitSettings* category, int kind, double inches,
                                            DLString& valueText, DLString& unitText) const {
  valueText.Empty();
  unitText.Empty();
  if (category == nullptr || (kind != 1 && kind != 2)) return;
  // Works on a copy because the kind is overwritten; unit, system and precisions stay the
  // category's, so an area category in feet shows 24 inches as a length of 2 feet.
  MeasureUnitSettings asKind = *category;
  asKind.values[0] = kind == 1 ? Measure::kLength : Measure::kArea;
  FormatCategoryValue(&asKind, inches, valueText, unitText);
}

DLString MeasurementManager::FormatCategoryLabel(const MeasureUnitSettings* category, double inches) const {
  DLString valueText, unitText;
  FormatCategoryValue(category, inches, valueText, unitText);
  // A label has one blank between a decimal value and its unit and none after a decimal value
  // alone; an architectural length is written as its text is.
  const bool architectural =
      category != nullptr && category->values[0] == Measure::kLength && category->values[2] == Measure::kArchitectural;
  // Cuts the blanks FormatCategoryValue leaves at the end, so "12.50  " with unit "ft" becomes
  // "12.50 ft". The architectural test includes the kind because an area of such a category is a
  // decimal text as well.
  if (!architectural) valueText.Trim(false, true);
  if (unitText.GetLength() != 0) {
    valueText += u" ";
    valueText += unitText;
  }
  return valueText;
}

}  // namespace OXU
