// Measured values, leader placement, colours and copies of the measurement markups. Raw values
// are kept in world units, computed in double precision from the stored points.
#include "markup/model/RedlineMeasureElements.h"

#include <cmath>

#include "geometry/CPointList.h"
#include "markup/model/CMeasureCategory.h"

namespace OXU {

namespace {


double Distance(const DLPoint& a, const DLPoint& b) {
  const double dx = static_cast<double>(b.x) - a.x, dy = static_cast<double>(b.y) - a.y;
  return std::sqrt(dx * dx + dy * dy);
}

DLPoint Plus(const DLPoint& p, const DLVector& v) { return DLPoint(p.x + v.x, p.y + v.y); }

}  // namespace

double ApplyEnglishUnitFactor(int unit, int power, double value) {
  double factor = 1.0;
  switch (unit) {
    case 1: factor = 12.0; break;
    case 5: factor = 63360.0; break;
    case 8: factor = 36.0; break;
    default: break;
  }
  // factor^|power| by repeated squaring.
  double raised = 1.0, base = factor;
  for (unsigned n = static_cast<unsigned>(power < 0 ? -static_cast<int64_t>(power) : power); n != 0; n >>= 1) {
    if (n & 1u) raised *= base;
    base *= base;
  }
  return power >= 0 ? raised * value : (1.0 / raised) * value;
}

// --- The common part ---

void CRedlineMeasurePointsElement::MovePoint(const DLPoint& world, int index) {
  CRedlineElement::MovePoint(world, index);
  InvalidateCache();
}

bool CRedlineMeasurePointsElement::HasAreaCategory() const {
  return measureCategory_ != nullptr && measureCategory_->GetUnitSettings().values[0] == 1;
}

double CRedlineMeasurePointsElement::PathLength(bool closed) const {
  if (pointCount_ < 2) return 0.0;
  double length = 0.0;
  for (int i = 0; i + 1 < pointCount_; ++i) length += Distance(points_[i], points_[i + 1]);
  if (closed) length += Distance(points_[pointCount_ - 1], points_[0]);
  return length;
}

void CRedlineMeasurePointsElement::ComputeLeaderPoints() {
  if (pointCount_ < 2) return;
  DLRect box(points_[0]);
  for (int i = 1; i < pointCount_; ++i) box.AddPoint(points_[i]);
  const DLPoint centre((box.minX + box.maxX) / 2, (box.minY + box.maxY) / 2);
  if (HasAreaCategory() && IsArea()) {
    leaderPoint_ = centre;
    UpdateLeaderAnchor();
    return;
  }
  const DLPoint& a = points_[pointCount_ / 2 - 1];
  const DLPoint& b = points_[pointCount_ / 2];
  const DLPoint middle((a.x + b.x) / 2, (a.y + b.y) / 2);
  leaderAnchor_ = middle;
  const float d = (box.GetWidth() + box.GetHeight()) / 2 * 0.25f;
  DLVector across(b.x - a.x, b.y - a.y);
  across.SetAngle(std::atan2(across.y, across.x) + 1.5707964f);
  DLVector offset(d, 0.0f);
  if (across.GetLength() >= 1e-6f) offset = across.Scaled(d / across.GetLength());
  const DLPoint plus = Plus(middle, offset);
  const DLPoint minus = Plus(middle, DLVector(-offset.x, -offset.y));
  leaderPoint_ = Distance(minus, centre) > Distance(plus, centre) ? minus : plus;
}

void CRedlineMeasurePointsElement::CollectAreaColors(RedlineColorSet& colors) const {
  if (measureCategory_ == nullptr) return;
  const DLColor& c = measureCategory_->GetColor();
  colors.insert(c);
  if (!HasAreaCategory()) return;
  if (GetInvertMeasurements()) {
    colors.insert(DLColor(200, 200, 200));
    colors.insert(DLColor(55, 55, 55));
    return;
  }
  const auto tint = [](uint8_t v) { return static_cast<uint8_t>((v + 765) / 4); };
  colors.insert(DLColor(tint(c.red), tint(c.green), tint(c.blue)));
  colors.insert(DLColor(c.red / 4, c.green / 4, c.blue / 4));
}

DLColor CRedlineMeasurePointsElement::AreaFillColor(const DLColor& color) const {
  if (!GetInvertMeasurements()) return color;
  return DLColor(255 - color.red, 255 - color.green, 255 - color.blue);
}

void CRedlineMeasurePointsElement::FillAreaValues(RedlineMeasureValues& values) {
  RecomputeLength();
  RecomputeArea();
  values.values[0] = values.values[1] = values.values[4] = values.values[5] = 0.0;
  values.values[6] = rawLength_;
  values.values[7] = rawArea_;
}

// --- Types ---

void CRedlineMeasureLineElement::RecomputeLength() {
  CRedlineElement::RecomputeLength();
  if (pointCount_ >= 2) rawLength_ = Distance(points_[0], points_[1]);
}

bool CRedlineMeasureLineElement::CollectMeasureValues(RedlineMeasureValues& values) {
  values.values[0] = values.values[1] = 0.0;
  if (pointCount_ >= 2) {
    values.values[0] = Distance(points_[0], points_[1]);
    values.values[1] = std::atan2(static_cast<double>(points_[1].y) - points_[0].y,
                                  static_cast<double>(points_[1].x) - points_[0].x);
  }
  for (int i = 4; i < 8; ++i) values.values[i] = 0.0;
  return true;
}

bool CRedlineMeasureLineElement::CollectColors(RedlineColorSet& colors) const {
  if (measureCategory_ != nullptr) colors.insert(measureCategory_->GetColor());
  return false;
}

void CRedlineMeasurePolylineElement::RecomputeLength() {
  CRedlineElement::RecomputeLength();
  rawLength_ = PathLength(false);
}

bool CRedlineMeasurePolylineElement::CollectMeasureValues(RedlineMeasureValues& values) {
  RecomputeLength();
  values = RedlineMeasureValues{{0, 0, values.values[2], values.values[3], 0, 0, rawLength_, 0}, values.count};
  return true;
}

bool CRedlineMeasurePolylineElement::CollectColors(RedlineColorSet& colors) const {
  if (measureCategory_ != nullptr) colors.insert(measureCategory_->GetColor());
  return false;
}

std::unique_ptr<CRedlineElement> CRedlineMeasurePolygonElement::Clone() const {
  auto copy = std::make_unique<CRedlineMeasurePolygonElement>();
  CopyBaseTo(*copy);
  copy->BecomeType(kRedlineMeasurePolygon, u"MeasurePolygon", false);
  return copy;
}

void CRedlineMeasurePolygonElement::RecomputeLength() {
  CRedlineElement::RecomputeLength();
  rawLength_ = PathLength(true);
}

void CRedlineMeasurePolygonElement::RecomputeArea() {
  CRedlineElement::RecomputeArea();
  CPointList outline;
  for (int i = 0; i < pointCount_; ++i) outline.AddPoint(points_[i]);
  rawArea_ = outline.GetArea();
}

bool CRedlineMeasurePolygonElement::CollectMeasureValues(RedlineMeasureValues& values) {
  FillAreaValues(values);
  return true;
}

bool CRedlineMeasurePolygonElement::CollectColors(RedlineColorSet& colors) const {
  CollectAreaColors(colors);
  return false;
}

void CRedlineMeasureCircleElement::RecomputeLength() {
  CRedlineElement::RecomputeLength();
  if (pointCount_ >= 2) rawLength_ = 2.0 * kPi * Distance(points_[0], points_[1]);
}

void CRedlineMeasureCircleElement::RecomputeArea() {
  CRedlineElement::RecomputeArea();
  if (pointCount_ < 2) return;
  const double r = Distance(points_[0], points_[1]);
  rawArea_ = kPi * r * r;
}

bool CRedlineMeasureCircleElement::CollectMeasureValues(RedlineMeasureValues& values) {
  FillAreaValues(values);
  if (pointCount_ < 2) return true;
  values.values[0] = Distance(points_[0], points_[1]);
  values.values[1] = std::atan2(static_cast<double>(points_[1].y) - points_[0].y,
                                static_cast<double>(points_[1].x) - points_[0].x);
  return true;
}

bool CRedlineMeasureCircleElement::CollectColors(RedlineColorSet& colors) const {
  CollectAreaColors(colors);
  return false;
}

void CRedlineMeasureCircleElement::ComputeLeaderPoints() {
  if (pointCount_ != 2) return;
  const DLPoint& centre = points_[0];
  leaderAnchor_ = points_[1];
  const DLVector v(points_[1].x - centre.x, points_[1].y - centre.y);
  const float r = v.GetLength();
  if (HasAreaCategory()) {
    DLVector half = v;
    half.SetLength(r / 2);
    leaderPoint_ = Plus(centre, half);
  } else {
    leaderPoint_ = r < 1e-6f ? points_[1] : Plus(points_[1], v.Scaled(0.5f));
  }
}

void CRedlineMeasureCircleElement::UpdateLeaderAnchor() {
  if (pointCount_ != 2) return;
  const DLPoint& centre = points_[0];
  const float r = centre.Distance(points_[1]);
  const DLVector w(leaderPoint_.x - centre.x, leaderPoint_.y - centre.y);
  const float length = w.GetLength();
  leaderAnchor_ = length < 1e-6f ? DLPoint(centre.x + r, centre.y) : Plus(centre, w.Scaled(r / length));
}

bool CRedlineMeasureCountElement::CollectMeasureValues(RedlineMeasureValues& values) {
  values.values[0] = values.values[1] = 0.0;
  for (int i = 4; i < 8; ++i) values.values[i] = 0.0;
  values.count = 0;
  // Without a category there is nothing to count: no record.
  if (measureCategory_ == nullptr) return false;
  values.count = measureCategory_->CountLiveElements();
  return true;
}

bool CRedlineMeasureCountElement::CollectColors(RedlineColorSet& colors) const {
  if (measureCategory_ != nullptr) colors.insert(measureCategory_->GetColor());
  return false;
}

void CRedlineMeasureAreaElement::SetProperties(const CRedlineElementProperties& properties) {
  CRedlineElement::SetProperties(properties);
  properties_.Edit().DrawStyle = kDrawHighlight;
}

}  // namespace OXU
