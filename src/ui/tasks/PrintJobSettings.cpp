/*
 * Moves the print settings between memory and the settings store, and turns the index of a
 * standard scale into its texts and factor. Read derives the colour mode from the two stored
 * colour flags; ApplyColourMode goes the other way and has to run between a change of mode and
 * Save, because Save writes the flags and not the mode. The scale functions share one table, in
 * which an index other than 0 belongs to a single unit type.
 */
#include "ui/tasks/PrintJobSettings.h"

#include <cmath>

#include "foundation/Settings.h"
#include "ui/shell/ShellModule.h"
#include "view/DisplayOptionKeys.h"

namespace OXU {
namespace {

namespace Key = PrintOption;
constexpr int32_t kSection = PrintOption::kSection;
// The thickest line weight the store may ask for, in inches.
constexpr float kLargestLineWeight = 1.0f;

constexpr unsigned kStringMillimetres = 757;
constexpr unsigned kStringInch = 759;
constexpr unsigned kStringFoot = 760;
constexpr unsigned kStringFull = 762;

// The denominator compares like units: 1/4 inch for a foot is 12 / (1/4) = 48, and 3/16 inch gives
// 64. Metric rows have no fraction because their texts are built from the denominator.
struct StandardScale {
  int denominator;
  bool metric;
  const char16_t* fraction;  // of an inch scale: the drawing's inch that stands for a foot
};
// Index 0 is full size in both unit types.
constexpr StandardScale kStandardScales[kLastStandardScale + 1] = {
    {1, false, u"1 "},     {24, false, u"1/2 "}, {48, false, u"1/4 "}, {96, false, u"1/8 "}, {192, false, u"1/16 "},
    {64, false, u"3/16 "}, {10, true, nullptr},  {50, true, nullptr},  {100, true, nullptr},
};

// The range is tested before the table is read, so an index of -1 or 9 is refused without touching
// it. With `metric` true, 6 to 8 pass and 2 does not.
bool IsScaleOf(int index, bool metric) {
  return index == 0 || (index > 0 && index <= kLastStandardScale && kStandardScales[index].metric == metric);
}

}  // namespace

DLString StandardScaleEntry(int index, bool metric) {
  if (index == 0) return ShellString(kStringFull);
  if (!IsScaleOf(index, metric)) return DLString();
  if (metric) {
    DLString entry(u"1/");
    entry += DLString(kStandardScales[index].denominator);
    return entry;
  }
  // The fraction already ends in a blank, so the unit can follow directly.
  DLString entry(kStandardScales[index].fraction);
  entry += ShellString(kStringInch);
  return entry;
}

// A metric label has the same unit on both sides, so index 7 compares 1 with 50 millimetres. An
// inch scale is set against a foot, except full size, which is one inch to one inch.
DLString StandardScaleLabel(int index, bool metric) {
  if (!IsScaleOf(index, metric)) return DLString();
  const DLString unit = ShellString(metric ? kStringMillimetres : kStringInch);
  DLString label(metric ? u"1 " : kStandardScales[index].fraction);
  label += unit;
  if (metric) {
    label += u" = ";
    label += DLString(index == 0 ? 1 : kStandardScales[index].denominator);
    label += u" ";
    label += unit;
  } else {
    label += u" = 1 ";
    label += index == 0 ? unit : ShellString(kStringFoot);
  }
  return label;
}

int StandardScaleDenominator(int index, bool metric) {
  // The fallback is 1 and not 0 because StandardScaleFactor divides by the result; inch index 2
  // gives 1/48, about 0.0208.
  if (index <= 0 || index > kLastStandardScale || kStandardScales[index].metric != metric) return 1;
  return kStandardScales[index].denominator;
}

double StandardScaleFactor(int index, bool metric) { return 1.0 / StandardScaleDenominator(index, metric); }

double PrintJobSettings::StandardFactor() const {
  // Each unit type has its own selected index, so changing the unit brings back the scale last
  // chosen for it.
  return StandardScaleFactor(unitMillimetres ? metricScale : inchScale, unitMillimetres);
}

// At most one flag ends up set; kOriginal clears both, which Read turns back into kOriginal on a
// colour printer.
void PrintJobSettings::ApplyColourMode() {
  allColoursBlack = colourMode == PrintColourMode::kLinesAsBlack;
  forceMonochrome = colourMode == PrintColourMode::kGrayscale;
}

// The colour mode is worked out last because it needs both flags. With both clear, a colour
// printer gets kOriginal and any other kGrayscale; allColoursBlack alone gives kLinesAsBlack, and
// with both set kGrayscale wins.
void PrintJobSettings::Read(CSettings& store, bool colourPrinter, std::vector<DLString>* refused) {
  minimumLineWeight = store.GetReal(kSection, Key::kMinimumLineWeight);
  // The finite test is needed because NaN compares false with both bounds and would pass as in
  // range. The refused value is fetched again as text, so the caller can show what the store held.
  if (!std::isfinite(minimumLineWeight) || minimumLineWeight < 0.0f || minimumLineWeight > kLargestLineWeight) {
    if (refused != nullptr) refused->push_back(store.GetString(kSection, Key::kMinimumLineWeight));
    minimumLineWeight = kDefaultMinimumLineWeight;
  }
  forceMonochrome = store.GetBool(kSection, Key::kForceMonochrome);
  allColoursBlack = store.GetBool(kSection, Key::kAllColorsBlack);
  outlineHides = store.GetBool(kSection, Key::kOutlineHides);
  autoRotate = store.GetBool(kSection, Key::kAutoRotate);
  // A clear flag leaves the current scale mode alone, since Save records only whether the mode was
  // kFitWithinBanners.
  if (store.GetBool(kSection, Key::kPrintInsideBanners)) scaleMode = PrintScaleMode::kFitWithinBanners;
  // Designated pages are never kept: whatever else the store holds reads as all pages.
  const int storedRange = store.GetInt(kSection, Key::kPrintRange);
  range = storedRange == 1 ? PrintRange::kCurrentPage
                           : storedRange == 3 ? PrintRange::kCurrentView : PrintRange::kAllPages;
  lineUnitPoints = store.GetInt(kSection, Key::kLineThicknessUnit) == 1;
  unitMillimetres = store.GetInt(kSection, Key::kUnitType) == 1;
  printChangemarks = store.GetBool(kSection, Key::kChangemarks);
  printReasons = store.GetBool(kSection, Key::kExportRedactionReasons);
  defaultsSaved = store.GetBool(kSection, Key::kPersistSettings);
  // Original colours only for a colour printer with neither flag set.
  if (colourPrinter && !allColoursBlack)
    colourMode = forceMonochrome ? PrintColourMode::kGrayscale : PrintColourMode::kOriginal;
  else
    colourMode = forceMonochrome || !allColoursBlack ? PrintColourMode::kGrayscale : PrintColourMode::kLinesAsBlack;
}

void PrintJobSettings::Save(CSettings& store) const {
  store.SetReal(kSection, Key::kMinimumLineWeight, minimumLineWeight);
  store.SetBool(kSection, Key::kForceMonochrome, forceMonochrome);
  store.SetBool(kSection, Key::kAllColorsBlack, allColoursBlack);
  store.SetBool(kSection, Key::kOutlineHides, outlineHides);
  store.SetBool(kSection, Key::kAutoRotate, autoRotate);
  store.SetBool(kSection, Key::kPrintInsideBanners, scaleMode == PrintScaleMode::kFitWithinBanners);
  const int storedRange = range == PrintRange::kAllPages ? 0 : range == PrintRange::kCurrentView ? 3 : 1;
  store.SetInt(kSection, Key::kPrintRange, storedRange);
  store.SetInt(kSection, Key::kLineThicknessUnit, lineUnitPoints ? 1 : 0);
  store.SetInt(kSection, Key::kUnitType, unitMillimetres ? 1 : 0);
  store.SetBool(kSection, Key::kChangemarks, printChangemarks);
  store.SetBool(kSection, Key::kExportRedactionReasons, printReasons);
  store.SetBool(kSection, Key::kPersistSettings, defaultsSaved);
}

// Sets the colour mode but not its two flags, so ApplyColourMode has to follow before a Save. The
// copies, the page list, both scale indices and outlineHides keep their values.
void PrintJobSettings::ResetToDefaults() {
  ratioOriginal = ratioOutput = 1.0;
  scaleMode = PrintScaleMode::kFitToPage;
  unitMillimetres = false;
  range = PrintRange::kAllPages;
  lineUnitPoints = false;
  colourMode = PrintColourMode::kGrayscale;
  autoRotate = true;
  printChangemarks = true;
  printReasons = true;
  minimumLineWeight = kDefaultMinimumLineWeight;
  nonPaperspaceUnits = false;
  defaultsSaved = false;
  optimizeForPdf = false;
}

}  // namespace OXU
