/*
 * Stores a path as a list of move, line, curve and close elements and answers geometric questions
 * about it. Elements live in fixed-size blocks behind a growing table, and the drawing methods
 * check the current point and the declared bounds before they append. Operations that change the
 * number of elements build a new list and swap it in through ReplaceElements. Hit tests on fills
 * and the clipping test work on whole pixels: the path is exported as integer points and turned
 * into a region. A curve takes three consecutive elements and starts at the point of the element
 * before it.
 */
#include "pdfengine/gfx/pth.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "pdfengine/gco/errmgr.h"
#include "pdfengine/gco/rt_alloc.h"
#include "pdfengine/gfx/rgn.h"

namespace pdfengine {

GCO_DEFINE_CLASS(Pth, Generic);

namespace {

constexpr double kCurveFactor = 1.06066;
constexpr int32_t kMostCurveSegments = 499;

// Truncation toward zero that stays defined for values beyond int32 (and NaN, which becomes 0).
int32_t TruncateToInt(double v) {
  if (!(v == v)) return 0;
  if (v >= 2147483647.0) return INT32_MAX;
  if (v <= -2147483648.0) return INT32_MIN;
  return static_cast<int32_t>(v);
}

PointRecord Lerp(PointRecord a, PointRecord b, double t) { return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t}; }

// De Casteljau's construction: each level blends neighbouring points until one is left. Working
// upwards in place is fine because p[i + 1] still holds the previous level when p[i] is replaced.
PointRecord CurvePoint(const PointRecord c[4], double t) {
  PointRecord p[4] = {c[0], c[1], c[2], c[3]};
  for (int level = 3; level > 0; --level) {
    for (int i = 0; i < level; ++i) p[i] = Lerp(p[i], p[i + 1], t);
  }
  return p[0];
}

// How many lines a curve becomes at the flatness and resolution (units per 72 path units).
double SubdivisionCount(const PointRecord c[4], double flatness, double resolution) {
  const double k = resolution / 72;
  const double t = std::max(std::fabs((c[3].x - c[2].x) - (c[2].x - c[1].x)),
                            std::fabs((c[2].x - c[1].x) - (c[1].x - c[0].x))) * k;
  const double w = std::max(std::fabs((c[3].y - c[2].y) - (c[2].y - c[1].y)),
                            std::fabs((c[2].y - c[1].y) - (c[1].y - c[0].y))) * k;
  return std::floor(std::sqrt(kCurveFactor / flatness * std::max(t, w)));
}

}  // namespace

Pth* Pth::New() { return gco_New<Pth>(); }

// Rebuilds a path through the checked drawing methods, so a run of moves collapses into its last
// one. Kinds other than move, line and curve, closes among them, are skipped.
Pth* Pth::FromIntPoints(int32_t count, const uint8_t* kinds, const GxIPoint* points) {
  Pth* path = New();
  for (int32_t i = 0; i < count; ++i) {
    const double x = points[i].x, y = points[i].y;
    switch (kinds[i]) {
      case kPthMove:
        path->MoveTo(x, y);
        break;
      case kPthLine:
        path->LineTo(x, y);
        break;
      case kPthCurve:
        // A curve needs two more points after this one; a shorter tail is dropped.
        if (i + 2 < count) {
          path->CurveTo(x, y, points[i + 1].x, points[i + 1].y, points[i + 2].x, points[i + 2].y);
          i += 2;
        }
        break;
      default:
        break;
    }
  }
  return path;
}

Pth::Pth(const Pth& source, int)
    : Generic(source, 0),
      fBoundsDeclared(source.fBoundsDeclared),
      fXmin(source.fXmin),
      fYmin(source.fYmin),
      fXmax(source.fXmax),
      fYmax(source.fYmax),
      fTag(source.fTag) {
  // Appends directly, without the bounds check or the merging of moves, so the copy has the same
  // elements in blocks of its own.
  for (int32_t i = 0; i < source.fCount; ++i) Append(source.At(i).kind, source.At(i).x, source.At(i).y);
}

