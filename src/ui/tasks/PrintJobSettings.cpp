#include "ui/tasks/PrintJobSettings.h"

#include <cmath>

#include "foundation/Settings.h"
#include "view/DisplayOptionKeys.h"

namespace OXU {
namespace {

namespace Key = PrintOption;
constexpr int32_t kSection = PrintOption::kSection;
// The thickest line weight the store may ask for, in inches.
constexpr float kLargestLineWeight = 1.0f;

struct StandardScale {
  int denominator;
  bool metric;
};
// Index 0 is full size in both unit types.
constexpr StandardScale kStandardScales[kLastStandardScale + 1] = {
    {1, false}, {24, false}, {48, false}, {96, false}, {192, false}, {64, false}, {10, true}, {50, true}, {100, true},
};

}  // namespace

int StandardScaleDenominator(int index, bool metric) {
  if (index <= 0 || index > kLastStandardScale || kStandardScales[index].metric != metric) return 1;
  return kStandardScales[index].denominator;
}

double StandardScaleFactor(int index, bool metric) { return 1.0 / StandardScaleDenominator(index, metric); }

double PrintJobSettings::StandardFactor() const {
  return StandardScaleFactor(unitMillimetres ? metricScale : inchScale, unitMillimetres);
}

void PrintJobSettings::ApplyColourMode() {
  allColoursBlack = colourMode == PrintColourMode::kLinesAsBlack;
  forceMonochrome = colourMode == PrintColourMode::kGrayscale;
}

void PrintJobSettings::Read(CSettings& store, bool colourPrinter, std::vector<DLString>* refused) {
  minimumLineWeight = store.GetReal(kSection, Key::kMinimumLineWeight);
  if (!std::isfinite(minimumLineWeight) || minimumLineWeight < 0.0f || minimumLineWeight > kLargestLineWeight) {
    if (refused != nullptr) refused->push_back(store.GetString(kSection, Key::kMinimumLineWeight));
    minimumLineWeight = kDefaultMinimumLineWeight;
  }
  forceMonochrome = store.GetBool(kSection, Key::kForceMonochrome);
  allColoursBlack = store.GetBool(kSection, Key::kAllColorsBlack);
  outlineHides = store.GetBool(kSection, Key::kOutlineHides);
  autoRotate = store.GetBool(kSection, Key::kAutoRotate);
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
}

}  // namespace OXU
