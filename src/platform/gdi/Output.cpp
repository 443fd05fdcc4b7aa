/*
 * Sends an outline either into the context's open path or straight to its surface. DrawOutline
 * makes that choice, then fills and strokes; both steps prefer a vector surface, which receives
 * the outline with its curves, and otherwise work out the covered pixels and hand them to the
 * painter. The brush, pen, fill mode and miter limit are read from the context's state at the time
 * of drawing, and a context with neither surface nor bitmap draws nothing.
 */
#include "platform/gdi/Output.h"

#include <algorithm>
#include <cmath>

#include "platform/gdi/Painter.h"
#include "platform/gdi/VectorSurface.h"

namespace oxu::gdi {
namespace {

// Dash lengths of cosmetic pens in pixels, and of geometric pens in pen widths.
std::vector<int> CosmeticPattern(const Pen& pen) {
  switch (pen.LineStyle()) {
    case PS_DASH: return {18, 6};
    case PS_DOT: return {3, 3};
    case PS_DASHDOT: return {9, 6, 3, 6};
    case PS_DASHDOTDOT: return {9, 3, 3, 3, 3, 3};
    case PS_ALTERNATE: return {1, 1};
    case PS_USERSTYLE: {
      std::vector<int> pattern;
      // The cap keeps a huge entry from turning negative in the conversion to int.
      for (DWORD entry : pen.userStyle) pattern.push_back(static_cast<int>(std::min<DWORD>(entry, 1u << 20)));
      return pattern;
    }
    default: return {};
  }
}

// Lengths alternate between drawn and skipped, and an empty list means a solid line. A dashed pen
// 4 pixels wide gets 12 on and 4 off. User entries are divided by the width here and multiplied
// back below, so an entry of 10 at scale 2 is 20 pixels whatever the width, which must not be
// zero.
std::vector<double> GeometricDashes(const Pen& pen, double width, double scale) {
  std::vector<double> units;
  switch (pen.LineStyle()) {
    case PS_DASH: units = {3, 1}; break;
    case PS_DOT: units = {1, 1}; break;
    case PS_DASHDOT: units = {3, 1, 1, 1}; break;
    case PS_DASHDOTDOT: units = {3, 1, 1, 1, 1, 1}; break;
    case PS_USERSTYLE:
      for (DWORD entry : pen.userStyle) units.push_back(entry * scale / width);
      break;
    default: return {};
  }
  for (double& u : units) u *= width;
  return units;
}

}  // namespace

bool RecordingPath(const DeviceContext& dc) { return dc.state.path.state == Path::State::Open; }

void AppendToPath(DeviceContext& dc, const Outline& outline, bool continues) {
  Path& path = dc.state.path;
  for (size_t i = 0; i < outline.size(); ++i) {
    PathPoint p = outline[i];
    // A figure already open ends at the current position, so the outline's first move would split
    // it in two. Later moves in the same outline are kept.
    if (i == 0 && p.type == PT_MOVETO && continues && path.figureOpen) continue;
    // A move straight after a move leaves no figure behind.
    if (p.type == PT_MOVETO && !path.points.empty() && path.points.back().type == PT_MOVETO) path.points.pop_back();
    if (p.type != PT_MOVETO && !path.figureOpen) {
      // A segment after a closed figure starts where the pen is.
      DPoint from = ToDevice(dc, dc.state.position.x, dc.state.position.y);
      path.points.push_back({from.x, from.y, PT_MOVETO});
    }
    path.points.push_back(p);
    // A move opens a figure too, so a line that follows it needs no starting point added.
    path.figureOpen = !(p.type & PT_CLOSEFIGURE);
  }
}

void DrawOutline(DeviceContext& dc, const Outline& outline, bool fill, bool frame, bool continues) {
  if (RecordingPath(dc)) {
    AppendToPath(dc, outline, continues);
    return;
  }
  // Filling comes before framing so that the pen lies over the edge of the interior. While a path
  // is recorded, both flags are ignored.
  if (fill) FillOutline(dc, outline);
  if (frame) StrokeOutline(dc, outline);
}

void FillOutline(DeviceContext& dc, const Outline& outline) {
  if (!dc.state.brush || dc.state.brush->style == BS_NULL) return;
  if (VectorSurface* vector = dc.Vector()) {
    vector->Fill(dc, outline, dc.state.polyFillMode, *dc.state.brush);
    return;
  }
  if (!dc.Target()) return;
  // Coverage is worked out within the visible bounds alone, so the parts of a large shape that lie
  // far outside cost no pixels.
  PixelSet covered = FillCoverage(outline, dc.state.polyFillMode, dc.Visible().Bounds());
  PaintBrush(dc, covered, *dc.state.brush);
}

namespace {

// A one-pixel pen is a line one device pixel wide, its dashes counted in pixels.
void StrokeVector(VectorSurface& vector, const DeviceContext& dc, const Outline& outline, const Pen& pen) {
  VectorStroke stroke;
  if (!pen.IsGeometric()) {
    for (int dash : CosmeticPattern(pen)) stroke.dashes.push_back(dash);
    stroke.cap = PS_ENDCAP_FLAT;
    stroke.join = PS_JOIN_MITER;
    vector.Stroke(dc, outline, stroke, nullptr, pen.fill ? pen.fill->colour : pen.colour);
    return;
  }
  // Thin pens are widened to one device pixel: a width of 1 at a scale of 0.3 strokes as 1.0. This
  // also keeps the divisor in GeometricDashes above zero.
  stroke.width = std::max(1.0, pen.width * dc.DeviceScaleX());
  stroke.cap = pen.style & PS_ENDCAP_MASK;
  stroke.join = pen.style & PS_JOIN_MASK;
  stroke.miterLimit = dc.state.miterLimit;
  stroke.dashes = GeometricDashes(pen, stroke.width, dc.DeviceScaleX());
  vector.Stroke(dc, outline, stroke, pen.fill.get(), pen.colour);
}

}  // namespace

void StrokeOutline(DeviceContext& dc, const Outline& outline) {
  if (!dc.state.pen || dc.state.pen->IsNull()) return;
  const Pen& pen = *dc.state.pen;
  if (VectorSurface* vector = dc.Vector()) {
    StrokeVector(*vector, dc, outline, pen);
    return;
  }
  if (!dc.Target()) return;
  const PixelSet visible = dc.Visible();
  RECT within = visible.Bounds();
  if (!pen.IsGeometric()) {
    COLORREF colour = pen.fill ? pen.fill->colour : pen.colour;
    // Flattening has to come first, as SplitFigures reads points as line ends. Dash gaps reach the
    // painter too, which decides whether to paint them.
    PaintLinePixels(dc, visible, CosmeticLines(SplitFigures(Flatten(outline)), CosmeticPattern(pen), within), colour);
    return;
  }
  StrokeGeometry stroke;
  stroke.width = std::max(1.0, pen.width * dc.DeviceScaleX());
  stroke.endCap = pen.style & PS_ENDCAP_MASK;
  stroke.join = pen.style & PS_JOIN_MASK;
  stroke.miterLimit = dc.state.miterLimit;
  stroke.dashes = GeometricDashes(pen, stroke.width, dc.DeviceScaleX());
  PixelSet covered = StrokeCoverage(outline, stroke, within);
  if (pen.fill) PaintBrush(dc, covered, *pen.fill);
  else PaintColour(dc, covered, pen.colour);
}

DPoint ToDevice(const DeviceContext& dc, double x, double y) {
  DPoint p;
  dc.ToDevice(x, y, p.x, p.y);
  return p;
}

RECT DeviceRect(const DeviceContext& dc, int left, int top, int right, int bottom) {
  POINT a = dc.ToDevicePoint({left, top}), b = dc.ToDevicePoint({right, bottom});
  // Sorted after the mapping, because the transform may mirror an axis. Device corners (10, 50)
  // and (30, 20) give left 10, top 20, right 30, bottom 50.
  return RECT{std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
}

}  // namespace oxu::gdi