Pth::~Pth() { FreeBlocks(); }

// Leaves a valid empty path, which Reset and ReplaceElements rely on to go on appending. Declared
// bounds and the tag are untouched.
void Pth::FreeBlocks() {
  for (int32_t b = 0; b < fBlockTableSize; ++b) rt_free(fBlocks[b]);
  rt_free(fBlocks);
  fBlocks = nullptr;
  fBlockTableSize = 0;
  fCount = 0;
}

void Pth::Reset() {
  FreeBlocks();
  fBoundsDeclared = 0;
  fTag = 0;
}

void Pth::EnsureBlock(int32_t block) {
  if (block >= fBlockTableSize) {
    // The table is no larger than block when it grows, so this limit also keeps the doubling below
    // within int32.
    rt_Check(block <= INT32_MAX / 2 - 4, "rt_allocX: count overflow");
    const int32_t size = fBlockTableSize == 0 ? block + 4 : std::max(fBlockTableSize * 2, block + 4);
    auto* table = static_cast<PthElement**>(rt_clallocX(size, sizeof(PthElement*)));
    // Only the block pointers move. The elements stay where they are, so references to them
    // survive an Append.
    if (fBlocks) std::memcpy(table, fBlocks, sizeof(PthElement*) * fBlockTableSize);
    rt_free(fBlocks);
    fBlocks = table;
    fBlockTableSize = size;
  }
  // Relies on unused table entries being null; a block is made when its first element arrives.
  if (!fBlocks[block]) fBlocks[block] = static_cast<PthElement*>(rt_allocX(kBlockSize, sizeof(PthElement)));
}

void Pth::Append(int32_t kind, double x, double y) {
  rt_Check(fCount < INT32_MAX, "rt_allocX: count overflow");
  EnsureBlock(fCount / kBlockSize);
  Slot(fCount) = PthElement{kind, x, y};
  ++fCount;
}

// The old blocks go first, so the list must not refer to this path's storage.
void Pth::ReplaceElements(const std::vector<PthElement>& elements) {
  FreeBlocks();
  for (const PthElement& e : elements) Append(e.kind, e.x, e.y);
}

// Later calls widen the box: (0, 0, 10, 10) followed by (5, -5, 20, 5) gives (0, -5, 20, 10).
void Pth::DeclareBBox(double x0, double y0, double x1, double y1) {
  if (!fBoundsDeclared) {
    fXmin = x0, fYmin = y0, fXmax = x1, fYmax = y1;
  } else {
    fXmin = std::min(fXmin, x0), fYmin = std::min(fYmin, y0);
    fXmax = std::max(fXmax, x1), fYmax = std::max(fYmax, y1);
  }
  fBoundsDeclared = 1;
}

// A declared box wins over the elements. Otherwise curve control points count like any other, so
// the box can be larger than the drawn curve.
void Pth::GetBBox(RectRecord* out) const {
  if (fBoundsDeclared) {
    *out = RectRecord{fXmin, fYmin, fXmax, fYmax};
    return;
  }
  if (fCount == 0) RaiseError<GXE>(GXE::nocurrentpoint);
  int32_t n = fCount;
  // A trailing move draws nothing and is left out, unless it is the only element.
  if (n > 1 && At(n - 1).kind == kPthMove) --n;
  RectRecord r{At(0).x, At(0).y, At(0).x, At(0).y};
  for (int32_t i = 1; i < n; ++i) {
    r.x0 = std::min(r.x0, At(i).x), r.y0 = std::min(r.y0, At(i).y);
    r.x1 = std::max(r.x1, At(i).x), r.y1 = std::max(r.y1, At(i).y);
  }
  *out = r;
}

void Pth::CheckBounds(double x, double y) const {
  if (fBoundsDeclared && (x < fXmin || x > fXmax || y < fYmin || y > fYmax)) RaiseError<GXE>(GXE::RangeCheck);
}

