/*
 * Works out the scale, the turn and the page point to centre for a page or a region on paper.
 * LayOutPage compares orientations to decide on a turn, then takes the scale from a fit to an area
 * of the paper or from the chosen factor. A region goes through FitRegion first, which prepares a
 * scale for both the turned and the unturned case.
 */
#include "ui/tasks/PrintPageLayout.h"

#include <algorithm>
#include <cmath>

namespace OXU {
namespace {

constexpr double kOrientationMargin = 1e-7;
// A fit leaves a hair of the printable area free, so rounding never cuts the page's edge.
constexpr float kFitShrink = 0.999f;

float Distance(const DLPoint& a, const DLPoint& b) { return std::hypot(b.x - a.x, b.y - a.y); }

float Fit(float printableWidth, float printableHeight, float width, float height) {
  // The smaller ratio wins so that both sides fit: a 612 by 792 page on 8 by 10.5 inches gives
  // min(0.01307, 0.01326), less the shrink about 0.01306.
  return std::min(printableWidth / width, printableHeight / height) * kFitShrink;
}

bool NearAngle(float degrees, float target) {
  // fmod keeps the sign of its input, so -90 stays -90 and needs the added 360 to become 270.
  float turned = std::fmod(degrees, 360.0f);
  if (turned < 0.0f) turned += 360.0f;
  return std::fabs(turned - target) <= 1.0f;
}

// The factor of scale modes 2 to 4, in inches per page unit.
float ChosenScale(const PrintJobSettings& settings, float baseScale, double calibratedFactor) {
  double factor = 1.0;
  switch (settings.scaleMode) {
    case PrintScaleMode::kStandardScale:
      factor = settings.StandardFactor();
      break;
    case PrintScaleMode::kCustomRatio:
      // An output of zero or less gives a factor of 0 instead of a division by zero; 1 to 2 gives
      // 0.5.
      factor = settings.ratioOutput > 0.0 ? settings.ratioOriginal / settings.ratioOutput : 0.0;
      break;
    case PrintScaleMode::kCalibrated:
      factor = calibratedFactor;
      break;
    default:
      break;
  }
  // With nonPaperspaceUnits the factor already is the scale. Otherwise it multiplies the page's
  // own size: 0.5 at a base scale of 1/72 gives 1/144 inch per unit.
  return settings.nonPaperspaceUnits ? static_cast<float>(factor) : static_cast<float>(factor * baseScale);
}

bool ScalesByFactor(PrintScaleMode mode) {
  return mode == PrintScaleMode::kStandardScale || mode == PrintScaleMode::kCustomRatio ||
         mode == PrintScaleMode::kCalibrated;
}

}  // namespace

bool IsLandscape(float width, float height) {
  // The sum is made in double because a float of 612 would lose the 1e-7 to rounding, and a 612 by
  // 612 page would then count as landscape.
  return static_cast<double>(height) + kOrientationMargin <= static_cast<double>(width);
}

DLPoint PrintRegion::Centre() const {
  // The midpoint of a diagonal is the centre even when the region lies at an angle.
  return DLPoint((corners[0].x + corners[2].x) / 2.0f, (corners[0].y + corners[2].y) / 2.0f);
}

void PrintRegion::Extent(float& width, float& height) const {
  float minX = corners[0].x, maxX = corners[0].x, minY = corners[0].y, maxY = corners[0].y;
  for (const DLPoint& corner : corners) {
    minX = std::min(minX, corner.x);
    maxX = std::max(maxX, corner.x);
    minY = std::min(minY, corner.y);
    maxY = std::max(maxY, corner.y);
  }
  width = maxX - minX;
  height = maxY - minY;
  if (NearAngle(rotation, 90.0f) || NearAngle(rotation, 270.0f)) std::swap(width, height);
}

PrintRegionFit FitRegion(const PrintRegion& region, const PrintPaper& paper) {
  PrintRegionFit fit;
  fit.centre = region.Centre();
  // The sides are measured along the region's edges, so a tilted region is not judged by its
  // larger bounding box, which is what Extent measures.
  float width = Distance(region.corners[0], region.corners[1]);
  float height = Distance(region.corners[1], region.corners[2]);
  fit.fitScale = Fit(paper.printableWidth, paper.printableHeight, width, height);
  // The two tests are equal exactly when the orientations differ, such as a landscape region on
  // portrait paper. When they agree nothing is swapped and both scales come out the same.
  if (IsLandscape(width, height) == paper.IsPortrait()) std::swap(width, height);
  fit.rotatedFitScale = Fit(paper.printableWidth, paper.printableHeight, width, height);
  return fit;
}

PrintPageLayout LayOutPage(const PrintJobSettings& settings, const PrintPaper& paper, const PrintPageGeometry& page,
                           const PrintRegion* region, double calibratedFactor) {
  PrintPageLayout layout;
  const PrintScaleMode mode = settings.scaleMode;
  if (region != nullptr) {
    const PrintRegionFit fit = FitRegion(*region, paper);
    layout.rotation = region->rotation;
    layout.offsetX = fit.centre.x;
    layout.offsetY = fit.centre.y;
    layout.scale = fit.fitScale;
    layout.clipToRegion = true;
    float width = 0.0f, height = 0.0f;
    region->Extent(width, height);
    if (settings.autoRotate && IsLandscape(width, height) == paper.IsPortrait()) {
      layout.scale = fit.rotatedFitScale;
      layout.rotation += 90.0f;
      layout.rotated = true;
    }
    if (mode == PrintScaleMode::kFitWithinBanners &&
        (paper.printableWidth > paper.bannerWidth || paper.printableHeight > paper.bannerHeight)) {
      const float x = paper.printableWidth != 0.0f ? paper.bannerWidth / paper.printableWidth : 1.0f;
      const float y = paper.printableHeight != 0.0f ? paper.bannerHeight / paper.printableHeight : 1.0f;
      // Shrinks the fit already made to the area the banners leave: 8 by 9 out of 8 by 10 inches
      // gives min(1, 0.9), a tenth smaller.
      layout.scale *= std::min(x, y);
    } else if (ScalesByFactor(mode)) {
      layout.scale = ChosenScale(settings, page.baseScale, calibratedFactor);
    }
    return layout;
  }

  layout.offsetX = page.centreX;
  layout.offsetY = page.centreY;
  const bool turn = settings.autoRotate && IsLandscape(page.width, page.height) == paper.IsPortrait();
  if (ScalesByFactor(mode)) {
    layout.scale = ChosenScale(settings, page.baseScale, calibratedFactor);
  } else {
    const bool banners = mode == PrintScaleMode::kFitWithinBanners;
    const float areaWidth = banners ? paper.bannerWidth : paper.printableWidth;
    const float areaHeight = banners ? paper.bannerHeight : paper.printableHeight;
    // A turned page has its height along the paper's width, so its sides are passed in swapped
    // order.
    layout.scale = turn ? Fit(areaWidth, areaHeight, page.height, page.width)
                        : Fit(areaWidth, areaHeight, page.width, page.height);
  }
  if (turn) {
    layout.rotation += 90.0f;
    layout.rotated = true;
  }
  return layout;
}

}  // namespace OXU
