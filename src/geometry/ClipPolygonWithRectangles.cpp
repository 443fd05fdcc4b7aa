#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <limits>
#include <memory>
#include <vector>

#include "geometry/AreaCutting.h"
#include "geometry/CEvaluatablePolyLineSegment.h"
#include "geometry/CSimpleDCPathifier.h"
#include "platform/gdi/Gdi.h"
#include "platform/gdi/UniqueGdiObject.h"

namespace OXU {

namespace {

// The larger side of the frame around outline and areas spans this many grid units.
constexpr double kGridSpan = 20000.0;
// The outline reaches the region at the precision of a screen pixel measured in hundredths of a
// millimetre (96 per inch), as a device path keeps it; the areas keep the full grid. Without it
// every grid row along a curve would become a piece of its own.
constexpr double kOutlineStep = 2540.0 / 96.0;

LONG ToOutlineStep(LONG v) { return static_cast<LONG>(std::lround(std::round(v / kOutlineStep) * kOutlineStep)); }

using Region = UniqueRegion;

struct DCDeleter {
  void operator()(HDC__* hdc) const { DeleteDC(hdc); }
};

Region EmptyRegion() { return Region(CreateRectRgn(0, 0, 0, 0)); }

// The outline is held within one grid span around the frame on each side; what lies farther out
// cuts nothing of it.
constexpr double kHeldLow = -kGridSpan, kHeldHigh = 2 * kGridSpan;

struct GridPoint {
  double x, y;
};

// The part of a polygon on the grid that lies within the held square, clipped edge by edge.
std::vector<GridPoint> ClipToHeldSquare(std::vector<GridPoint> polygon) {
  auto clip = [&](auto inside, auto crossing) {
    std::vector<GridPoint> kept;
    for (size_t i = 0; i < polygon.size(); ++i) {
      const GridPoint& from = polygon[(i + polygon.size() - 1) % polygon.size()];
      const GridPoint& to = polygon[i];
      if (inside(to)) {
        if (!inside(from)) kept.push_back(crossing(from, to));
        kept.push_back(to);
      } else if (inside(from)) {
        kept.push_back(crossing(from, to));
      }
    }
    polygon = std::move(kept);
  };
  auto atX = [](double x) {
    return [x](const GridPoint& a, const GridPoint& b) { return GridPoint{x, a.y + (x - a.x) * (b.y - a.y) / (b.x - a.x)}; };
  };
  auto atY = [](double y) {
    return [y](const GridPoint& a, const GridPoint& b) { return GridPoint{a.x + (y - a.y) * (b.x - a.x) / (b.y - a.y), y}; };
  };
  clip([](const GridPoint& p) { return p.x >= kHeldLow; }, atX(kHeldLow));
  clip([](const GridPoint& p) { return p.x <= kHeldHigh; }, atX(kHeldHigh));
  clip([](const GridPoint& p) { return p.y >= kHeldLow; }, atY(kHeldLow));
  clip([](const GridPoint& p) { return p.y <= kHeldHigh; }, atY(kHeldHigh));
  return polygon;
}

// A quadrilateral's corners on the grid, within the held square. Kept whole, a quadrilateral
// that reaches far past the frame (the half of a page of vast extents) would be a region of a
// billion rows, and its corners, held at the grid's edge, would turn its sides.
std::vector<POINT> HeldCorners(const DLPoint* corners, const DLMatrix& grid) {
  std::vector<GridPoint> polygon;
  for (int k = 0; k < 4; ++k) {
    double x = 0, y = 0;
    ToGridCoordinates(grid, corners[k], x, y);
    if (std::isfinite(x) && std::isfinite(y)) {
      polygon.push_back({x, y});
    } else {
      const POINT held = RoundToGrid(x, y);
      polygon.push_back({static_cast<double>(held.x), static_cast<double>(held.y)});
    }
  }
  std::vector<POINT> points;
  for (const GridPoint& p : ClipToHeldSquare(std::move(polygon))) points.push_back(RoundToGrid(p.x, p.y));
  return points;
}

// Union of the primary quadrilaterals minus each secondary one, on the grid.
Region AreaRegion(const DLPoint* areas, int32_t a, int32_t b, const DLMatrix& grid) {
  Region area = EmptyRegion();
  for (int32_t i = 0; i + 4 <= a + b; i += 4) {
    const std::vector<POINT> corners = HeldCorners(areas + i, grid);
    if (corners.size() < 3) continue;
    Region quad(CreatePolygonRgn(corners.data(), static_cast<int>(corners.size()), ALTERNATE));
    if (quad) CombineRgn(area.get(), area.get(), quad.get(), i < a ? RGN_OR : RGN_DIFF);
  }
  return area;
}

// Whether every coordinate a loop emits is a finite number: a figure with one that is not has
// no place on the grid, and held at the grid's edge it would stretch the region over a billion
// rows. Cubics and arcs arrive whole; other curves flatten as coarsely as they go, and a control
// point that is not finite still reaches the points they pass on.
class FiniteCheck : public CPointCollector {
 public:
  explicit FiniteCheck(const CEvaluatableLoop& loop) { loop.Emit(*this, std::numeric_limits<float>::infinity()); }
  bool IsFinite() const { return finite_; }