void Pth::MoveTo(double x, double y) {
  CheckBounds(x, y);
  // A move straight after a move replaces it, so no empty subpath builds up.
  if (fCount > 0 && At(fCount - 1).kind == kPthMove) {
    Slot(fCount - 1) = PthElement{kPthMove, x, y};
    return;
  }
  Append(kPthMove, x, y);
}

void Pth::LineTo(double x, double y) {
  if (fCount == 0) RaiseError<GXE>(GXE::nocurrentpoint);
  CheckBounds(x, y);
  Append(kPthLine, x, y);
}

void Pth::CurveTo(double x1, double y1, double x2, double y2, double x3, double y3) {
  if (fCount == 0) RaiseError<GXE>(GXE::nocurrentpoint);
  // All three points are checked before the first is stored, so a refused curve leaves the path
  // unchanged.
  CheckBounds(x1, y1);
  CheckBounds(x2, y2);
  CheckBounds(x3, y3);
  Append(kPthCurve, x1, y1);
  Append(kPthCurve, x2, y2);
  Append(kPthCurve, x3, y3);
}

void Pth::ClosePath() {
  if (fCount == 0) {
    Append(kPthClose, 0, 0);
    return;
  }
  if (At(fCount - 1).kind == kPthClose) return;
  int32_t start = fCount - 1;
  while (start > 0 && At(start).kind != kPthMove) --start;
  // The close carries the subpath's start, so code that takes the previous element as the current
  // point works after a close too. If there is no move to find, element 0 serves as the start.
  Append(kPthClose, At(start).x, At(start).y);
}

void Pth::Rect(double x0, double y0, double x1, double y1) {
  MoveTo(x0, y0);
  LineTo(x1, y0);
  LineTo(x1, y1);
  LineTo(x0, y1);
  ClosePath();
}

int32_t Pth::GetElement(int32_t index, PointRecord* out) const {
  if (index < 0 || index >= fCount) RaiseError<GXE>(GXE::RangeCheck);
  if (out) *out = PointAt(index);
  return At(index).kind;
}

int Pth::PointsNear(int32_t i, int32_t j, double tolerance) const {
  return std::fabs(At(i).x - At(j).x) < tolerance && std::fabs(At(i).y - At(j).y) < tolerance;
}

// Adds a line back to the start of each subpath that ends elsewhere. One that ends in a close
// already has the start's coordinates and gains nothing, nor does a lone move. The comparison is
// exact, without tolerance.
void Pth::CloseSubpaths() {
  std::vector<PthElement> out;
  out.reserve(fCount);
  for (int32_t first = 0; first < fCount;) {
    int32_t end = first + 1;
    while (end < fCount && At(end).kind != kPthMove) ++end;
    for (int32_t i = first; i < end; ++i) out.push_back(At(i));
    const PthElement& last = At(end - 1);
    if (last.kind != kPthMove && (last.x != At(first).x || last.y != At(first).y))
      out.push_back(PthElement{kPthLine, At(first).x, At(first).y});
    first = end;
  }
  // Elements are only ever added above, so an equal count means nothing changed.
  if (static_cast<int32_t>(out.size()) != fCount) ReplaceElements(out);
}

void Pth::Reverse() {
  for (int32_t first = 0; first < fCount;) {
    int32_t end = first + 1;
    while (end < fCount && At(end).kind != kPthMove) ++end;
    // Reverse the elements, then move every kind one place on, so that each segment keeps its
    // kind; a close reverses as the line it draws.
    for (int32_t a = first, b = end - 1; a < b; ++a, --b) std::swap(Slot(a), Slot(b));
    // Runs downwards so that each kind is read before it is overwritten. Move A, line B, curve C1
    // C2 D ends as move D, curve C2 C1 B, line A.
    for (int32_t i = end - 1; i > first; --i) {
      const int32_t kind = Slot(i - 1).kind;
      Slot(i).kind = kind == kPthClose ? kPthLine : kind;
    }
    Slot(first).kind = kPthMove;
    first = end;
  }
}

