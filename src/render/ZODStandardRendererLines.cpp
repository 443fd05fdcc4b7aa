// The screen renderer's lines: points, runs, segments, line groups, polylines, halo outlines and
// full circles. Lines thinner than two pixels get their end pixel painted, which GDI leaves out.
#include <algorithm>
#include <cmath>

#include "geometry/CEvaluatableElipticalArcSegment.h"
#include "platform/gdi/Gdi.h"
#include "render/ZODStandardRenderer.h"
#include "render/ZODViewState.h"

namespace OXU {
namespace {

// Strokes lines in device pixels: the drawing methods map their page points, draw into the target
// device context and, where they mirror, repeat the same device points in the hit map, so that
// both agree. Segments, groups and polylines use the pen of the current state and go to a solid or
// a styled stroke by line style; DrawPoint and DrawRun make their own pen and do not mirror.
// DrawEllipse accepts full circles alone and paints the disc through DrawPoint. Extents enclose
// the mapped points, without the pen's width.
constexpr double kFullTurnRadians = 6.283185307179586;
// Below this device width GDI's lines leave out their end pixel visibly.
constexpr float kEndPixelWidth = 2.0f;

void StoreBox(DLRect* extents, const POINT* points, int count) {
  if (extents == nullptr || count < 1) return;
  DLRect box(DLPoint(static_cast<float>(points[0].x), static_cast<float>(points[0].y)));
  for (int i = 1; i < count; ++i) box.AddPoint(DLPoint(static_cast<float>(points[i].x), static_cast<float>(points[i].y)));
  *extents = box;
}

}  // namespace

// A dashed style without a pattern counts as undashed. An index other than these three counts as
// dashed without a look at the pattern.
bool ZODStandardRenderer::HasDashes() const {
  const int index = state_.linestyleIndex;
  if (index == kLinestyleSolid || index == kLinestyleInvisible) return false;
  return !(index == kLinestyleDashed && state_.linestylePattern == nullptr);
}

void ZODStandardRenderer::StrokeSolidPolyline(HDC dc, const POINT* points, int count) {
  Polyline(dc, points, count);
  // LineTo stops before its target, so a step from 40 to 41 paints just pixel 40, the end.
  // cachedPenWidth_ must belong to the pen in dc, which is why callers realise the pen first.
  if (cachedPenWidth_ < kEndPixelWidth) {
    const POINT& end = points[count - 1];
    MoveToEx(dc, end.x, end.y, nullptr);
    LineTo(dc, end.x + 1, end.y);
  }
}

void ZODStandardRenderer::DrawPoint(const DLPoint* point, const DLColor* color, float size, int, DLRect* extents) {
  if (targetDC_ == nullptr || point == nullptr || color == nullptr) return;
  const float scale = viewState_ != nullptr ? viewState_->GetPageToDevice().TransformLength(1.0f) : 1.0f;
  // Width 0 asks GDI for a one-pixel pen at any scale. Other sizes are cut to whole pixels: 1.5 at
  // scale 3 gives 4.
  const int width = std::fabs(size) < 1e-6f ? 0 : static_cast<int>(size * scale);
  HPEN pen = CreatePen(PS_SOLID, width, ResolveGdiColor(*color));
  HGDIOBJ replaced = SelectObject(targetDC_, pen);
  const POINT p = ToDevicePoint(*point);
  // A wide round pen paints a dot of its diameter.
  MoveToEx(targetDC_, p.x, p.y, nullptr);
  LineTo(targetDC_, p.x + 1, p.y);
  // The pen has to leave the device context before it can be deleted, and the one selected before
  // comes back into force.
  SelectObject(targetDC_, replaced);
  DeleteObject(pen);
  StoreBox(extents, &p, 1);
}

void ZODStandardRenderer::DrawRun(const DLPoint* from, const DLPoint* to, const DLColor* color, float width,
                                  DLRect* extents) {
  if (targetDC_ == nullptr || from == nullptr || to == nullptr || color == nullptr) return;
  const float scale = viewState_ != nullptr ? viewState_->GetPageToDevice().TransformLength(1.0f) : 1.0f;
  const int deviceWidth = std::fabs(width) < 1e-6f ? 0 : static_cast<int>(width * scale);
  HPEN pen = CreatePen(PS_SOLID, deviceWidth, ResolveGdiColor(*color));
  HGDIOBJ replaced = SelectObject(targetDC_, pen);
  const POINT ends[2] = {ToDevicePoint(*from), ToDevicePoint(*to)};
  MoveToEx(targetDC_, ends[0].x, ends[0].y, nullptr);
  LineTo(targetDC_, ends[1].x, ends[1].y);
  SelectObject(targetDC_, replaced);
  DeleteObject(pen);
  StoreBox(extents, ends, 2);
}

void ZODStandardRenderer::DrawLineSegment(const DLPoint* from, const DLPoint* to, DLRect* extents) {
  if (targetDC_ == nullptr || from == nullptr || to == nullptr) return;
  RealizePen();
  POINT ends[2] = {ToDevicePoint(*from), ToDevicePoint(*to)};
  // A segment of no device length shows as a dot.
  if (ends[0].x == ends[1].x && ends[0].y == ends[1].y) ends[1].x += 1;
  if (HasDashes()) {
    StrokeStyledPolyline(targetDC_, ends, 2);
  } else {
    StrokeSolidPolyline(targetDC_, ends, 2);
  }
  if (IsInsideHitRegion()) {
    RealizeHitMapPen(true);
    Polyline(hitMapDC_, ends, 2);
  }
  StoreBox(extents, ends, 2);
}

void ZODStandardRenderer::DrawLineGroup(const DLPoint* pairs, int count, DLRect* extents) {
  if (targetDC_ == nullptr || pairs == nullptr || count < 2) return;
  RealizePen();
  const bool dashed = HasDashes();
  const bool mirror = IsInsideHitRegion();
  if (mirror) RealizeHitMapPen(true);
  DLRect box;
  // Points are taken in pairs, so an odd last one is left out: five points give the segments 0-1
  // and 2-3.
  for (int i = 0; i + 1 < count; i += 2) {
    const POINT ends[2] = {ToDevicePoint(pairs[i]), ToDevicePoint(pairs[i + 1])};
    if (dashed) {
      StrokeStyledPolyline(targetDC_, ends, 2);
    } else {
      StrokeSolidPolyline(targetDC_, ends, 2);
    }
    if (mirror) Polyline(hitMapDC_, ends, 2);
    DLRect pairBox;
    StoreBox(&pairBox, ends, 2);
    if (i == 0) {
      box = pairBox;
    } else {
      box.Union(pairBox);
    }
  }
  if (extents != nullptr) *extents = box;
}

void ZODStandardRenderer::DrawPolyLine(const DLPoint* points, int count, bool closed, DLRect* extents) {
  if (points == nullptr || count < 1) return;
  // With a single point or no device context nothing is drawn, yet the first point is still
  // reported as the extent.
  if (count < 2 || targetDC_ == nullptr) {
    const POINT p = ToDevicePoint(points[0]);
    StoreBox(extents, &p, 1);
    return;
  }
  RealizePen();
  // The spare slot takes the first point again at device[count] when a styled outline is closed.
  POINT* device = MapPoints(points, count, 1);
  // Equal last points would give a leg of no length, so the end moves on: 40, 40 becomes 40, 41.
  // The box is taken afterwards and includes the move.
  if (device[count - 1].x == device[count - 2].x && device[count - 1].y == device[count - 2].y) device[count - 1].x += 1;
  StoreBox(extents, device, count);
  const int index = state_.linestyleIndex;
  const bool solid = index == kLinestyleSolid || index == kLinestyleInvisible;
  if (solid && closed) {
    // An outline only: the fill belongs to polygons.
    HGDIOBJ replaced = SelectObject(targetDC_, stockNullBrush_ != nullptr ? stockNullBrush_ : GetStockObject(NULL_BRUSH));
    Polygon(targetDC_, device, count);
    SelectObject(targetDC_, replaced);
  } else if (solid) {
    StrokeSolidPolyline(targetDC_, device, count);
  } else {
    int stroked = count;
    if (closed) device[stroked++] = device[0];
    StrokeStyledPolyline(targetDC_, device, stroked);
  }
  if (IsInsideHitRegion()) {
    RealizeHitMapPen(true);
    // For this one index the hit map gets the styled stroke; other styled lines go in as plain
    // polylines, so that their gaps can be hit too.
    if (index == -7) {
      int stroked = count;
      if (closed) device[stroked++] = device[0];
      StrokeStyledPolyline(hitMapDC_, device, stroked);
    } else if (solid && closed) {
      HGDIOBJ replaced = SelectObject(hitMapDC_, GetStockObject(NULL_BRUSH));
      Polygon(hitMapDC_, device, count);
      SelectObject(hitMapDC_, replaced);
    } else {
      Polyline(hitMapDC_, device, count);
    }
  }
  ReleaseScratchBuffers();
}

void ZODStandardRenderer::DrawHaloPolygon(const DLPoint* points, int count, DLRect* extents) {
  if (targetDC_ == nullptr || points == nullptr || count < 2) return;
  POINT* device = MapPoints(points, count);
  HGDIOBJ nullBrush = stockNullBrush_ != nullptr ? stockNullBrush_ : GetStockObject(NULL_BRUSH);
  HGDIOBJ savedBrush = SelectObject(targetDC_, nullBrush);
  const bool mirror = IsInsideHitRegion();
  HGDIOBJ savedHitMapBrush = mirror ? SelectObject(hitMapDC_, GetStockObject(NULL_BRUSH)) : nullptr;
  // A thin white line on a darker border stays visible on any background.
  for (int width = 3; width >= 1; --width) {
    // The widest pass comes first, as each later one paints over its middle: width 3 in grey 85,
    // width 2 in 127, width 1 in 255. The reverse order would bury the white line.
    const uint8_t grey = static_cast<uint8_t>(255 / width);
    HPEN pen = CreatePen(PS_SOLID, width, DLColor(grey, grey, grey).ToColorRef());
    HGDIOBJ replaced = SelectObject(targetDC_, pen);
    Polygon(targetDC_, device, count);
    SelectObject(targetDC_, replaced);
    DeleteObject(pen);
    if (mirror) {
      RealizeHitMapPen(false);
      Polygon(hitMapDC_, device, count);
    }
  }
  SelectObject(targetDC_, savedBrush);
  if (mirror) {
    SelectObject(hitMapDC_, savedHitMapBrush);
    hitMapBrushDirty_ = true;
  }
  StoreBox(extents, device, count);
  ReleaseScratchBuffers();
}

bool ZODStandardRenderer::IsWholeCircle(const CEvaluatableElipticalArcSegment& arc) {
  const float sweep = arc.GetEndAngle() - arc.GetStartAngle();
  const double sweepExact = static_cast<double>(arc.GetEndAngle()) - static_cast<double>(arc.GetStartAngle());
  // Coinciding angles count as a full turn, as does a sweep of plus 2 pi; minus 2 pi does not.
  if (!(std::fabs(sweep - kFullTurnRadians) < 1e-6 || std::fabs(sweepExact) < 1e-6)) return false;
  const DLMatrix& m = arc.GetArcMatrix();
  const double row0 = std::hypot(m.m00(), m.m01());
  const double row1 = std::hypot(m.m10(), m.m11());
  // Rows of equal length are taken as equal scale on both axes, within one part in ten thousand:
  // 50 and 50.004 pass, 50 and 50.01 do not. Two zero rows fail, since 0 < 0 is false.
  return std::fabs(row0 - row1) < 1e-4 * row1;
}

bool ZODStandardRenderer::DrawEllipse(CEvaluatableElipticalArcSegment* arc, bool fill, bool stroke) {
  if (arc == nullptr || targetDC_ == nullptr) return false;
  // The refusals all come before the first drawing call, so after false nothing has been painted.
  if (stroke && state_.linestyleIndex != kLinestyleSolid) return false;
  if (fill && state_.brushKind != kBrushSolid && state_.brushKind != kBrushNull) return false;
  if (!IsWholeCircle(*arc)) return false;

  const DLMatrix& m = arc->GetArcMatrix();
  const DLPoint centre(static_cast<float>(m.m20()), static_cast<float>(m.m21()));
  const float radius = m.TransformLength(1.0f);
  // The disc comes before the outline, which it would otherwise cover. DrawPoint scales by itself,
  // so it gets page units: radius 25 at scale 2 passes 50 and makes a pen of 100 pixels, matching
  // the device radius of 50 used for the stroke.
  if (fill && state_.brushKind == kBrushSolid) {
    RealizeBrush();
    // A round pen as wide as the circle paints the disc.
    DrawPoint(&centre, &state_.brushColor, 2.0f * radius, 0, nullptr);
  }
  if (stroke) {
    RealizePen();
    const DLPoint c = viewState_ != nullptr ? viewState_->GetPageToDevice().TransformPoint(centre) : centre;
    const int cx = static_cast<int>(c.x);
    const int cy = static_cast<int>(c.y);
    const float deviceRadius = viewState_ != nullptr ? viewState_->GetPageToDevice().TransformLength(radius) : radius;
    // AngleArc first draws a line from the current position to the arc's start, so the position is
    // set to that start, at angle 0, to keep a stray line out of the circle.
    MoveToEx(targetDC_, cx + static_cast<int>(deviceRadius), cy, nullptr);
    AngleArc(targetDC_, cx, cy, static_cast<DWORD>(deviceRadius), 0.0f, 360.0f);
  }
  return true;
}

}  // namespace OXU
