// The settings of a print job as the print driver holds them: what is printed (range, pages,
// copies), in which colours, at which scale and turned how, with which reports, and the
// PrintOptions keys of the settings store they are kept in between sessions.
#pragma once

#include <cstdint>
#include <vector>

#include "foundation/DLString.h"

namespace OXU {

class CSettings;

enum class PrintRange : int32_t { kAllPages = 0, kCurrentPage = 1, kDesignatedPages = 2, kCurrentView = 3 };
enum class PrintColourMode : int32_t { kLinesAsBlack = 0, kGrayscale = 1, kOriginal = 2 };
enum class PrintScaleMode : int32_t {
  kFitToPage = 0,
  kFitWithinBanners = 1,
  kStandardScale = 2,
  kCustomRatio = 3,
  kCalibrated = 4,
};

// The standard scales: indices 1..5 are inch scales, 6..8 metric ones, 0 full size.
constexpr int kFirstMetricScale = 6;
constexpr int kLastStandardScale = 8;
// The factor of a standard scale for the unit type (true: millimetres); 1 for full size and for
// an index of the other unit type.
double StandardScaleFactor(int index, bool metric);
// The denominator of the ratio "1/N" a standard scale shows.
int StandardScaleDenominator(int index, bool metric);
// The Scale page's texts of a standard scale of the unit type: its list entry ("Full", "1/4
// inch", "1/50") and its label ("1/4 inch = 1 foot", "1 mm = 50 mm").
DLString StandardScaleEntry(int index, bool metric);
DLString StandardScaleLabel(int index, bool metric);

struct PrintJobSettings {
  static constexpr float kDefaultMinimumLineWeight = 0.005906f;  // inches

  PrintRange range = PrintRange::kAllPages;
  std::vector<int> pages;  // page indices in print order
  int copies = 1;
  PrintColourMode colourMode = PrintColourMode::kGrayscale;
  bool forceMonochrome = false;
  bool allColoursBlack = false;
  bool outlineHides = false;
  float minimumLineWeight = kDefaultMinimumLineWeight;
  bool lineUnitPoints = false;
  bool unitMillimetres = false;
  bool autoRotate = false;  // until the settings are read
  PrintScaleMode scaleMode = PrintScaleMode::kFitToPage;
  int inchScale = 0;
  int metricScale = 0;
  double ratioOriginal = 1.0;
  double ratioOutput = 1.0;
  bool nonPaperspaceUnits = false;
  bool printChangemarks = true;
  bool printReasons = true;
  bool defaultsSaved = false;
  // The printer is on the list of printers whose pages go out as raster bands.
  bool optimizeForPdf = false;

  // The PrintOptions keys into these settings; the colour mode follows the flags and what the
  // printer can do. Values the store should not hold (a line weight that is not a small positive
  // length) fall back to the default and are named in `refused`.
  void Read(CSettings& store, bool colourPrinter, std::vector<DLString>* refused = nullptr);
  void Save(CSettings& store) const;
  // The built-in values of the defaults dialog's "Clear Defaults".
  void ResetToDefaults();
  // The two flags of the colour mode.
  void ApplyColourMode();
  // The factor of the standard scale selected for the unit type.
  double StandardFactor() const;
};

}  // namespace OXU
