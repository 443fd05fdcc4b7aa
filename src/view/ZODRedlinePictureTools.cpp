/*
 * Places loaded content by working out a scale, an angle and an origin and storing them as the
 * element's matrix. InitGeometry loads the pending file and clears the sized flag. UpdateGeometry
 * then derives the matrix from the press and the pointer and sets the flag by the size of the box,
 * and CompleteGeometry puts a natural-size matrix in its place when the flag is off. The raster
 * and stamp tools supply the content's size and natural scale to these shared steps.
 */
#include "view/ZODRedlinePictureTools.h"

#include <algorithm>
#include <cmath>

#include "geometry/DLMatrix.h"
#include "markup/model/RedlineRasterElement.h"
#include "markup/model/RedlineStampElement.h"
#include "markup/model/ZODRedlinePage.h"
#include "render/ZODViewState.h"
#include "view/ZODController.h"
#include "view/ZODView.h"

namespace OXU {
namespace {

// A page whose height in inches is unknown counts as a letter page standing up.
constexpr float kDefaultPageHeightInches = 11.0f;

// Zero counts as positive, so the result is never 0 and a drag straight along one axis still has a
// quadrant.
float Sign(float value) { return value < 0.0f ? -1.0f : 1.0f; }

}  // namespace

// --- Placing content ---

float CRedline_PlacedContentTool::ScreenUprightAngle() const {
  const ZODViewState* state = GetViewState();
  if (state == nullptr) return 0.0f;
  const DLMatrix& toPage = state->GetDeviceToPage();
  // A scale common to both terms cancels out: m01 = 2 with m00 = 0 gives the same quarter turn as
  // 1 with 0.
  return static_cast<float>(std::atan2(toPage.m01(), toPage.m00()));
}

void CRedline_PlacedContentTool::UpdateGeometry(CRedlineElement& element) {
  float width = 0.0f, height = 0.0f;
  // The negated comparisons also turn away NaN. Returning here leaves the matrix and the sized
  // flag as they were.
  if (!ContentSize(element, width, height) || !(width > 0.0f) || !(height > 0.0f)) return;
  const DLPoint& press = GetDownPosition();
  DLPoint at = GetCurrentPosition();
  const float least = LeastSpan();
  // Pushes the pointer away from the press on the side it is on. With a least span of 2, a press
  // at x = 100 and a pointer at 100.5 give 102; with 0 nothing moves.
  if (std::fabs(at.x - press.x) < least) at.x = press.x + Sign(at.x - press.x) * least;
  if (std::fabs(at.y - press.y) < least) at.y = press.y + Sign(at.y - press.y) * least;
  // The content's diagonal, from the press into the drag's quadrant, as long as the drag.
  const float dx = Sign(at.x - press.x) * width, dy = Sign(at.y - press.y) * height;
  // Content of 400 by 300 dragged from (100, 100) to (160, 180): the drag is 100 long and the
  // diagonal 500, so along is 0.2, the corner (180, 160) and the box 80 by 60. The divisor cannot
  // be zero, because both sizes are positive and Sign never gives 0.
  const float along = std::hypot(at.x - press.x, at.y - press.y) / std::hypot(dx, dy);
  const DLPoint corner(press.x + dx * along, press.y + dy * along);
  const float boxWidth = std::fabs(corner.x - press.x), boxHeight = std::fabs(corner.y - press.y);
  // The content's origin is its lower left corner on the screen.
  const DLPoint origin = ToPage(DLPoint(std::min(press.x, corner.x), std::max(press.y, corner.y)));
  // The view scale takes the box from device units to page lengths, and the content's size makes
  // that a factor per unit: a box width of 80 at scale 2 for a content width of 400 gives 0.1.
  const float scale = ViewScale();
  DLMatrix placement;
  DLMatrix::BuildTransform(placement, boxWidth / scale / width, boxHeight / scale / height, ScreenUprightAngle(),
                           origin.x, origin.y);
  element.SetElementToWorldMatrix(placement);
  // Decided anew at each update, so a drag that shrinks back to a small box ends as a click.
  sizedByDragging_ = boxWidth > kLeastSizingBox && boxHeight > kLeastSizingBox;
}

bool CRedline_PlacedContentTool::CompleteGeometry(CRedlineElement& element) {
  float width = 0.0f, height = 0.0f;
  // Nothing to place (the chosen file did not load): no markup, no undo step.
  if (!ContentSize(element, width, height) || !(width > 0.0f) || !(height > 0.0f)) return false;
  if (sizedByDragging_) return true;
  DLMatrix centred;
  // The content's centre goes to the origin before the scaling and turning, so that it lands on
  // the press point. For 400 by 300 at scale 0.5, the content's origin ends up 200 and 150 units
  // from the centre, scaled to 100 and 75 on the page.
  centred.SetAffine(1, 0, 0, 1, -width / 2, -height / 2);
  const double natural = NaturalScale(element);
  const DLPoint& at = GetPageDownPosition();
  DLMatrix placed, placement;
  DLMatrix::BuildTransform(placed, natural, natural, ScreenUprightAngle(), at.x, at.y);
  DLMatrix::Multiply(placement, centred, placed);
  element.SetElementToWorldMatrix(placement);
  // A second call now returns at the flag check and keeps this matrix.
  sizedByDragging_ = true;
  return true;
}

// --- Raster ---

void CRedline_RasterTool::InitGeometry(CRedlineElement& element) {
  SetSizedByDragging(false);
  auto* raster = dynamic_cast<CRedlineRasterElement*>(&element);
  ZODController* controller = GetController();
  if (raster == nullptr || raster->GetTypeId() != GetElementType() || controller == nullptr) return;
  DLString file;
  controller->GetPendingRasterFile(file);
  // Without a pending name nothing is loaded; CompleteGeometry settles through ContentSize whether
  // there is a picture to keep.
  if (file.GetLength() > 0) raster->LoadImageFile(file);
}

bool CRedline_RasterTool::ContentSize(CRedlineElement& element, float& width, float& height) const {
  const auto* raster = dynamic_cast<const CRedlineRasterElement*>(&element);
  int w = 0, h = 0, dpi = 0;
  if (raster == nullptr || !raster->GetRasterExtent(w, h, dpi)) return false;
  width = static_cast<float>(w);
  height = static_cast<float>(h);
  return true;
}

double CRedline_RasterTool::NaturalScale(CRedlineElement& element) const {
  const auto* raster = dynamic_cast<const CRedlineRasterElement*>(&element);
  int w = 0, h = 0, dpi = 0;
  if (raster == nullptr || !raster->GetRasterExtent(w, h, dpi)) return 0.0;
  const ZODController* controller = GetController();
  return controller != nullptr ? controller->PageLengthForDpi(dpi) : 0.0;
}

// --- Stamp ---

double CRedline_StampTool::StampToPage(CRedlineElement& element) const {
  const auto* stamp = dynamic_cast<const CRedlineStampElement*>(&element);
  const ZODController* controller = GetController();
  if (stamp == nullptr || controller == nullptr || controller->GetCurrentPage() == -1) return 1.0;
  // Stamp units go to inches and then to page units: 0.01 inch per stamp unit on a page unit of
  // 0.02 inch gives 0.5.
  return stamp->GetStampToInches() / controller->GetPageUnitInches();
}

void CRedline_StampTool::InitGeometry(CRedlineElement& element) {
  SetSizedByDragging(false);
  auto* stamp = dynamic_cast<CRedlineStampElement*>(&element);
  ZODController* controller = GetController();
  if (stamp == nullptr || stamp->GetTypeId() != GetElementType() || controller == nullptr) return;
  DLString file;
  controller->GetPendingStampTemplate(file);
  if (file.GetLength() > 0) stamp->LoadFromFile(file);
  float width = 0.0f, height = 0.0f, stampToInches = 0.0f, designedPageInches = 0.0f;
  stamp->GetStampSize(width, height, stampToInches, designedPageInches);
  // Fonts and lines keep the share of the page's height they were designed with.
  const ZODRedlinePage* page = stamp->GetPage();
  float pageInches = page != nullptr ? page->GetExtents().height * page->GetScaleToInches() : kDefaultPageHeightInches;
  // The first test catches zero, negative and NaN heights, the second an infinite one.
  if (!(pageInches > 0.0f) || !std::isfinite(pageInches)) pageInches = kDefaultPageHeightInches;
  const double factor = designedPageInches / (StampToPage(element) * pageInches);
  // A designed height of 0, or a division that gives no finite number, leaves fonts and lines
  // unscaled.
  if (factor > 0.0 && std::isfinite(factor)) stamp->ScaleFontAndLine(static_cast<float>(factor));
  // The placement matrices take the content to start at (0, 0), and the centring by half its size
  // depends on it. Content whose bounds begin at (30, 40) is therefore moved by (-30, -40).
  stamp->SetElementToWorldMatrix(DLMatrix());
  DLRect content;
  if (stamp->GetElements().GetContentBounds(content)) stamp->GetElements().MoveAll(-content.minX, -content.minY);
}

bool CRedline_StampTool::ContentSize(CRedlineElement& element, float& width, float& height) const {
  auto* stamp = dynamic_cast<CRedlineStampElement*>(&element);
  DLRect content;
  if (stamp == nullptr || !stamp->GetElements().GetContentBounds(content)) return false;
  width = std::fabs(content.GetWidth());
  height = std::fabs(content.GetHeight());
  return true;
}

double CRedline_StampTool::NaturalScale(CRedlineElement& element) const { return StampToPage(element); }

void CRedline_StampTool::AfterCreate(CRedlineElement& element) {
  // The placement matrix comes from the bounds measured before this expansion and is not worked
  // out again here.
  if (auto* stamp = dynamic_cast<CRedlineStampElement*>(&element)) stamp->ExpandTokens(true);
}

}  // namespace OXU
