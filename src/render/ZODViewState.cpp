/*
 * Maps page coordinates to a device rectangle and back. Centre, zoom, rotation and the fit flags
 * are the settings; UpdateTransform builds the page-to-device matrix from them and derives its
 * inverse, the visible page area, the scroll fractions and the scale. Panning and the zoom setters
 * change settings only, so an UpdateTransform has to follow before the matrices show the change.
 * Transform and the matrix stack work on the matrix itself without touching the settings, so the
 * next UpdateTransform overwrites their effect.
 */
#include "render/ZODViewState.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "geometry/GeometryTolerance.h"

namespace OXU {
namespace {

// Intermediate points stay in double precision and are narrowed to float only when they are stored
// in the view's fields.
struct Point2 {
  double x;
  double y;
};

struct Bounds {
  double minX;
  double maxX;
  double minY;
  double maxY;
};

// Points are row vectors: the matrix stands on the right and its third row holds the translation.
// Then relies on the same convention.
Point2 Apply(const DLMatrix& m, double x, double y) {
  return {x * m.m00() + y * m.m10() + m.m20(), x * m.m01() + y * m.m11() + m.m21()};
}

// The bounding box of the rectangle's four corners through m.
Bounds CornerBounds(const DLMatrix& m, const DLRect& r) {
  const Point2 corners[4] = {Apply(m, r.minX, r.minY), Apply(m, r.maxX, r.minY), Apply(m, r.minX, r.maxY),
                             Apply(m, r.maxX, r.maxY)};
  Bounds b{corners[0].x, corners[0].x, corners[0].y, corners[0].y};
  for (const Point2& p : corners) {
    b.minX = std::min(b.minX, p.x);
    b.maxX = std::max(b.maxX, p.x);
    b.minY = std::min(b.minY, p.y);
    b.maxY = std::max(b.maxY, p.y);
  }
  return b;
}

DLMatrix Affine(double m00, double m01, double m10, double m11, double m20, double m21) {
  DLMatrix m;
  m.SetAffine(m00, m01, m10, m11, m20, m21);
  return m;
}

DLMatrix Translation(double tx, double ty) { return Affine(1.0, 0.0, 0.0, 1.0, tx, ty); }
// A positive angle turns counter-clockwise where y grows upwards: a quarter turn takes (1, 0) to
// (0, 1).
DLMatrix Rotation(double angle) {
  return Affine(std::cos(angle), std::sin(angle), -std::sin(angle), std::cos(angle), 0.0, 0.0);
}

// a x b: a applies first.
DLMatrix Then(const DLMatrix& a, const DLMatrix& b) {
  DLMatrix out;
  DLMatrix::Multiply(out, a, b);
  return out;
}

// The tolerance is absolute and applies to each element; 0 asks for equal values.
bool SameMatrix(const DLMatrix& a, const DLMatrix& b, double tolerance) {
  for (int i = 0; i < 9; ++i) {
    if (std::fabs(a.At(i / 3, i % 3) - b.At(i / 3, i % 3)) > tolerance) return false;
  }
  return true;
}

bool SameRect(const RECT& a, const RECT& b) {
  return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

// The negated comparisons also treat a NaN width or height as empty. A device rectangle with its
// bottom above its top is empty here, although UpdateTransform would swap the two.
bool IsEmptyArgument(const DLRect* page, const RECT* device) {
  return page == nullptr || device == nullptr || !(page->GetWidth() > 0.0f) || !(page->GetHeight() > 0.0f) ||
         device->right - device->left <= 0 || device->bottom - device->top <= 0;
}

}  // namespace

// Copies field by field, the matrix stack included, so a field added to the class has to be added
// here as well.
void ZODViewState::Assign(const ZODViewState& other) {
  if (this == &other) return;
  pageToDevice_ = other.pageToDevice_;
  deviceToPage_ = other.deviceToPage_;
  matrixStack_ = other.matrixStack_;
  fitToWindow_ = other.fitToWindow_;
  fitToWidth_ = other.fitToWidth_;
  keepAnchorVisible_ = other.keepAnchorVisible_;
  anchorY_ = other.anchorY_;
  centre_ = other.centre_;
  zoom_ = other.zoom_;
  minZoom_ = other.minZoom_;
  maxZoom_ = other.maxZoom_;
  rotation_ = other.rotation_;
  deviceRect_ = other.deviceRect_;
  visiblePageRect_ = other.visiblePageRect_;
  scale_ = other.scale_;
  scrollTop_ = other.scrollTop_;
  scrollBottom_ = other.scrollBottom_;
  scrollLeft_ = other.scrollLeft_;
  scrollRight_ = other.scrollRight_;
  pageDeviceWidth_ = other.pageDeviceWidth_;
  pageDeviceHeight_ = other.pageDeviceHeight_;
  scrollLeftCopy_ = other.scrollLeftCopy_;
  scrollTopCopy_ = other.scrollTopCopy_;
  pageExtents_ = other.pageExtents_;
}

// The matrix stack and pageExtents_ take no part, so two views can be equal and still differ in
// those.
bool ZODViewState::Equals(const ZODViewState& other) const {
  return CompareTransform(other) && CompareDetails(other);
}

// The matrix is compared within the geometry tolerance, the other fields exactly.
bool ZODViewState::CompareTransform(const ZODViewState& other) const {
  return SameMatrix(pageToDevice_, other.pageToDevice_, kGeometryTolerance) && fitToWindow_ == other.fitToWindow_ &&
         fitToWidth_ == other.fitToWidth_ && keepAnchorVisible_ == other.keepAnchorVisible_ &&
         anchorY_ == other.anchorY_ && SameRect(deviceRect_, other.deviceRect_);
}

// Everything here must match exactly, including the inverse matrix, so views that pass
// CompareTransform with a tiny difference may still fail here.
bool ZODViewState::CompareDetails(const ZODViewState& other) const {
  const DLRect& a = visiblePageRect_;
  const DLRect& b = other.visiblePageRect_;
  return rotation_ == other.rotation_ && zoom_ == other.zoom_ && minZoom_ == other.minZoom_ &&
         maxZoom_ == other.maxZoom_ && scale_ == other.scale_ && SameMatrix(deviceToPage_, other.deviceToPage_, 0.0) &&
         a.minX == b.minX && a.maxX == b.maxX && a.minY == b.minY && a.maxY == b.maxY &&
         centre_.x == other.centre_.x && centre_.y == other.centre_.y &&
         keepAnchorVisible_ == other.keepAnchorVisible_ && anchorY_ == other.anchorY_ &&
         scrollTop_ == other.scrollTop_ && scrollBottom_ == other.scrollBottom_ &&
         scrollLeft_ == other.scrollLeft_ && scrollRight_ == other.scrollRight_ &&
         pageDeviceWidth_ == other.pageDeviceWidth_ && pageDeviceHeight_ == other.pageDeviceHeight_ &&
         scrollLeftCopy_ == other.scrollLeftCopy_ && scrollTopCopy_ == other.scrollTopCopy_;
}

float ZODViewState::ClampZoom(float zoom) const { return std::min(std::max(zoom, minZoom_), maxZoom_); }

// A null device rectangle keeps the last one. Null page extents store the rectangle and stop,
// leaving matrices and scroll values as they were.
void ZODViewState::UpdateTransform(const DLRect* pageExtents, const RECT* deviceRect) {
  if (deviceRect != nullptr) {
    deviceRect_ = *deviceRect;
    if (deviceRect_.bottom < deviceRect_.top) std::swap(deviceRect_.top, deviceRect_.bottom);
  }
  if (pageExtents == nullptr) return;
  const DLRect& page = *pageExtents;
  const double width = std::abs(deviceRect_.right - deviceRect_.left);
  const double height = std::abs(deviceRect_.bottom - deviceRect_.top);

  if (fitToWindow_ || fitToWidth_) {
    const double cx = (page.minX + page.maxX) / 2.0;
    const double cy = (page.minY + page.maxY) / 2.0;
    // The page turns about its own centre, so its bounds stay centred on (cx, cy). A 600 x 800
    // page under a quarter turn is 800 wide, and a view 400 wide then fits it at zoom 0.5.
    const DLMatrix turn = Then(Then(Translation(-cx, -cy), Rotation(rotation_)), Translation(cx, cy));
    const Bounds turned = CornerBounds(turn, page);
    const float widthFit = static_cast<float>(width / (turned.maxX - turned.minX));
    if (fitToWidth_) {
      zoom_ = ClampZoom(widthFit);
      // Fitting the width keeps the vertical position: y is the current centre on the turned page,
      // and half is half the view's height in page units.
      double y = Apply(turn, centre_.x, centre_.y).y;
      const double half = (height / zoom_) / 2.0;
      // The view moves only as far as needed to bring the anchor to its edge. With y = 500, half =
      // 100 and the anchor at 650, y becomes 550.
      if (keepAnchorVisible_) {
        if (anchorY_ < y - half) {
          y = anchorY_ + half;
        } else if (anchorY_ > y + half) {
          y = anchorY_ - half;
        }
      }
      // This runs after the anchor step, so the page's edges have the last word. For a page from 0
      // to 800 and half = 100, y stays between 100 and 700. A page no taller than the view is
      // centred instead.
      if (height / zoom_ < turned.maxY - turned.minY) {
        if (y > turned.maxY - half) {
          y = turned.maxY - half;
        } else if (y < turned.minY + half) {
          y = turned.minY + half;
        }
      } else {
        y = cy;
      }
      // centre_ is kept in unturned page coordinates, so the result is turned back. Using cx
      // centres the page across the view.
      const DLMatrix unturn = Then(Then(Translation(-cx, -cy), Rotation(-rotation_)), Translation(cx, cy));
      const Point2 c = Apply(unturn, cx, y);
      centre_ = DLPoint(static_cast<float>(c.x), static_cast<float>(c.y));
    } else {
      const float heightFit = static_cast<float>(height / (turned.maxY - turned.minY));
      // The smaller ratio lets both directions fit, unless the zoom limits step in.
      zoom_ = ClampZoom(std::min(widthFit, heightFit));
      centre_ = DLPoint(static_cast<float>(cx), static_cast<float>(cy));
    }
  }

  // Page y grows upwards, device y downwards: a rectangle with height flips the y axis.
  const double flip = deviceRect_.top < deviceRect_.bottom ? -1.0 : 1.0;
  // The order matters: the centre goes to the origin, so that scaling, turning and flipping happen
  // around it, and then to the middle of the device rectangle. With centre (300, 400), zoom 0.5,
  // no rotation and a 400 x 300 view at the origin, page point (300, 500) lands at (200, 100).
  DLMatrix m = Then(Translation(-centre_.x, -centre_.y), Affine(zoom_, 0.0, 0.0, zoom_, 0.0, 0.0));
  m = Then(m, Rotation(rotation_));
  m = Then(m, Affine(1.0, 0.0, 0.0, flip, 0.0, 0.0));
  pageToDevice_ = Then(m, Translation(deviceRect_.left + width / 2.0, deviceRect_.top + height / 2.0));
  AfterTransformChange(false);

  const Bounds device = CornerBounds(pageToDevice_, page);
  pageDeviceWidth_ = static_cast<float>(device.maxX - device.minX);
  pageDeviceHeight_ = static_cast<float>(device.maxY - device.minY);
  // The visible part of the page as fractions of its device box, held within the page at either
  // end. A box 400 wide starting at -100 in a view from 0 to 200 gives 0.25 and 0.75.
  scrollLeft_ = std::max(0.0f, static_cast<float>((deviceRect_.left - device.minX) / pageDeviceWidth_));
  scrollRight_ = std::min(1.0f, static_cast<float>((deviceRect_.right - device.minX) / pageDeviceWidth_));
  scrollTop_ = std::max(0.0f, static_cast<float>((deviceRect_.top - device.minY) / pageDeviceHeight_));
  scrollBottom_ = std::min(1.0f, static_cast<float>((deviceRect_.bottom - device.minY) / pageDeviceHeight_));
  scrollLeftCopy_ = scrollLeft_;
  scrollTopCopy_ = scrollTop_;
  scale_ = pageToDevice_.TransformLength(1.0f);
}

// All four corners are needed because the view may be turned against the page. The result is then
// the upright box around the turned view, which is larger than the view itself.
void ZODViewState::ComputeVisibleRect() {
  // The device rectangle is measured from the origin, as the views place it.
  const double w = deviceRect_.right - deviceRect_.left;
  const double h = deviceRect_.bottom - deviceRect_.top;
  const Point2 corners[4] = {Apply(deviceToPage_, 0.0, 0.0), Apply(deviceToPage_, w, 0.0),
                             Apply(deviceToPage_, 0.0, h), Apply(deviceToPage_, w, h)};
  DLRect visible(DLPoint(static_cast<float>(corners[0].x), static_cast<float>(corners[0].y)));
  for (const Point2& p : corners) visible.AddPoint(DLPoint(static_cast<float>(p.x), static_cast<float>(p.y)));
  visiblePageRect_ = visible;
}

void ZODViewState::AfterTransformChange(bool refreshScale) {
  // A singular transform keeps the last inverse: there is no better way back to the page.
  DLMatrix inverse = pageToDevice_;
  // The inversion works on a copy, so a failed one cannot damage the inverse in use.
  if (inverse.Invert()) deviceToPage_ = inverse;
  ComputeVisibleRect();
  if (refreshScale) scale_ = pageToDevice_.TransformLength(1.0f);
}

// m applies before the present mapping, so it takes coordinates into the space that was mapped
// until now. Nothing is pushed, so PopMatrix cannot undo this step by itself.
void ZODViewState::Transform(const DLMatrix& m) {
  pageToDevice_ = Then(m, pageToDevice_);
  AfterTransformChange(true);
}

// The matrix is saved even when m is null, so each push can be paired with one pop. With keepScale
// the scale stays as it was, while PopMatrix always recomputes it.
void ZODViewState::PushMatrix(const DLMatrix* m, bool replace, bool keepScale) {
  matrixStack_.push_back(pageToDevice_);
  if (m != nullptr) pageToDevice_ = replace ? *m : Then(*m, pageToDevice_);
  AfterTransformChange(!keepScale);
}

void ZODViewState::PopMatrix() {
  if (matrixStack_.empty()) return;
  pageToDevice_ = matrixStack_.back();
  matrixStack_.pop_back();
  AfterTransformChange(true);
}

// Sets the mode only; zoom and centre follow at the next UpdateTransform.
void ZODViewState::SetFitToWindow() {
  fitToWindow_ = true;
  fitToWidth_ = false;
  keepAnchorVisible_ = false;
  anchorY_ = 0.0f;
}

void ZODViewState::FitWidth(const DLRect* pageExtents, const RECT* deviceRect) {
  // The mode is set before the check, so it is remembered even when there is no page or window to
  // fit yet.
  fitToWidth_ = true;
  fitToWindow_ = false;
  if (IsEmptyArgument(pageExtents, deviceRect)) return;
  UpdateTransform(pageExtents, deviceRect);
  const Bounds device = CornerBounds(pageToDevice_, *pageExtents);
  const double left = device.minX - 1.0;
  const double right = device.maxX + 1.0;
  const Point2 c = Apply(deviceToPage_, (right + left) / 2.0, (deviceRect->top + deviceRect->bottom) / 2.0);
  centre_ = DLPoint(static_cast<float>(c.x), static_cast<float>(c.y));
  MultiplyZoom(static_cast<float>((deviceRect->right - deviceRect->left) / (right - left)));
  // MultiplyZoom cleared both fit flags, so the mode is set again. The update below therefore
  // works out the zoom from the page width once more.
  fitToWidth_ = true;
  fitToWindow_ = false;
  UpdateTransform(pageExtents, deviceRect);
}

void ZODViewState::ScrollToEdge(const DLRect* pageExtents, const RECT* deviceRect, bool top) {
  // With fit to window still on, UpdateTransform would centre the page again and undo the scroll.
  // Fit to width may stay on, as it keeps the vertical position.
  fitToWindow_ = false;
  if (IsEmptyArgument(pageExtents, deviceRect)) return;
  UpdateTransform(pageExtents, deviceRect);
  const Bounds device = CornerBounds(pageToDevice_, *pageExtents);
  // The distance that brings the page's edge onto the view's edge: a page box starting at -120 in
  // a view whose top is 0 has to move down by 120.
  const double shift = top ? deviceRect->top - device.minY : deviceRect->bottom - device.maxY;
  const POINT delta{0, static_cast<LONG>(shift)};
  Pan(&delta);
  UpdateTransform(pageExtents, deviceRect);
}

void ZODViewState::ScrollToTop(const DLRect* pageExtents, const RECT* deviceRect) {
  ScrollToEdge(pageExtents, deviceRect, true);
}

void ZODViewState::ScrollToBottom(const DLRect* pageExtents, const RECT* deviceRect) {
  ScrollToEdge(pageExtents, deviceRect, false);
}

// The content follows delta, so the centre moves the other way. Delta is a distance, so only the
// linear part of the inverse is used. At zoom 2 without rotation, a delta of (10, 20) moves the
// centre by (-5, 10), as page y grows upwards. The inverse must be up to date.
void ZODViewState::Pan(const POINT* delta) {
  const double dx = -static_cast<double>(delta->x);
  const double dy = -static_cast<double>(delta->y);
  centre_.x += static_cast<float>(dy * deviceToPage_.m10() + dx * deviceToPage_.m00());
  centre_.y += static_cast<float>(dy * deviceToPage_.m11() + dx * deviceToPage_.m01());
}

// Leaves both fit modes, since UpdateTransform would otherwise replace the zoom with the fitted
// one.
void ZODViewState::SetZoom(float zoom) {
  fitToWindow_ = fitToWidth_ = false;
  zoom_ = ClampZoom(zoom);
}

void ZODViewState::MultiplyZoom(float factor) {
  fitToWindow_ = fitToWidth_ = false;
  zoom_ = ClampZoom(zoom_ * factor);
}

// Keeps the page point under the given device point in place. Zooming works around the view's
// centre, so the point drifts and is panned back: with the centre at 200 and the point at 300, a
// factor of 2 takes it to 400 and the pan is -100. The drift is measured after the zoom was
// clamped, so it also holds at the zoom limits, to within a pixel.
void ZODViewState::ZoomAtPoint(float factor, const float* devicePoint, const DLRect* pageExtents,
                               const RECT* deviceRect) {
  const Point2 page = Apply(deviceToPage_, devicePoint[0], devicePoint[1]);
  MultiplyZoom(factor);
  UpdateTransform(pageExtents, deviceRect);
  const Point2 back = Apply(pageToDevice_, page.x, page.y);
  const POINT delta{static_cast<LONG>(devicePoint[0] - back.x), static_cast<LONG>(devicePoint[1] - back.y)};
  Pan(&delta);
  UpdateTransform(pageExtents, deviceRect);
}

// An all-zero rectangle on either side gives no ratio, and the zoom stays. The smaller ratio wins:
// going from 800 x 600 to 400 x 450 gives 0.5 and 0.75, so the zoom halves. The new rectangle is
// not stored here; UpdateTransform does that.
void ZODViewState::AdjustZoomToViewport(const RECT* newDeviceRect) {
  const RECT zero{0, 0, 0, 0};
  if (newDeviceRect == nullptr || SameRect(deviceRect_, zero) || SameRect(*newDeviceRect, zero)) return;
  const float heightRatio = static_cast<float>(newDeviceRect->bottom - newDeviceRect->top) /
                            static_cast<float>(deviceRect_.bottom - deviceRect_.top);
  const float widthRatio = static_cast<float>(newDeviceRect->right - newDeviceRect->left) /
                           static_cast<float>(deviceRect_.right - deviceRect_.left);
  zoom_ = ClampZoom(zoom_ * std::min(heightRatio, widthRatio));
}

// Sets up a view 100 units wide at the nearest quarter turn and returns its height. A 600 x 800
// page gives 133 upright and 75 when turned on its side. The matrices are not rebuilt here.
int ZODViewState::SetNominalView(float angle, const DLRect* pageExtents) {
  const float a = static_cast<float>(NormalizeAngle(angle));
  pageExtents_ = *pageExtents;
  centre_ = DLPoint((pageExtents->minX + pageExtents->maxX) / 2.0f, (pageExtents->minY + pageExtents->maxY) / 2.0f);
  deviceRect_.left = deviceRect_.top = 0;
  deviceRect_.right = 100;

  const float pi = static_cast<float>(kPi);
  float snapped = a;
  // Neighbouring ranges share their end points, so the order of the tests decides the ties:
  // exactly pi/4 snaps to 0 and exactly 3 pi/4 to pi.
  if (a <= pi / 4.0f || a >= 7.0f * pi / 4.0f) {
    snapped = 0.0f;
  } else if (a >= 3.0f * pi / 4.0f && a <= 5.0f * pi / 4.0f) {
    snapped = pi;
  } else if (a >= pi / 4.0f && a <= 3.0f * pi / 4.0f) {
    snapped = pi / 2.0f;
  } else if (a >= 5.0f * pi / 4.0f && a <= 7.0f * pi / 4.0f) {
    snapped = 3.0f * pi / 2.0f;
  }
  // Comparing floats exactly works here because snapped was assigned from these same values.
  const bool upright = snapped == 0.0f || snapped == pi;
  const float across = upright ? pageExtents->GetWidth() : pageExtents->GetHeight();
  const float along = upright ? pageExtents->GetHeight() : pageExtents->GetWidth();

  rotation_ = snapped;
  fitToWindow_ = false;
  // A page without width across the view has no nominal height, and its zoom stays.
  if (!(across > 0.0f)) {
    deviceRect_.bottom = 0;
    return 0;
  }
  deviceRect_.bottom = static_cast<LONG>(along / across * 100.0f);
  zoom_ = ClampZoom(100.0f / across);
  return deviceRect_.bottom;
}

}  // namespace OXU
