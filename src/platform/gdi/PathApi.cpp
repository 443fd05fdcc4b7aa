// The path bracket: figures recorded between BeginPath and EndPath, read back, drawn, or made
// into regions and clips. Every use of a finished path but reading and flattening consumes it.
#include <cmath>

#include "platform/gdi/Clip.h"
#include "platform/gdi/Gdi.h"
#include "platform/gdi/Output.h"

using namespace oxu::gdi;

namespace {

// Null covers both an unknown handle and a path that is not Closed, so callers report the same
// failure for either.
std::shared_ptr<DeviceContext> WithFinishedPath(HDC hdc) {
  auto dc = Find<DeviceContext>(hdc);
  return dc && dc->state.path.state == Path::State::Closed ? dc : nullptr;
}

// Clear leaves the state untouched, so it is reset separately. Afterwards WithFinishedPath fails
// until another BeginPath and EndPath pair.
void Discard(DeviceContext& dc) {
  dc.state.path.Clear();
  dc.state.path.state = Path::State::None;
}

// Filling closes every figure.
Outline ClosedFigures(const Outline& outline) {
  Outline closed = outline;
  // A figure ends at the last point or just before a move-to. For move, line, line, move, line the
  // flag lands on indices 2 and 4. This marks a copy, so the recorded path keeps its open figures.
  for (size_t i = 0; i < closed.size(); ++i)
    if (i + 1 == closed.size() || closed[i + 1].type == PT_MOVETO) closed[i].type |= PT_CLOSEFIGURE;
  return closed;
}

// The fill mode is the one set when the path is used, not the one in force at BeginPath.
PixelSet PathPixels(const DeviceContext& dc) {
  return FillCoverage(dc.state.path.points, dc.state.polyFillMode, kEverywhere);
}

}  // namespace

BOOL BeginPath(HDC hdc) {
  auto dc = Find<DeviceContext>(hdc);
  if (!dc) return FALSE;
  // Points of an earlier path, open or finished, are dropped here.
  dc->state.path.Clear();
  dc->state.path.state = Path::State::Open;
  return TRUE;
}

BOOL EndPath(HDC hdc) {
  auto dc = Find<DeviceContext>(hdc);
  if (!dc || dc->state.path.state != Path::State::Open) return FALSE;
  dc->state.path.state = Path::State::Closed;
  return TRUE;
}

BOOL AbortPath(HDC hdc) {
  auto dc = Find<DeviceContext>(hdc);
  if (!dc) return FALSE;
  Discard(*dc);
  return TRUE;
}

BOOL CloseFigure(HDC hdc) {
  auto dc = Find<DeviceContext>(hdc);
  if (!dc || dc->state.path.state != Path::State::Open) return FALSE;
  Path& path = dc->state.path;
  // A second call in a row finds no open figure, changes nothing and still succeeds.
  if (path.figureOpen && !path.points.empty()) {
    path.points.back().type |= PT_CLOSEFIGURE;
    path.figureOpen = false;
  }
  return TRUE;
}

BOOL PolyDraw(HDC hdc, const POINT* points, const BYTE* types, int count) {
  auto dc = Find<DeviceContext>(hdc);
  if (!dc || !points || !types || count <= 0) return FALSE;
  POINT from = dc->state.position;
  // The outline starts with a move-to at the current position, so a first entry that is a line or
  // curve has a start point.
  Outline outline{{0, 0, PT_MOVETO}};
  dc->ToDevice(from.x, from.y, outline[0].x, outline[0].y);
  // All types are checked before anything is drawn, so a bad entry late in the array leaves the
  // output and the position unchanged.
  for (int i = 0; i < count; ++i) {
    BYTE kind = types[i] & ~PT_CLOSEFIGURE;
    if (kind != PT_MOVETO && kind != PT_LINETO && kind != PT_BEZIERTO) return FALSE;
    // A curve takes three consecutive entries. With a move at 0 and a curve at 1, i + 2 is 3, so
    // count must be at least 4; the skip by two then lands on the curve's last point.
    if (kind == PT_BEZIERTO) {
      if (i + 2 >= count || (types[i + 1] & ~PT_CLOSEFIGURE) != PT_BEZIERTO ||
          (types[i + 2] & ~PT_CLOSEFIGURE) != PT_BEZIERTO)
        return FALSE;
      i += 2;
    }
  }
  for (int i = 0; i < count; ++i) {
    PathPoint p{0, 0, types[i]};
    dc->ToDevice(points[i].x, points[i].y, p.x, p.y);
    outline.push_back(p);
  }
  DrawOutline(*dc, outline, false, true, true);
  // The position is kept in logical units, so the caller's untransformed point is stored.
  dc->state.position = points[count - 1];
  return TRUE;
}

BOOL FlattenPath(HDC hdc) {
  auto dc = WithFinishedPath(hdc);
  if (!dc) return FALSE;
  // The state stays Closed, so the flattened path can still be read, drawn or made into a region.
  dc->state.path.points = Flatten(dc->state.path.points);
  return TRUE;
}

// With size 0 the answer is the number of points; points come back in logical units.
int GetPath(HDC hdc, POINT* points, BYTE* types, int size) {
  auto dc = WithFinishedPath(hdc);
  if (!dc) return -1;
  const Outline& path = dc->state.path.points;
  int count = static_cast<int>(path.size());
  // This comes before the pointer checks, so a size query may pass null buffers.
  if (size == 0) return count;
  if (size < count || !points || !types) return -1;
  for (int i = 0; i < count; ++i) {
    double x, y;
    dc->ToLogical(path[i].x, path[i].y, x, y);
    points[i] = {static_cast<LONG>(std::lround(x)), static_cast<LONG>(std::lround(y))};
    types[i] = path[i].type;
  }
  return count;
}

BOOL StrokePath(HDC hdc) {
  auto dc = WithFinishedPath(hdc);
  if (!dc) return FALSE;
  StrokeOutline(*dc, dc->state.path.points);
  Discard(*dc);
  return TRUE;
}

BOOL FillPath(HDC hdc) {
  auto dc = WithFinishedPath(hdc);
  if (!dc) return FALSE;
  FillOutline(*dc, ClosedFigures(dc->state.path.points));
  Discard(*dc);
  return TRUE;
}

BOOL StrokeAndFillPath(HDC hdc) {
  auto dc = WithFinishedPath(hdc);
  if (!dc) return FALSE;
  Outline closed = ClosedFigures(dc->state.path.points);
  // Filling comes first so that the stroke lies over the edge of the interior.
  FillOutline(*dc, closed);
  StrokeOutline(*dc, closed);
  Discard(*dc);
  return TRUE;
}

BOOL SelectClipPath(HDC hdc, int mode) {
  auto dc = WithFinishedPath(hdc);
  // A mode out of range is refused before the path is consumed.
  if (!dc || mode < RGN_AND || mode > RGN_COPY) return FALSE;
  // The pixels are taken before Discard, which clears the points they come from. The path is gone
  // even if combining the clip then fails.
  PixelSet pixels = PathPixels(*dc);
  Discard(*dc);
  return CombineClip(*dc, &pixels, mode) != RGN_ERROR ? TRUE : FALSE;
}

HRGN PathToRegion(HDC hdc) {
  auto dc = WithFinishedPath(hdc);
  if (!dc) return nullptr;
  PixelSet pixels = PathPixels(*dc);
  Discard(*dc);
  return Register<HRGN>(std::make_shared<Region>(std::move(pixels)));
}