  void AddPoint(const DLPoint& p) override { Note({p.x, p.y}); }
  void AddCubicBezier(const DLPoint& start, const DLPoint& control1, const DLPoint& control2,
                      const DLPoint& end) override {
    Note({start.x, start.y, control1.x, control1.y, control2.x, control2.y, end.x, end.y});
  }
  void AddEllipticalArc(const DLMatrix& arc, float startAngle, float endAngle, bool /*clockwise*/) override {
    Note({arc.m00(), arc.m01(), arc.m10(), arc.m11(), arc.m20(), arc.m21(), startAngle, endAngle});
  }
  bool WantsPoints() const override { return false; }

 private:
  void Note(std::initializer_list<double> values) {
    for (double v : values) finite_ = finite_ && std::isfinite(v);
  }
  bool finite_ = true;
};

// The outline's figures as one region; figures inside figures make holes. Null without figures.
// Points are held within one span of the frame on each side, which bounds the rows the region
// is built of; an arc may bulge a little past the samples its extents are taken from.
Region OutlineRegion(const std::vector<const CEvaluatableLoop*>& loops, const DLMatrix& grid, float tolerance) {
  std::unique_ptr<HDC__, DCDeleter> scratch(CreateCompatibleDC(nullptr));
  if (!scratch) return nullptr;
  HDC hdc = scratch.get();
  // The context keeps its default mapping, so the outline reaches the region at full grid
  // precision, as the areas do.
  CSimpleDCPathifier pathifier;
  pathifier.SetTarget(hdc, &grid);
  BeginPath(hdc);
  for (const CEvaluatableLoop* loop : loops) {
    for (const auto& segment : loop->GetSegments()) segment->Emit(pathifier, tolerance);
    pathifier.EndFigure(loop->IsClosed());
  }
  EndPath(hdc);

  const int count = GetPath(hdc, nullptr, nullptr, 0);
  if (count <= 0) return nullptr;
  std::vector<POINT> points(static_cast<size_t>(count));
  std::vector<BYTE> types(static_cast<size_t>(count));
  if (GetPath(hdc, points.data(), types.data(), count) != count) return nullptr;
  constexpr LONG kLow = static_cast<LONG>(kHeldLow), kHigh = static_cast<LONG>(kHeldHigh);
  for (POINT& p : points) p = {std::clamp(ToOutlineStep(p.x), kLow, kHigh), std::clamp(ToOutlineStep(p.y), kLow, kHigh)};

  Region outline;
  for (int start = 0; start < count;) {
    int next = start + 1;
    while (next < count && (types[static_cast<size_t>(next)] & ~PT_CLOSEFIGURE) != PT_MOVETO) ++next;
    Region figure(CreatePolygonRgn(points.data() + start, next - start, ALTERNATE));
    if (figure) {
      if (outline) {
        CombineRgn(outline.get(), outline.get(), figure.get(), RGN_XOR);
      } else {
        outline = std::move(figure);
      }
    }
    start = next;
  }
  return outline;
}

// Rectangles of a region, in bands from top to bottom, stacked into y-monotone outlines: a
// rectangle joins the outline of the one above it when each is the other's only neighbour across
// their shared edge, so that the union stays one simple polygon. Answers the outlines' corners.
std::vector<std::vector<POINT>> StackRectangles(const std::vector<RECT>& rects) {
  auto touches = [](const RECT& above, const RECT& below) {
    return above.bottom == below.top && above.left < below.right && below.left < above.right;
  };
  // Bands: runs of rectangles with one top and bottom, in order.
  std::vector<std::pair<size_t, size_t>> bands;
  for (size_t i = 0; i < rects.size(); ++i) {
    if (bands.empty() || rects[i].top != rects[bands.back().first].top) bands.emplace_back(i, i);
    bands.back().second = i + 1;
  }
  std::vector<std::vector<RECT>> stacks;
  std::vector<size_t> stackOf(rects.size());
  for (size_t b = 0; b < bands.size(); ++b) {
    const auto [begin, end] = bands[b];
    for (size_t i = begin; i < end; ++i) {
      size_t joined = stacks.size();
      if (b > 0) {
        size_t above = 0;
        int aboveCount = 0;
        for (size_t j = bands[b - 1].first; j < bands[b - 1].second; ++j) {
          if (touches(rects[j], rects[i])) {
            above = j;
            ++aboveCount;
          }
        }
        int belowCount = 0;
        for (size_t k = begin; k < end && aboveCount == 1; ++k) belowCount += touches(rects[above], rects[k]);
        if (aboveCount == 1 && belowCount == 1) joined = stackOf[above];
      }
      if (joined == stacks.size()) stacks.emplace_back();
      stacks[joined].push_back(rects[i]);
      stackOf[i] = joined;
    }
  }
  std::vector<std::vector<POINT>> outlines;
  for (const auto& stack : stacks) {
    std::vector<POINT> corners;
    for (const RECT& r : stack) corners.insert(corners.end(), {{r.left, r.top}, {r.left, r.bottom}});
    for (auto r = stack.rbegin(); r != stack.rend(); ++r)
      corners.insert(corners.end(), {{r->right, r->bottom}, {r->right, r->top}});
    // Corners on a straight run between their neighbours add nothing.
    std::vector<POINT> kept;
    const size_t n = corners.size();
    for (size_t i = 0; i < n; ++i) {
      const POINT& prev = corners[(i + n - 1) % n];
      const POINT& p = corners[i];
      const POINT& next = corners[(i + 1) % n];
      const bool straight = (prev.x == p.x && p.x == next.x) || (prev.y == p.y && p.y == next.y);
      if (!straight) kept.push_back(p);
    }
    outlines.push_back(std::move(kept));
  }
  return outlines;
}

std::vector<RECT> RegionRectangles(HRGN region) {
  const DWORD size = GetRegionData(region, 0, nullptr);
  if (size < sizeof(RGNDATAHEADER)) return {};
  std::vector<char> buffer(size);
  auto* data = reinterpret_cast<RGNDATA*>(buffer.data());
  if (GetRegionData(region, size, data) != size) return {};
  std::vector<RECT> rects(data->rdh.nCount);
  std::copy_n(data->Buffer, rects.size() * sizeof(RECT), reinterpret_cast<char*>(rects.data()));
  return rects;
}

}  // namespace

void ClipPolygonWithRectangles(const DLPoint* areas, int32_t a, int32_t b, const DLRect& bounds,
                               const CEvaluatableLoopList& in, CEvaluatableLoopList& out) {
  if (!areas || a < 4) return;
  std::vector<const CEvaluatableLoop*> figures;
  DLRect frame = bounds;
  for (const CEvaluatableLoop& loop : in.GetLoops()) {
    if (loop.GetSegments().empty() || !FiniteCheck(loop).IsFinite()) continue;
    figures.push_back(&loop);
    DLRect box;
    loop.GetExtents(box);
    if (box.GetWidth() > 0.0f || box.GetHeight() > 0.0f) frame.Union(box);
  }
  const float w = std::fabs(frame.maxX - frame.minX);
  const float h = std::fabs(frame.maxY - frame.minY);
  if (!(std::max(w, h) > 0.0f)) return;  // nothing with an area to cut
  const double scale = kGridSpan / std::max(w, h);

  DLMatrix grid;
  grid.SetAffine(static_cast<float>(scale), 0.0, 0.0, static_cast<float>(scale),
                 static_cast<float>(-frame.minX * scale), static_cast<float>(-frame.minY * scale));
  Region area = AreaRegion(areas, a, b, grid);
  // The flattening tolerance grows with the frame, keeping the region work bounded.
  const float tolerance = static_cast<float>(static_cast<double>(w * h) * 0.0001);
  Region outline = OutlineRegion(figures, grid, tolerance);
  if (!area || !outline) return;
  CombineRgn(outline.get(), outline.get(), area.get(), RGN_DIFF);

  const double unit = static_cast<float>(1.0 / scale);
  auto toPageX = [&](LONG x) { return static_cast<float>(x * unit + frame.minX); };
  auto toPageY = [&](LONG y) { return static_cast<float>(y * unit + frame.minY); };
  for (const std::vector<POINT>& corners : StackRectangles(RegionRectangles(outline.get()))) {
    std::vector<float> xy;
    for (const POINT& p : corners) xy.insert(xy.end(), {toPageX(p.x), toPageY(p.y)});
    auto polyline = std::make_unique<CEvaluatablePolyLineSegment>();
    polyline->SetPoints(xy.data(), static_cast<int32_t>(corners.size()), 0.0f);
    CEvaluatableLoop loop;
    loop.SetClosed(true);
    loop.AddSegment(std::move(polyline));
    out.GetLoops().push_back(std::move(loop));
  }
}

}  // namespace OXU