// Compares with the last point kept, not the last one seen, so small steps cannot add up
// unnoticed: at tolerance 1, lines to x = 0, 0.6 and 1.2 lose only 0.6. Moves, curves and closes
// are kept.
void Pth::RemoveDuplicates(double tolerance) {
  std::vector<PthElement> out;
  out.reserve(fCount);
  for (int32_t i = 0; i < fCount; ++i) {
    const PthElement& e = At(i);
    if (e.kind == kPthLine && !out.empty() && out.back().kind == kPthLine &&
        std::fabs(e.x - out.back().x) < tolerance && std::fabs(e.y - out.back().y) < tolerance)
      continue;
    out.push_back(e);
  }
  if (static_cast<int32_t>(out.size()) != fCount) ReplaceElements(out);
}

void Pth::Flatten(double flatness, double resolution) {
  bool hasCurves = false;
  for (int32_t i = 0; i < fCount && !hasCurves; ++i) hasCurves = At(i).kind == kPthCurve;
  // Without curves the blocks are left as they are.
  if (!hasCurves) return;
  std::vector<PthElement> out;
  out.reserve(fCount);
  PointRecord points[kMostCurveSegments + 1];
  for (int32_t i = 0; i < fCount; ++i) {
    const PthElement& e = At(i);
    if (e.kind != kPthCurve) {
      out.push_back(e);
      continue;
    }
    if (i + 2 >= fCount) {  // a curve cut short: its points are drawn as lines
      out.push_back(PthElement{kPthLine, e.x, e.y});
      continue;
    }
    const PointRecord c[4] = {i > 0 ? PointAt(i - 1) : PointAt(i), PointAt(i), PointAt(i + 1), PointAt(i + 2)};
    const double n = SubdivisionCount(c, flatness, resolution);
    int32_t count = 2;
    // False for NaN as well, so such a curve becomes a single line to its end point.
    if (n > 0) {
      // The cap comes before the cast, so an infinite count, as from a flatness of 0, becomes 499
      // and fits the points array.
      const int32_t m = n < kMostCurveSegments ? static_cast<int32_t>(n) : kMostCurveSegments;
      for (int32_t k = 0; k <= m; ++k) points[k] = CurvePoint(c, static_cast<double>(k) / m);
      count = m + 1;
    } else {
      points[0] = c[0];
      points[1] = c[3];
    }
    // Starts at 1 because the curve's start was already emitted with the element before it.
    for (int32_t k = 1; k < count; ++k) out.push_back(PthElement{kPthLine, points[k].x, points[k].y});
    // Together with the loop's own step this passes the curve's three elements.
    i += 2;
  }
  ReplaceElements(out);
}

namespace {

// The pixel region a path fills (new reference), or null when it has no move.
Rgn* RegionOf(const Pth* path, int fillRule) {
  uint8_t* kinds = nullptr;
  GxIPoint* points = nullptr;
  const int32_t n = path->GetIntPoints(&kinds, &points);
  Rgn* region = nullptr;
  try {
    region = Rgn_FromPolygons(n, points, kinds, fillRule);
  } catch (...) {
    Pth::FreeIntPoints(kinds, points);
    throw;
  }
  Pth::FreeIntPoints(kinds, points);
  return region;
}

}  // namespace

int Pth::PointInFill(const PointRecord* p, int fillRule) {
  Rgn* region = RegionOf(this, fillRule);
  if (!region) return 0;
  // The point is cut to whole pixels like the path, so (10.9, 3.2) is tested as (10, 3).
  const int inside = Rgn_ContainsPoint(region, TruncateToInt(p->x), TruncateToInt(p->y));
  region->Release();
  return inside;
}

