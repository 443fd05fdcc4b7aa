#include "geometry/CSimpleDCPathifier.h"

#include "platform/gdi/Gdi.h"

namespace OXU {

namespace {

// Coordinates beyond the grid's range, and values that are no number, are held at its edge:
// converting them to an integer as they are would be undefined.
int32_t ToGridCoordinate(double value) {
  constexpr double kEdge = 1 << 30;
  const double rounded = static_cast<double>(static_cast<float>(value)) + 0.5;
  if (!(rounded > -kEdge)) return static_cast<int32_t>(-kEdge);
  if (rounded >= kEdge) return static_cast<int32_t>(kEdge);
  return static_cast<int32_t>(rounded);
}

}  // namespace

void ToGridCoordinates(const DLMatrix& m, const DLPoint& p, double& x, double& y) {
  x = static_cast<double>(p.x) * m.m00() + static_cast<double>(p.y) * m.m10() + m.m20();
  y = static_cast<double>(p.x) * m.m01() + static_cast<double>(p.y) * m.m11() + m.m21();
}

POINT ToGridPoint(const DLMatrix& m, const DLPoint& p) {
  double x = 0, y = 0;
  ToGridCoordinates(m, p, x, y);
  return RoundToGrid(x, y);
}

POINT RoundToGrid(double x, double y) { return POINT{ToGridCoordinate(x), ToGridCoordinate(y)}; }

void CSimpleDCPathifier::SetTarget(HDC hdc, const DLMatrix* matrix) {
  hdc_ = hdc;
  matrix_ = matrix;
}

void CSimpleDCPathifier::AddPoint(const DLPoint& p) {
  ++count_;
  if (!hdc_ || !matrix_) return;
  last_ = ToGridPoint(*matrix_, p);
  if (newFigure_) {
    first_ = last_;
    newFigure_ = false;
    MoveToEx(hdc_, last_.x, last_.y, nullptr);
  } else {
    LineTo(hdc_, last_.x, last_.y);
  }
}

void CSimpleDCPathifier::EndFigure(bool close) {
  // A figure that received no point has nothing to end.
  if (hdc_ && matrix_ && !newFigure_) {
    if (close) {
      LineTo(hdc_, first_.x, first_.y);
      CloseFigure(hdc_);
    } else {
      LineTo(hdc_, last_.x + 1, last_.y);
    }
  }
  newFigure_ = true;
}

}  // namespace OXU
