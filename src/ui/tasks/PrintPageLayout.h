// Where and how large a page lands on the paper: the fit to the printable area (or to the area
// the banners leave), the standard, custom and calibrated scales, the turn by 90 degrees when the
// page and the paper differ in orientation, and the fit of a region (the current view or a
// region drawn with the print-region tool). Sizes of paper are in inches, of pages in page units.
#pragma once

#include "geometry/DLPoint.h"
#include "ui/tasks/PrintJobSettings.h"

namespace OXU {

struct PrintPaper {
  float paperWidth = 0.0f;
  float paperHeight = 0.0f;
  float printableWidth = 0.0f;
  float printableHeight = 0.0f;
  // What the print banners leave of the printable area.
  float bannerWidth = 0.0f;
  float bannerHeight = 0.0f;

  bool IsPortrait() const { return paperHeight > paperWidth; }
};

struct PrintPageGeometry {
  float baseScale = 1.0f;  // inches per page unit at the page's own (paper-space) size
  float width = 0.0f;
  float height = 0.0f;
  float centreX = 0.0f;
  float centreY = 0.0f;
};

// Four corners of a region in page coordinates, corners 0 and 2 opposite, and how it fits.
struct PrintRegion {
  DLPoint corners[4];
  float rotation = 0.0f;  // the view's rotation in degrees

  DLPoint Centre() const;
  // The extent along x and y, swapped when the view is turned by about 90 or 270 degrees.
  void Extent(float& width, float& height) const;
};

struct PrintRegionFit {
  DLPoint centre;
  float fitScale = 0.0f;
  float rotatedFitScale = 0.0f;
};
PrintRegionFit FitRegion(const PrintRegion& region, const PrintPaper& paper);

struct PrintPageLayout {
  float scale = 0.0f;     // inches per page unit on paper
  float rotation = 0.0f;  // degrees
  float offsetX = 0.0f;   // the page point at the middle of the printable area
  float offsetY = 0.0f;
  bool rotated = false;
  bool clipToRegion = false;
};

// `region` is null for a page printed whole; `calibratedFactor` is the measurement scale of
// the page (1 without one).
PrintPageLayout LayOutPage(const PrintJobSettings& settings, const PrintPaper& paper, const PrintPageGeometry& page,
                           const PrintRegion* region, double calibratedFactor);

// A size counts as landscape only when it is wider by more than rounding: a square is portrait.
bool IsLandscape(float width, float height);

}  // namespace OXU