// Turns each segment level, then asks whether the point lies between its ends and within half the
// line width of it. Ends get no caps: for a segment from (0,0) to (10,0) of width 2, (5,1) hits
// and (11,0) does not.
int Pth::PointOnStroke(const PointRecord* p, double lineWidth) {
  // The loop treats every element as the end of a straight segment, so curves have to be flattened
  // first.
  FlattenDefault();
  const double half = lineWidth / 2;
  for (int32_t i = 1; i < fCount; ++i) {
    if (At(i).kind == kPthMove) continue;
    PointRecord a = PointAt(i - 1), b = PointAt(i), q = *p;
    const double dy = b.y - a.y;
    if (std::fabs(dy) >= 1e-6) {
      // Turn the segment onto the x axis, in single precision as the hit test always has.
      const float angle = static_cast<float>(-std::atan2(dy, b.x - a.x));
      const double c = static_cast<float>(std::cos(angle));
      const double s = static_cast<float>(std::sin(angle));
      auto turn = [&](PointRecord v) { return PointRecord{v.x * c - v.y * s, v.x * s + v.y * c}; };
      a = turn(a), b = turn(b), q = turn(q);
    }
    const bool between = (a.x <= q.x && q.x <= b.x) || (b.x <= q.x && q.x <= a.x);
    if (between && std::fabs(q.y - a.y) <= half) return 1;
  }
  return 0;
}

// Clips the other path to this one's region and compares the result with the unclipped points; any
// difference means that part of it was cut away. Without a region, any element in the other path
// counts as outside.
int Pth::ExtendsOutside(const Pth* other, int fillRule) const {
  Rgn* region = RegionOf(this, fillRule);
  if (!region) return other->GetCount() > 0;
  uint8_t* otherKinds = nullptr;
  GxIPoint* otherPoints = nullptr;
  const int32_t m = other->GetIntPoints(&otherKinds, &otherPoints);
  uint8_t* clippedKinds = nullptr;
  GxIPoint* clippedPoints = nullptr;
  const int32_t clipped = Rgn_ClipPolyline(region, m, otherPoints, otherKinds, &clippedPoints, &clippedKinds);
  region->Release();
  int differs = clipped != m;
  // Runs only when the counts agree, so the index stays inside both arrays.
  for (int32_t i = 0; !differs && i < m; ++i) {
    differs = clippedKinds[i] != otherKinds[i] || clippedPoints[i].x != otherPoints[i].x ||
              clippedPoints[i].y != otherPoints[i].y;
  }
  FreeIntPoints(otherKinds, otherPoints);
  FreeIntPoints(clippedKinds, clippedPoints);
  return differs;
}

// The sum ignores kinds and order, so a path and its reverse can share a value; equal checksums do
// not prove equal paths. Unsigned addition wraps harmlessly, and the low 16 bits remain.
uint16_t Pth::Checksum() const {
  uint32_t sum = 0;
  for (int32_t i = 0; i < fCount; ++i)
    sum += static_cast<uint32_t>(TruncateToInt(At(i).x)) + static_cast<uint32_t>(TruncateToInt(At(i).y));
  return static_cast<uint16_t>(sum);
}

int32_t Pth::ExportInt(int32_t start, int32_t count, uint8_t* kinds, GxIPoint* points) const {
  // A start past the end is pulled back to the last element: 9 in a path of 5 becomes 4 and
  // exports one. An empty path ends up with start 0 and n 0.
  start = std::max(0, std::min(start, fCount - 1));
  const int32_t n = std::max(0, std::min(count, fCount - start));
  for (int32_t k = 0; k < n; ++k) {
    const PthElement& e = At(start + k);
    kinds[k] = static_cast<uint8_t>(e.kind);
    // The small addition lets a value just under a whole number reach it: 2.9999 becomes 3, not 2.
    points[k] = GxIPoint{TruncateToInt(e.x + 0.001), TruncateToInt(e.y + 0.001)};
  }
  return n;
}

