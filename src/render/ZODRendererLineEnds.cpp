// Line-end markers: arrowheads, dots, squares and diamonds filled in the line's colour.
#include <cmath>

#include "geometry/CEvaluatableElipticalArcSegment.h"
#include "geometry/GeometryTolerance.h"
#include "render/ZODRenderer.h"
#include "render/ZODViewState.h"

namespace OXU {
namespace {

enum LineEndKind : int {
  kFirstMarker = 3,
  kTriangle = 3,
  kSquare = 17,
  kCircle = 18,
  kDiamond = 19,
  kArrowhead = 20,
};

// The arrowhead's base lies this many marker sizes behind its tip.
constexpr float kArrowSetBack = 1.2f;

DLPoint Offset(const DLPoint& p, const DLVector& v) { return DLPoint(p.x + v.x, p.y + v.y); }

DLVector AtLength(DLVector v, float length) {
  v.SetLength(length);
  return v;
}

DLVector Turned(DLVector v, float angle) {
  v.Rotate(angle);
  return v;
}

}  // namespace

float ZODRenderer::GetThinMarkerSize() const {
  if (viewState_ == nullptr) return 0.0f;
  // Device units per page unit along the diagonal, cached with the view's transform.
  const float deviceLength = viewState_->GetPageToDevice().TransformLength(1.0f);
  return deviceLength > 0.0f ? 2.0f / deviceLength : 0.0f;
}

bool ZODRenderer::DrawLineEndMarker(int kind, DLPoint* point, const DLVector* direction) {
  if (kind < kFirstMarker) return false;
  const float a = state_.penWidth == 0.0f ? GetThinMarkerSize() : state_.penWidth;

  const DLColor savedBrush = state_.brushColor;
  if (!(state_.brushColor == state_.penColor)) {
    const DLColor pen = state_.penColor;
    SetBrushColor(&pen);
  }

  const DLPoint p = *point;
  const DLVector v = *direction;
  DLPoint moved = p;
  if (kind == kArrowhead) {
    const float length = v.GetLength();
    if (length < kGeometryTolerance) {
      moved = DLPoint(p.x - kArrowSetBack * a, p.y);
    } else {
      const float back = kArrowSetBack * a / length;
      moved = DLPoint(p.x - v.x * back, p.y - v.y * back);
    }
  }

  const float pi = static_cast<float>(kPi);
  switch (kind) {
    case kTriangle: {
      const DLVector half = AtLength(v, a / 2.0f);
      const DLPoint corners[3] = {Offset(p, Turned(half, pi / 2.0f)), Offset(p, Turned(half, 3.0f * pi / 2.0f)),
                                  Offset(p, AtLength(v, a))};
      DrawPolygon(corners, 3, false, nullptr);
      break;
    }
    case kSquare:
    case kDiamond: {
      DLVector u = AtLength(v, 0.95f * a);
      if (kind == kSquare) u.Rotate(pi / 4.0f);
      DLPoint corners[4];
      for (DLPoint& corner : corners) {
        corner = Offset(p, u);
        u.Rotate(pi / 2.0f);
      }
      DrawPolygon(corners, 4, false, nullptr);
      break;
    }
    case kCircle: {
      CEvaluatableElipticalArcSegment arc;
      arc.SetArc(a, a, 0.0, 0.0, kTwoPi, false, p.x, p.y);
      DrawEllipse(&arc, true, false);
      break;
    }
    case kArrowhead: {
      DLVector w = Turned(AtLength(DLVector(-v.x, -v.y), 2.0f * a), pi / 6.0f);
      const DLPoint first = Offset(p, w);
      w.Rotate(-pi / 3.0f);
      const DLPoint corners[3] = {p, first, Offset(p, w)};
      DrawPolygon(corners, 3, false, nullptr);
      break;
    }
    default:
      break;
  }

  SetBrushColor(&savedBrush);
  if (kind != kArrowhead) return false;
  *point = moved;
  return true;
}

}  // namespace OXU
