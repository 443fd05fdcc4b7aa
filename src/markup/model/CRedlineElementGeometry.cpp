// The markup base: the point list, bounds, the edits of the element-to-world matrix, point
// editing and the leader anchor of measurements.
//
// Points are kept in element coordinates as floats; the matrix maps them to the page in
// double precision and the result is stored as float again. A matrix without an inverse (all
// its points on one line) cannot tell where a world position lies in the element: resizing
// and rotating such a markup leave it unchanged.
#include <algorithm>
#include <cmath>
#include <vector>

#include "geometry/PolygonMeasures.h"
#include "markup/model/CRedlineElement.h"
#include "markup/model/RedlineElementLogEvents.h"
#include "markup/model/ZODRedlinePage.h"

namespace OXU {

namespace {

// Holds a markup's points and the matrix that places them on the page. World positions coming in
// go through the inverse matrix, and points going out go through the matrix itself. Moving,
// resizing and rotating leave the points alone and replace the matrix through ChangeMatrix, which
// also marks the cached measurements as outdated. Changing a point or the leader point with
// MovePoint or SetLeaderPoint recomputes the leader anchor, which is kept in element coordinates
// like the points.
constexpr int kPointGrowth = 10;

struct DoublePoint {
  double x;
  double y;
};

// Points are row vectors: m20 and m21 hold the translation, and in a product the left matrix acts
// first. The result stays in double, so the correcting translations in Resize and Rotate are not
// rounded to float beforehand.
DoublePoint Apply(const DLMatrix& m, double x, double y) {
  return {x * m.m00() + y * m.m10() + m.m20(), x * m.m01() + y * m.m11() + m.m21()};
}

DLMatrix Affine(double m00, double m01, double m10, double m11, double m20, double m21) {
  DLMatrix m;
  m.SetAffine(m00, m01, m10, m11, m20, m21);
  return m;
}

// A positive angle turns the x axis towards the y axis: a quarter turn takes (1, 0) to (0, 1).
DLMatrix Rotation(double angle) {
  return Affine(std::cos(angle), std::sin(angle), -std::sin(angle), std::cos(angle), 0.0, 0.0);
}

DLMatrix Translation(double x, double y) { return Affine(1.0, 0.0, 0.0, 1.0, x, y); }

// m := m x next.
void Then(DLMatrix& m, const DLMatrix& next) {
  DLMatrix product;
  DLMatrix::Multiply(product, m, next);
  m = product;
}

// World to element coordinates, through the matrix itself when it has no inverse.
DLPoint WorldToElement(const DLMatrix& m, const DLPoint& world) {
  DLMatrix inverse(m);
  return inverse.Invert() ? inverse.TransformPoint(world) : m.TransformPoint(world);
}

}  // namespace

float CRedlineElement::GetPageHeight() const { return page_ != nullptr ? page_->GetExtents().height : 1.0f; }

// --- Points ---

void CRedlineElement::InitPoints() {
  // An existing array is kept with its points, so a repeated call loses nothing.
  if (points_ != nullptr) return;
  points_ = std::make_unique<DLPoint[]>(kPointGrowth);
  pointCapacity_ = kPointGrowth;
  pointCount_ = 0;
}

void CRedlineElement::AddPoint(const DLPoint& point) {
  // Also covers an element without an array, where both numbers are 0. After SetPoints the array
  // is exactly full, so adding to 5 points reallocates to a capacity of 15.
  if (pointCount_ >= pointCapacity_) {
    auto grown = std::make_unique<DLPoint[]>(pointCapacity_ + kPointGrowth);
    std::copy(points_.get(), points_.get() + pointCount_, grown.get());
    points_ = std::move(grown);
    pointCapacity_ += kPointGrowth;
  }
  points_[pointCount_++] = point;
}

void CRedlineElement::SetPoints(const DLPoint* points, int count) {
  // The old array is released before the copy, so points must not refer to this element's own
  // array. A null pointer or a count of 0 just empties the list.
  points_.reset();
  pointCapacity_ = pointCount_ = 0;
  if (points == nullptr || count <= 0) return;
  points_ = std::make_unique<DLPoint[]>(count);
  std::copy(points, points + count, points_.get());
  pointCapacity_ = pointCount_ = count;
}

void CRedlineElement::FreePoints() {
  points_.reset();
  pointCapacity_ = pointCount_ = 0;
}

void CRedlineElement::RemoveConsecutiveDuplicatePoints(bool doIt) {
  if (!doIt) return;
  std::vector<DLPoint> kept;
  CopyWithoutRepeats(points_.get(), pointCount_, kept);
  // The array is replaced only when a point was dropped.
  if (static_cast<int>(kept.size()) < pointCount_) SetPoints(kept.data(), static_cast<int>(kept.size()));
}

int CRedlineElement::RemoveLastPoint() {
  // Two points always remain, so a line cannot shrink to a single point. The return value is the
  // count after the call.
  if (pointCount_ > 2) --pointCount_;
  return pointCount_;
}

bool CRedlineElement::GetPoint(DLPoint& out, int index) const {
  if (index < 0 || index >= pointCount_) return false;
  out = elementToWorld_.Get().TransformPoint(points_[index]);
  return true;
}

void CRedlineElement::MovePoint(const DLPoint& world, int index) {
  if (index < 0 || index >= pointCount_) return;
  points_[index] = WorldToElement(elementToWorld_.Get(), world);
  UpdateLeaderAnchor();
}

// --- Bounds ---

void CRedlineElement::ComputeWorldBounds(DLRect& bounds) {
  // Without points, bounds is left untouched, so the caller must supply a meaningful value or
  // check the count first.
  for (int i = 0; i < pointCount_; ++i) {
    const DLPoint world = elementToWorld_.Get().TransformPoint(points_[i]);
    if (i == 0) {
      bounds = DLRect(world);
    } else {
      bounds.AddPoint(world);
    }
  }
}

void CRedlineElement::ComputeBounds(DLRect& bounds) {
  ComputeWorldBounds(bounds);
  const bool hasHeight = page_ != nullptr && GetPageHeight() > 0.0f;
  // The margin scales with the page: line width 3 on a page 600 high gives 3 * (600 / 60) = 30
  // world units on each side.
  const float margin = hasHeight ? static_cast<float>(GetLineWidth() * (GetPageHeight() / 60.0)) : 1.0f;
  // The min and max keep a negative margin from shrinking the box.
  bounds.minX = std::min(bounds.minX, bounds.minX - margin);
  bounds.maxX = std::max(bounds.maxX, bounds.maxX + margin);
  bounds.minY = std::min(bounds.minY, bounds.minY - margin);
  bounds.maxY = std::max(bounds.maxY, bounds.maxY + margin);
}

// Unlike ComputeWorldBounds, this continues a rectangle begun by other elements; the first point
// replaces bounds only while started is false.
void CRedlineElement::ExtendWorldBounds(DLRect& bounds, bool& started) {
  if (points_ == nullptr) return;
  for (int i = 0; i < pointCount_; ++i) {
    const DLPoint world = elementToWorld_.Get().TransformPoint(points_[i]);
    if (!started) {
      bounds = DLRect(world);
      started = true;
    } else {
      bounds.AddPoint(world);
    }
  }
}

bool CRedlineElement::IsInsideRect(int left, int top, int right, int bottom) const {
  return left <= deviceBounds_.left && deviceBounds_.right <= right && top <= deviceBounds_.top &&
         deviceBounds_.bottom <= bottom;
}

bool CRedlineElement::IsOutsidePage() const {
  if (page_ == nullptr) return true;
  const RedlinePageExtents page = page_->GetExtents();
  for (int i = 0; i < pointCount_; ++i) {
    const DLPoint& p = points_[i];
    if (p.x >= page.x && p.x <= page.x + page.width && p.y >= page.y && p.y <= page.y + page.height) return false;
  }
  return true;
}

// --- Matrix edits ---

void CRedlineElement::ChangeMatrix(const DLMatrix& matrix) {
  elementToWorld_.Edit() = matrix;
  // Raw length and area are in world units, so a new matrix makes them and their texts outdated.
  InvalidateCache();
}

void CRedlineElement::Move(float dx, float dy) {
  CRedlineElement_Move_LogEvent event(&guid_, dx, dy);
  DLMatrix moved(elementToWorld_.Get());
  // The translation acts after the rest of the matrix, so dx and dy are world distances whatever
  // the rotation or scale.
  moved.Set(2, 0, moved.m20() + dx);
  moved.Set(2, 1, moved.m21() + dy);
  ChangeMatrix(moved);
}

// The lengths of axis and cross are the scale factors, and the direction of axis is the one scaled
// by the first. With an identity matrix, axis (2, 0), cross (0, 1) and anchor (10, 5), x doubles,
// the anchor lands at (20, 5) and is shifted back by 10; a point at (12, 5) ends at (14, 5).
void CRedlineElement::Resize(const DLPoint& anchor, DLVector& axis, DLVector& cross) {
  DLMatrix inverse(elementToWorld_.Get());
  if (!inverse.Invert()) return;
  const float along = axis.GetLength();
  const float across = cross.GetLength();
  CRedlineElement_Resize_LogEvent event(&guid_, along, across);
  const DLPoint local = inverse.TransformPoint(anchor);
  const double alpha = std::atan2(axis.y, axis.x);
  DLMatrix e(elementToWorld_.Get());
  // Turning axis onto the x axis lets a plain x and y scale do the work; the opposite turn
  // follows.
  Then(e, Rotation(-alpha));
  Then(e, Affine(along, 0.0, 0.0, across, 0.0, 0.0));
  Then(e, Rotation(alpha));
  const DoublePoint reached = Apply(e, local.x, local.y);
  Then(e, Translation(anchor.x - reached.x, anchor.y - reached.y));
  ChangeMatrix(e);
}

void CRedlineElement::Rotate(const DLPoint& centre, float radians) {
  DLMatrix inverse(elementToWorld_.Get());
  if (!inverse.Invert()) return;
  CRedlineElement_Rotate_LogEvent event(&guid_, radians * kDegreesPerRadian);
  const DLPoint local = inverse.TransformPoint(centre);
  DLMatrix e(elementToWorld_.Get());
  Then(e, Translation(-local.x, -local.y));
  Then(e, Rotation(radians));
  const DoublePoint reached = Apply(e, local.x, local.y);
  // Brings the centre back to where it was, so it is the fixed point of the turn. With an identity
  // matrix and centre (1, 0), a quarter turn takes (2, 0) to (1, 1).
  Then(e, Translation(centre.x - reached.x, centre.y - reached.y));
  ChangeMatrix(e);
}

void CRedlineElement::SetElementToWorldMatrix(const DLMatrix& matrix) {
  CRedlineElement_SetElementToWorldMatrix_LogEvent event(&guid_, &elementToWorld_.Get(), &matrix);
  // Passing the element's own matrix is logged but changes nothing, and the cached measurements
  // stay valid.
  if (&matrix != &elementToWorld_.Get()) ChangeMatrix(matrix);
}

void CRedlineElement::ScaleFontAndLine(float factor) {
  SetFontSize(GetFontSize() * factor);
  SetLineWidth(GetLineWidth() * factor);
}

// --- Leader ---

void CRedlineElement::GetLeaderPoint(DLPoint& out) const { out = elementToWorld_.Get().TransformPoint(leaderPoint_); }

void CRedlineElement::SetLeaderPoint(const DLPoint& world) {
  // Stored in element coordinates, the leader point follows later matrix changes.
  leaderPoint_ = WorldToElement(elementToWorld_.Get(), world);
  UpdateLeaderAnchor();
}

// Picks the nearest candidate to the leader point among the perpendicular feet on the segments and
// the points themselves. For points (0, 0) and (10, 0) with the leader at (4, 3), the foot (4, 0)
// at distance 3 beats the end at distance 5. Distances are measured in element coordinates.
void CRedlineElement::UpdateLeaderAnchor() {
  bool found = false;
  float nearest = 0.0f;
  DLPoint anchor;
  const auto consider = [&](const DLPoint& candidate) {
    const float distance = candidate.Distance(leaderPoint_);
    // The strict comparison keeps the earlier candidate on a tie, so a foot wins over a point
    // equally far away.
    if (!found || distance < nearest) {
      found = true;
      nearest = distance;
      anchor = candidate;
    }
  };
  const auto segment = [&](const DLPoint& a, const DLPoint& b) {
    DLPoint foot;
    if (PerpendicularFoot(a, b, leaderPoint_, foot)) consider(foot);
  };
  for (int i = 0; i + 1 < pointCount_; ++i) segment(points_[i], points_[i + 1]);
  // An area also has the edge from its last point back to the first, which the loop above does not
  // reach.
  if (IsArea() && pointCount_ > 0) segment(points_[0], points_[pointCount_ - 1]);
  for (int i = 0; i < pointCount_; ++i) consider(points_[i]);
  // Without points there is no candidate, and the previous anchor stays.
  if (found) leaderAnchor_ = anchor;
}

}  // namespace OXU