// The caller frees both arrays with FreeIntPoints, even when the count is 0, since at least one
// entry is allocated for each.
int32_t Pth::GetIntPoints(uint8_t** kinds, GxIPoint** points) const {
  const int32_t size = std::max(fCount, 1);
  *kinds = static_cast<uint8_t*>(rt_allocX(size, 1));
  *points = static_cast<GxIPoint*>(rt_allocX(size, sizeof(GxIPoint)));
  return ExportInt(0, fCount, *kinds, *points);
}

void Pth::FreeIntPoints(uint8_t* kinds, GxIPoint* points) {
  rt_free(kinds);
  rt_free(points);
}

// Control points can be mapped like end points, because an affine map of a Bézier curve is the
// curve of its mapped control points.
void Pth::Transform(const Matrix* m) {
  for (int32_t i = 0; i < fCount; ++i) {
    PointRecord p = Matrix_TransformPoint(m->m, PointAt(i));
    Slot(i).x = p.x;
    Slot(i).y = p.y;
  }
}

// Accepts what Rect builds, a start and four straight elements with the last back at the start,
// drawn in either direction. A path left open one side short has four elements and fails.
int Pth::IsRect(RectRecord* out) const {
  if (fCount != 5) return 0;
  for (int32_t i = 0; i < 5; ++i) {
    if (At(i).kind == kPthCurve || (i > 0 && At(i).kind == kPthMove)) return 0;
  }
  auto same = [](double a, double b) { return std::fabs(a - b) < 0.001; };
  const PointRecord p0 = PointAt(0), p1 = PointAt(1), p2 = PointAt(2), p3 = PointAt(3), p4 = PointAt(4);
  if (!same(p4.x, p0.x) || !same(p4.y, p0.y)) return 0;
  const bool horizontalFirst = same(p1.y, p0.y) && same(p2.x, p1.x) && same(p3.y, p2.y) && same(p3.x, p0.x);
  const bool verticalFirst = same(p1.x, p0.x) && same(p2.y, p1.y) && same(p3.x, p2.x) && same(p3.y, p0.y);
  if (!horizontalFirst && !verticalFirst) return 0;
  // Taking the minimum and maximum of opposite corners orders the result whichever corner the path
  // began at.
  if (out) *out = RectRecord{std::min(p0.x, p2.x), std::min(p0.y, p2.y), std::max(p0.x, p2.x), std::max(p0.y, p2.y)};
  return 1;
}

int Pth::Classify() const {
  if (fCount == 0) return 0;
  return IsRect(nullptr) ? 1 : 2;
}

// Exchanges the storage pointers instead of copying elements, so block references now belong to
// the other path.
void Pth::Swap(Pth* other) {
  std::swap(fCount, other->fCount);
  std::swap(fBlockTableSize, other->fBlockTableSize);
  std::swap(fBlocks, other->fBlocks);
  std::swap(fBoundsDeclared, other->fBoundsDeclared);
  std::swap(fXmin, other->fXmin);
  std::swap(fYmin, other->fYmin);
  std::swap(fXmax, other->fXmax);
  std::swap(fYmax, other->fYmax);
  std::swap(fTag, other->fTag);
  Generic* facet = Facet();
  SetFacet(other->Facet());
  other->SetFacet(facet);
}

// Unlike ExportInt, a start outside the path yields 0 instead of being clamped. points needs room
// for two doubles per element.
int32_t Pth::Export(int32_t start, int32_t count, double* points, uint8_t* kinds) const {
  if (start < 0) return 0;
  // Added in 64 bits, so a huge count meaning "all the rest" cannot overflow.
  const int64_t end = std::min<int64_t>(fCount, int64_t{start} + count);
  int32_t n = 0;
  for (int64_t i = start; i < end; ++i, ++n) {
    const PthElement& e = At(static_cast<int32_t>(i));
    points[2 * n] = e.x;
    points[2 * n + 1] = e.y;
    kinds[n] = static_cast<uint8_t>(e.kind);
  }
  return n;
}

}  // namespace pdfengine
