/*
 * Builds pixel regions from integer polygons and curve paths, and clips polylines against them.
 * The general route turns polygon sides into edge records, scans these row by row into lists of
 * column spans, and lets Normalise reduce the result to an empty or rectangular region where it
 * can. Plain rectangles and y-monotone polygons skip the edge records. Coordinates are checked
 * before edges are made, since the edge arithmetic relies on their limit. Edge pointers are taken
 * once an array is complete, because growth moves the records, and the scan links and changes them
 * in place.
 */
#include "pdfengine/gfx/rgn.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "pdfengine/gco/errmgr.h"
#include "pdfengine/gco/rt_alloc.h"

namespace pdfengine {

namespace {

// Each class below carries the address of its record size as class data. RecordSize reads it back
// through an int32_t pointer, so these constants must keep that type.
constexpr int32_t kByteRecord = 1;
constexpr int32_t kEdgeRecord = sizeof(RgnEdge);
constexpr int32_t kPointerRecord = sizeof(Generic*);
constexpr int32_t kPointRecord = sizeof(GxIPoint);

}  // namespace

GCO_DEFINE_CLASS(RecArray, Generic, 0, 0, &kByteRecord);
GCO_DEFINE_CLASS(EdgeTArr, RecArray, 0, 0, &kEdgeRecord);
GCO_DEFINE_CLASS(EdgeTArrArr, RecArray, 0, 0, &kPointerRecord);
GCO_DEFINE_CLASS(GxIPtArr, RecArray, 0, 0, &kPointRecord);
GCO_DEFINE_CLASS(Rgn, Generic);

// ---- Record arrays ----

int32_t RecArray::RecordSize() const { return *static_cast<const int32_t*>(ClassOf()->data); }

RecArray* RecArray::New(ClassRecord* c, int32_t capacity) {
  // The object has to exist before its storage, because the record size comes from its class.
  auto* array = static_cast<RecArray*>(Generic::New(c));
  array->fCapacity = capacity <= 0 ? 2 : capacity;
  array->fStorage = static_cast<uint8_t*>(rt_clallocX(array->fCapacity, array->RecordSize()));
  return array;
}

// Keeps the source's capacity but copies just the records in use. The size is asked of the source,
// which is complete, while this object is still under construction.
RecArray::RecArray(const RecArray& source, int)
    : Generic(source, 0), fCount(source.fCount), fCapacity(source.fCapacity) {
  fStorage = static_cast<uint8_t*>(rt_clallocX(fCapacity, source.RecordSize()));
  std::memcpy(fStorage, source.fStorage, static_cast<size_t>(fCount) * source.RecordSize());
}

RecArray::~RecArray() { rt_free(fStorage); }

// Makes room for one more record by doubling, so a capacity of 16 becomes 32. This can move the
// storage: pointers to records do not survive an append.
void RecArray::Grow() {
  if (fCount < fCapacity) return;
  // Doubling a capacity above INT32_MAX / 2 would overflow.
  rt_Check(fCapacity <= INT32_MAX / 2, "rt_allocX: count overflow");
  fStorage = static_cast<uint8_t*>(rt_reallocX(fStorage, fCapacity * 2, RecordSize()));
  fCapacity *= 2;
}

// The record must not lie in this array's own storage, which Grow may move before the copy is
// made.
void RecArray::Append(const void* record) {
  Grow();
  std::memcpy(At(fCount), record, RecordSize());
  ++fCount;
}

// An empty array still gives a block of one record; there is something to read because New never
// sets a capacity below 1.
void* RecArray::CopyStorage() const { return rt_memdupX(fStorage, std::max(fCount, 1), RecordSize()); }

// The array owns the objects it points to and releases them with itself.
EdgeTArrArr::~EdgeTArrArr() {
  for (int32_t i = 0; i < fCount; ++i) gco_Release(Item(i));
}

// The inherited copy would duplicate the bare pointers, and both arrays would then release the
// same objects.
Generic* EdgeTArrArr::Clone() const { rt_Fatal("Unimplemented"); }

// Stores the pointer itself, hence the address of the parameter. No reference is added, so the
// caller's reference passes to the array.
void EdgeTArrArr::AppendPtr(Generic* object) { Append(&object); }

void GxIPtArr::AppendPoint(int32_t x, int32_t y) {
  GxIPoint p{x, y};
  Append(&p);
}

// ---- Regions ----

Rgn::Rgn(const Rgn& source, int)
    : Generic(source, 0),
      kind(source.kind),
      x0(source.x0),
      y0(source.y0),
      x1(source.x1),
      y1(source.y1),
      ytop(source.ytop),
      height(source.height) {
  // The row table exists for span regions alone; the other kinds are complete with the fields
  // copied above.
  if (kind != kRgnSpans) return;
  rows = static_cast<int32_t**>(rt_clallocX(std::max(height, 1), sizeof(int32_t*)));
  for (int32_t r = 0; r < height; ++r) {
    // A row starts with the number of integers that follow it, so its length is that number plus
    // one. Null rows stay null.
    if (source.rows[r]) rows[r] = static_cast<int32_t*>(rt_memdupX(source.rows[r], source.rows[r][0] + 1, 4));
  }
}

Rgn::~Rgn() {
  // This test must come before height is used: Normalise leaves height set when it turns spans
  // into a rectangle and drops the table.
  if (!rows) return;
  for (int32_t r = 0; r < height; ++r) rt_free(rows[r]);
  rt_free(rows);
}

namespace {

// Releases what it holds unless the build completed (an engine error unwinds through it).
struct ReleaseOnError {
  Generic* object;
  ~ReleaseOnError() { gco_Release(object); }
  // Hands the object out and disarms the guard. A guard on which Keep is not called, as with the
  // edge arrays below, releases its object on success too.
  template <class T>
  T* Keep(T* kept) {
    object = nullptr;
    return kept;
  }
};

Rgn* NewRegion(int32_t kind) {
  Rgn* region = gco_New<Rgn>();
  region->kind = kind;
  return region;
}

// Widens to 64 bits before taking the absolute value, since that of INT32_MIN does not fit in 32.
// MakeEdge later subtracts coordinates and multiplies them by 256 in 32 bits, which depends on
// this limit.
void CheckCoordinates(int32_t count, const GxIPoint* points) {
  for (int32_t i = 0; i < count; ++i) {
    if (std::abs(int64_t{points[i].x}) > kRgnMaxCoordinate || std::abs(int64_t{points[i].y}) > kRgnMaxCoordinate)
      RaiseError<GXE>(GXE::LimitCheck);
  }
}

// The row table of a span region covering ymin .. ymax.
void AllocateRows(Rgn* region, int64_t ymin, int64_t ymax) {
  const int64_t height = ymax - ymin + 1;
  // Tested on the 64-bit height, before it is narrowed and before anything is allocated.
  if (height > kRgnMaxRows) RaiseError<GXE>(GXE::LimitCheck);
  region->kind = kRgnSpans;
  region->ytop = static_cast<int32_t>(ymin);
  region->height = static_cast<int32_t>(height);
  // Rows must start out null: Normalise takes null for a row never reached, and StoreRow frees
  // what the entry held before.
  region->rows = static_cast<int32_t**>(rt_clallocX(region->height, sizeof(int32_t*)));
}

// Edge positions are in 1/256 of a column. A column belongs to a span when its centre lies between
// the two edges, a centre exactly on an edge included. Edges at 2.0 and 5.0 (512 and 1280) give
// first (512 + 127) >> 8 = 2 and last (1280 - 128) >> 8 = 4. Edges with no centre between them
// give a last column one below the first, which matches no point.
inline int32_t SpanFirst(int32_t x) { return (x + 127) >> 8; }
inline int32_t SpanLast(int32_t x) { return (x - 128) >> 8; }

// Joins spans where one ends on the column where the next starts, and stores the row.
void StoreRow(Rgn* region, int32_t row, const std::vector<int32_t>& spans) {
  // Sized for the case that nothing joins: every span value plus the leading count.
  auto* stored = static_cast<int32_t*>(rt_allocX(static_cast<int32_t>(spans.size()) + 1, 4));
  int32_t n = 0;
  for (size_t i = 0; i < spans.size(); i += 2) {
    // stored[n] is the last column written so far. Spans 3..6 and 6..9 become 3..9, while 3..6 and
    // 7..9 stay two spans.
    if (n > 0 && stored[n] == spans[i]) {
      stored[n] = spans[i + 1];
    } else {
      stored[n + 1] = spans[i];
      stored[n + 2] = spans[i + 1];
      n += 2;
    }
  }
  stored[0] = n;
  const int32_t index = row - region->ytop;
  rt_free(region->rows[index]);
  region->rows[index] = stored;
}

// Describes a side from its upper end downwards, whichever way it was drawn. The ends must differ
// in y, or the step would divide by zero. From (2,1) to (5,5) the edge has top 1, 4 rows, x 512
// and step 768 / 4 = 192. The row of the lower end is not counted, so that the side continuing
// from there takes it over without overlap.
RgnEdge MakeEdge(GxIPoint a, GxIPoint b) {
  const GxIPoint& topPoint = a.y < b.y ? a : b;
  const GxIPoint& bottomPoint = a.y < b.y ? b : a;
  RgnEdge edge{};
  edge.top = topPoint.y;
  edge.rows = bottomPoint.y - topPoint.y;
  edge.x = topPoint.x * 256;
  edge.step = static_cast<int32_t>((int64_t{bottomPoint.x - topPoint.x} * 256) / (bottomPoint.y - topPoint.y));
  // Just the sign matters to the scan: positive for a side drawn towards smaller y, negative for
  // the opposite way.
  edge.direction = a.y - b.y;
  return edge;
}

// The edges of one closed polygon, horizontal sides left out.
void AddPolygonEdges(EdgeTArr* edges, int32_t count, const GxIPoint* points) {
  for (int32_t i = 0; i < count; ++i) {
    GxIPoint a = points[i];
    // The remainder leads from the last point back to the first, so the polygon closes itself. If
    // the first point is repeated at the end, that side has no height and is skipped.
    GxIPoint b = points[(i + 1) % count];
    if (a.y == b.y) continue;
    RgnEdge edge = MakeEdge(a, b);
    edges->Append(&edge);
  }
}

// Stable merge sort of a linked edge list by x.
RgnEdge* SortByX(RgnEdge* list) {
  if (!list || !list->next) return list;
  RgnEdge* slow = list;
  // Starting one node ahead makes a list of two split into one and one; otherwise the recursion
  // would not end.
  RgnEdge* fast = list->next;
  while (fast && fast->next) {
    slow = slow->next;
    fast = fast->next->next;
  }
  RgnEdge* second = slow->next;
  slow->next = nullptr;
  RgnEdge* a = SortByX(list);
  RgnEdge* b = SortByX(second);
  RgnEdge head{};
  RgnEdge* tail = &head;
  while (a && b) {
    // On equal x the node of the first half goes first, which keeps the sort stable.
    if (b->x < a->x) {
      tail->next = b;
      b = b->next;
    } else {
      tail->next = a;
      a = a->next;
    }
    tail = tail->next;
  }
  tail->next = a ? a : b;
  return head.next;
}

// Scan conversion of edges already sorted by top row into the region's row table.
void Scan(Rgn* region, std::vector<RgnEdge*>& pending, int fillRule) {
  // Uses the edges up: x, rows and next are changed in place, so a set of edges can be scanned
  // once. Every row from the first top to the last active edge is stored, also a row in a gap
  // between polygons, which gets a count of 0.
  if (pending.empty()) return;
  size_t next = 0;
  RgnEdge* active = nullptr;
  std::vector<int32_t> spans;
  for (int64_t row = pending[0]->top; next < pending.size() || active; ++row) {
    RgnEdge** tail = &active;
    while (*tail) tail = &(*tail)->next;
    while (next < pending.size() && pending[next]->top == row) {
      RgnEdge* edge = pending[next++];
      // Half a step moves x from the top of the row to its middle, where the columns are sampled.
      // An edge with x 512 and step 192 starts at 608, that is 2.375.
      edge->x += edge->step / 2;
      edge->next = nullptr;
      *tail = edge;
      tail = &edge->next;
    }
    active = SortByX(active);
    spans.clear();
    if (fillRule == 1) {
      int32_t winding = 0;
      for (RgnEdge* e = active; e; e = e->next) {
        winding += e->direction >= 0 ? 1 : -1;
        // A span is written between each two neighbouring edges while the winding is not zero,
        // even where an inner edge leaves it nonzero. StoreRow joins those that share a column.
        if (winding != 0 && e->next) {
          spans.push_back(SpanFirst(e->x));
          spans.push_back(SpanLast(e->next->x));
        }
      }
    } else {
      // Even-odd takes the edges two by two; a lone last edge gives no span.
      for (RgnEdge* e = active; e && e->next; e = e->next->next) {
        spans.push_back(SpanFirst(e->x));
        spans.push_back(SpanLast(e->next->x));
      }
    }
    if (row - region->ytop < region->height) StoreRow(region, static_cast<int32_t>(row), spans);
    for (RgnEdge** link = &active; *link;) {
      RgnEdge* e = *link;
      // Edges that have used up their rows are unlinked here, before the next row adds the edges
      // that start there.
      if (--e->rows <= 0) {
        *link = e->next;
      } else {
        e->x += e->step;
        link = &e->next;
      }
    }
  }
}

bool RowIsOneSpan(const int32_t* row) { return row && row[0] == 2; }

// Gives a finished region its simplest kind: trims unreached rows at both ends, then turns equal
// single spans into a rectangle. The scanning builders rely on the trimming, as their table
// includes the row of the largest y, which no edge covers.
void Normalise(Rgn* region) {
  if (region->kind == kRgnRect && region->x0 == region->x1 && region->y0 == region->y1) {
    region->kind = kRgnEmpty;
    return;
  }
  if (region->kind != kRgnSpans) return;
  int32_t first = 0;
  while (first < region->height && !region->rows[first]) ++first;
  if (first == region->height) {
    rt_free(region->rows);
    region->rows = nullptr;
    region->height = 0;
    region->kind = kRgnEmpty;
    return;
  }
  int32_t last = region->height - 1;
  while (!region->rows[last]) --last;
  // The entries overwritten at the front are null, so no row is lost. Stale copies left behind the
  // new end are out of reach once height shrinks.
  if (first > 0) std::memmove(region->rows, region->rows + first, sizeof(int32_t*) * (last - first + 1));
  region->ytop += first;
  region->height = last - first + 1;
  const int32_t* top = region->rows[0];
  for (int32_t r = 0; r < region->height; ++r) {
    const int32_t* row = region->rows[r];
    // One differing row, a null row in between or a row without exactly one span keeps the region
    // as spans.
    if (!RowIsOneSpan(row) || row[1] != top[1] || row[2] != top[2]) return;
  }
  const int32_t c0 = top[1];
  const int32_t c1 = top[2];
  for (int32_t r = 0; r < region->height; ++r) rt_free(region->rows[r]);
  rt_free(region->rows);
  region->rows = nullptr;
  region->kind = kRgnRect;
  region->x0 = c0;
  region->y0 = region->ytop;
  // Spans include their last column, while x1 and y1 lie one past the end. Four rows from 10 on
  // with columns 2..4 become x 2 to 5 and y 10 to 14.
  region->x1 = c1 + 1;
  region->y1 = region->ytop + region->height;
}

// Five points closing an axis-aligned rectangle: the corner of smallest x and y, the opposite one
// two places on, every side axis-parallel.
bool IsRectangle(const GxIPoint* p) {
  if (p[4].x != p[0].x || p[4].y != p[0].y) return false;
  int32_t minX = p[0].x, minY = p[0].y, maxX = p[0].x, maxY = p[0].y;
  for (int i = 1; i < 4; ++i) {
    minX = std::min(minX, p[i].x);
    minY = std::min(minY, p[i].y);
    maxX = std::max(maxX, p[i].x);
    maxY = std::max(maxY, p[i].y);
  }
  int corner = -1;
  for (int i = 0; i < 4 && corner < 0; ++i) {
    if (p[i].x == minX && p[i].y == minY) corner = i;
  }
  if (corner < 0) return false;
  const GxIPoint& opposite = p[(corner + 2) % 4];
  if (opposite.x != maxX || opposite.y != maxY) return false;
  for (int i = 0; i < 4; ++i) {
    if (p[i].x != p[i + 1].x && p[i].y != p[i + 1].y) return false;
  }
  return true;
}

// Counts how often the sides turn between up and down, starting from the closing side and ignoring
// level ones. Turns around a closed outline come in even numbers, so up to two counted here means
// one way down and one way up.
bool IsYMonotone(int32_t count, const GxIPoint* p) {
  if (count <= 3) return true;
  auto sign = [](int64_t v) { return v > 0 ? 1 : v < 0 ? -1 : 0; };
  int previous = sign(int64_t{p[0].y} - p[count - 1].y);
  int changes = 0;
  for (int32_t i = 1; i < count; ++i) {
    int s = sign(int64_t{p[i].y} - p[i - 1].y);
    if (s == 0) continue;
    if (previous != 0 && s != previous) ++changes;
    previous = s;
  }
  return changes <= 2;
}

// One chain of a y-monotone polygon walked down from the top vertex in one index direction.
struct Chain {
  const GxIPoint* points;
  int32_t count;
  int32_t direction;
  int32_t vertex;
  int32_t rows = 0;
  int32_t x = 0;
  int32_t step = 0;

  // Moves to the next edge that goes down; false when there is none left.
  bool NextEdge() {
    for (int32_t guard = 0; guard < count; ++guard) {
      int32_t following = (vertex + direction + count) % count;
      GxIPoint a = points[vertex];
      GxIPoint b = points[following];
      vertex = following;
      // Level sides and repeated points are stepped over, so both chains get past a flat top or a
      // ledge.
      if (b.y == a.y) continue;
      if (b.y < a.y) return false;
      RgnEdge edge = MakeEdge(a, b);
      rows = edge.rows;
      step = edge.step;
      // Each edge restarts from its own vertex, so the rounding of the step does not build up from
      // one edge to the next.
      x = edge.x + step / 2;
      return true;
    }
    return false;
  }
};

// Needs no edge list, sorting or fill rule: each row of such a polygon is crossed by exactly two
// chains, and both rules fill what lies between them.
void FillMonotone(Rgn* region, int32_t count, const GxIPoint* p) {
  int32_t top = 0, bottom = 0;
  for (int32_t i = 1; i < count; ++i) {
    if (p[i].y < p[top].y) top = i;
    if (p[i].y > p[bottom].y) bottom = i;
  }
  if (p[top].y == p[bottom].y) {
    region->kind = kRgnEmpty;
    return;
  }
  // The row of the lowest vertex is left out, because edges end before their lower end.
  AllocateRows(region, p[top].y, int64_t{p[bottom].y} - 1);
  Chain chains[2] = {{p, count, -1, top}, {p, count, 1, top}};
  if (!chains[0].NextEdge() || !chains[1].NextEdge()) return;
  for (int32_t r = 0; r < region->height; ++r) {
    // The chains may cross or lie either way round, so left and right are decided anew in each
    // row.
    const int32_t low = std::min(chains[0].x, chains[1].x);
    const int32_t high = std::max(chains[0].x, chains[1].x);
    auto* row = static_cast<int32_t*>(rt_allocX(3, 4));
    row[0] = 2;
    row[1] = SpanFirst(low);
    row[2] = SpanLast(high);
    region->rows[r] = row;
    for (Chain& chain : chains) {
      if (--chain.rows > 0) {
        chain.x += chain.step;
      } else if (!chain.NextEdge()) {
        // A chain runs out when it reaches the lowest vertex, which is after the last row has been
        // stored.
        return;
      }
    }
  }
}

// The pointers lead into the array's storage, so they hold as long as nothing more is appended.
std::vector<RgnEdge*> EdgePointers(const EdgeTArr* edges) {
  std::vector<RgnEdge*> pointers;
  for (int32_t i = 0; i < edges->fCount; ++i) pointers.push_back(edges->Edge(i));
  return pointers;
}

// Scans the edges of every polygon together, in order of their top rows (ties keep the order of
// the polygons and of their sides).
void ScanEdges(Rgn* region, std::vector<RgnEdge*>& pending, int64_t ymin, int64_t ymax, int fillRule) {
  // The region keeps the empty kind it was created with. The bounds may still hold their starting
  // extremes here, so they must not reach AllocateRows.
  if (pending.empty()) return;
  std::stable_sort(pending.begin(), pending.end(), [](const RgnEdge* a, const RgnEdge* b) { return a->top < b->top; });
  AllocateRows(region, ymin, ymax);
  Scan(region, pending, fillRule);
}

void Bounds(int32_t count, const GxIPoint* points, int64_t* ymin, int64_t* ymax) {
  for (int32_t i = 0; i < count; ++i) {
    *ymin = std::min<int64_t>(*ymin, points[i].y);
    *ymax = std::max<int64_t>(*ymax, points[i].y);
  }
}

}  // namespace

Rgn* Rgn_NewEmpty() { return NewRegion(kRgnEmpty); }

Rgn* Rgn_FromPolygon(int32_t count, const GxIPoint* points, int fillRule) {
  if (count < 3) return Rgn_NewEmpty();
  CheckCoordinates(count, points);
  Rgn* region = NewRegion(kRgnEmpty);
  ReleaseOnError guard{region};
  if (count == 5 && IsRectangle(points)) {
    region->kind = kRgnRect;
    region->x0 = region->x1 = points[0].x;
    region->y0 = region->y1 = points[0].y;
    for (int i = 1; i < 4; ++i) {
      region->x0 = std::min(region->x0, points[i].x);
      region->y0 = std::min(region->y0, points[i].y);
      region->x1 = std::max(region->x1, points[i].x);
      region->y1 = std::max(region->y1, points[i].y);
    }
    // A rectangle without width or height is widened to one pixel, so a degenerate one still marks
    // something.
    if (region->x1 == region->x0) ++region->x1;
    if (region->y1 == region->y0) ++region->y1;
  } else if (IsYMonotone(count, points)) {
    FillMonotone(region, count, points);
  } else {
    int64_t ymin = INT64_MAX, ymax = INT64_MIN;
    Bounds(count, points, &ymin, &ymax);
    // A polygon has at most one edge per side, so this capacity does not need to grow.
    EdgeTArr* edges = EdgeTArr::New(count);
    ReleaseOnError edgesGuard{edges};
    AddPolygonEdges(edges, count, points);
    std::vector<RgnEdge*> pending = EdgePointers(edges);
    ScanEdges(region, pending, ymin, ymax, fillRule);
  }
  Normalise(region);
  return guard.Keep(region);
}

Rgn* Rgn_FromPolyPolygon(int32_t polygons, const int32_t* counts, const GxIPoint* points, int fillRule) {
  int64_t ymin = INT64_MAX, ymax = INT64_MIN;
  int64_t total = 0;
  // Summed in 64 bits, so that the check below sees the true total before it is narrowed.
  for (int32_t i = 0; i < polygons; ++i) total += counts[i];
  rt_Check(total <= INT32_MAX, "rt_allocX: count overflow");
  CheckCoordinates(static_cast<int32_t>(total), points);
  Rgn* region = NewRegion(kRgnEmpty);
  ReleaseOnError guard{region};
  EdgeTArr* edges = EdgeTArr::New(static_cast<int32_t>(total));
  ReleaseOnError edgesGuard{edges};
  const GxIPoint* polygon = points;
  for (int32_t i = 0; i < polygons; ++i) {
    if (counts[i] >= 3) {
      Bounds(counts[i], polygon, &ymin, &ymax);
      AddPolygonEdges(edges, counts[i], polygon);
    }
    // Polygons of fewer than three points add no edges, but their points must still be passed over
    // to reach the next polygon.
    polygon += counts[i];
  }
  std::vector<RgnEdge*> pending = EdgePointers(edges);
  ScanEdges(region, pending, ymin, ymax, fillRule);
  Normalise(region);
  return guard.Keep(region);
}

namespace {

struct DPoint {
  double x, y;
};

// De Casteljau's scheme: each level blends neighbouring points by t until the curve point is left
// in p[0].
DPoint Bezier(const DPoint c[4], double t) {
  DPoint p[4] = {c[0], c[1], c[2], c[3]};
  for (int level = 3; level > 0; --level) {
    for (int i = 0; i < level; ++i) {
      p[i].x += (p[i + 1].x - p[i].x) * t;
      p[i].y += (p[i + 1].y - p[i].y) * t;
    }
  }
  return p[0];
}

// How many straight steps a curve needs: from the largest distance of its eighth points from the
// line through their neighbours.
int64_t CurveSteps(const DPoint c[4]) {
  DPoint samples[9];
  for (int k = 0; k <= 8; ++k) samples[k] = Bezier(c, k / 8.0);
  double largest = 0;
  for (int k = 1; k <= 7; ++k) {
    const DPoint& a = samples[k - 1];
    const DPoint& b = samples[k + 1];
    if (std::fabs(b.x - a.x) < 1e-6) continue;
    const double length = std::hypot(b.x - a.x, b.y - a.y);
    const double distance = std::fabs((b.x - a.x) * (samples[k].y - a.y) - (b.y - a.y) * (samples[k].x - a.x)) / length;
    largest = std::max(largest, distance);
  }
  // The count grows with the square root of the distance, as the error of a chord falls with the
  // square of the step. A largest distance of 0.2 gives 4 * sqrt(4) = 8 steps; a straight curve
  // gives 0 and is drawn as one chord.
  return static_cast<int64_t>(std::ceil(4 * std::sqrt(largest / 0.05)));
}

void AddEdge(EdgeTArr* edges, GxIPoint a, GxIPoint b) {
  if (a.y == b.y) return;
  RgnEdge edge = MakeEdge(a, b);
  edges->Append(&edge);
}

// The edges of one subpath (points first .. end − 1), closing side included.
EdgeTArr* SubpathEdges(const GxIPoint* points, const uint8_t* kinds, int32_t first, int32_t end) {
  // Rounds up to a multiple of 32 above the point count: 5 gives 32, and 32 gives 64. Curves can
  // need more edges, and then the array grows.
  const int32_t capacity = (end - first + 32) & ~31;
  EdgeTArr* edges = EdgeTArr::New(capacity);
  GxIPoint current = points[first];
  for (int32_t i = first + 1; i < end; ++i) {
    // Lines and closes alike become a straight side to their point.
    if (kinds[i] != 2) {
      AddEdge(edges, current, points[i]);
      current = points[i];
      continue;
    }
    if (i + 2 >= end) {
      // No guard holds the array at this stage, so it has to be released before the error unwinds.
      edges->Release();
      RaiseError<GXE>(GXE::RangeCheck);
    }
    const DPoint c[4] = {{double(current.x), double(current.y)},
                         {double(points[i].x), double(points[i].y)},
                         {double(points[i + 1].x), double(points[i + 1].y)},
                         {double(points[i + 2].x), double(points[i + 2].y)}};
    const GxIPoint endPoint = points[i + 2];
    const int64_t n = CurveSteps(c);
    if (n > 1) {
      // Forward differences of the cubic at steps of 1/n.
      const double h = 1.0 / static_cast<double>(n);
      const double ax = -c[0].x + 3 * c[1].x - 3 * c[2].x + c[3].x, ay = -c[0].y + 3 * c[1].y - 3 * c[2].y + c[3].y;
      const double bx = 3 * c[0].x - 6 * c[1].x + 3 * c[2].x, by = 3 * c[0].y - 6 * c[1].y + 3 * c[2].y;
      const double cx = -3 * c[0].x + 3 * c[1].x, cy = -3 * c[0].y + 3 * c[1].y;
      double x = c[0].x, y = c[0].y;
      double d1x = ax * h * h * h + bx * h * h + cx * h, d1y = ay * h * h * h + by * h * h + cy * h;
      double d2x = 6 * ax * h * h * h + 2 * bx * h * h, d2y = 6 * ay * h * h * h + 2 * by * h * h;
      const double d3x = 6 * ax * h * h * h, d3y = 6 * ay * h * h * h;
      // Additions alone advance the point: d1 is the next move, d2 the change of that move, and
      // d3, constant for a cubic, the change of d2. The loop stops one step short, and the last
      // chord goes to the exact end point, so accumulated rounding leaves no gap there.
      for (int64_t k = 1; k < n; ++k) {
        x += d1x;
        y += d1y;
        d1x += d2x;
        d1y += d2y;
        d2x += d3x;
        d2y += d3y;
        GxIPoint p{static_cast<int32_t>(x), static_cast<int32_t>(y)};
        AddEdge(edges, current, p);
        current = p;
      }
    }
    AddEdge(edges, current, endPoint);
    current = endPoint;
    i += 2;
  }
  AddEdge(edges, current, points[first]);
  return edges;
}

}  // namespace

Rgn* Rgn_FromCurvePath(const GxIPoint* points, int32_t count, const uint8_t* kinds, int fillRule) {
  CheckCoordinates(count, points);
  Rgn* region = NewRegion(kRgnEmpty);
  ReleaseOnError guard{region};
  EdgeTArrArr* collection = EdgeTArrArr::New(16);
  ReleaseOnError collectionGuard{collection};
  int64_t ymin = INT64_MAX, ymax = INT64_MIN;
  // The bounds include control points. A curve stays within the hull of its points, so the table
  // is tall enough, and Normalise drops rows that it does not reach.
  Bounds(count, points, &ymin, &ymax);
  for (int32_t first = 0; first < count;) {
    int32_t end = first + 1;
    while (end < count && kinds[end] != 0) ++end;
    collection->AppendPtr(SubpathEdges(points, kinds, first, end));
    first = end;
  }
  // Pointers are gathered after every subpath is finished. They lead into arrays owned by the
  // collection, which must outlive the scan.
  std::vector<RgnEdge*> pending;
  for (int32_t s = 0; s < collection->fCount; ++s) {
    std::vector<RgnEdge*> own = EdgePointers(static_cast<EdgeTArr*>(collection->Item(s)));
    pending.insert(pending.end(), own.begin(), own.end());
  }
  ScanEdges(region, pending, ymin, ymax, fillRule);
  Normalise(region);
  return guard.Keep(region);
}

// Answers null, not an empty region, when there are no points or no move among them, so callers
// must tell the two apart.
Rgn* Rgn_FromPolygons(int32_t count, const GxIPoint* points, const uint8_t* kinds, int fillRule) {
  if (count <= 0) return nullptr;
  if (std::find(kinds, kinds + count, 2) != kinds + count) return Rgn_FromCurvePath(points, count, kinds, fillRule);
  // A polygon starts at each move; the first one at point 0 whatever its kind.
  std::vector<int32_t> starts{0};
  int32_t moves = 0;
  for (int32_t i = 0; i < count; ++i) {
    if (kinds[i] != 0) continue;
    ++moves;
    if (i > 0) starts.push_back(i);
  }
  if (moves == 0) return nullptr;
  if (moves == 1) return Rgn_FromPolygon(count, points, fillRule);
  std::vector<int32_t> counts;
  // Each length is the distance to the next start, or to the end for the last polygon. Kinds 0 1 1
  // 0 1 1 give starts 0 and 3 and lengths 3 and 3.
  for (size_t k = 0; k < starts.size(); ++k) counts.push_back((k + 1 < starts.size() ? starts[k + 1] : count) - starts[k]);
  return Rgn_FromPolyPolygon(static_cast<int32_t>(counts.size()), counts.data(), points, fillRule);
}

int Rgn_ContainsPoint(const Rgn* region, int32_t x, int32_t y) {
  switch (region->kind) {
    case kRgnUnbounded:
      return 1;
    case kRgnRect:
      // Strict on all four sides: with x0 2 and x1 5, columns 3 and 4 can be inside. The span test
      // below includes both ends of a span.
      return region->x0 < x && x < region->x1 && region->y0 < y && y < region->y1;
    case kRgnSpans: {
      const int64_t r = int64_t{y} - region->ytop;
      if (r < 0 || r >= region->height || !region->rows[r]) return 0;
      const int32_t* row = region->rows[r];
      // Values come in pairs after the count: for a count of 4 the pairs start at 1 and 3.
      for (int32_t i = 1; i < row[0]; i += 2) {
        if (row[i] <= x && x <= row[i + 1]) return 1;
      }
      return 0;
    }
    default:
      return 0;
  }
}

namespace {

// Liang-Barsky in 16.16 fixed point against the closed rectangle.
void ClipToRectangle(const Rgn* r, GxIPoint a, GxIPoint b, std::vector<GxIPoint>& out) {
  const int64_t dx = int64_t{b.x} - a.x;
  const int64_t dy = int64_t{b.y} - a.y;
  if (dx == 0 && dy == 0) {
    if (Rgn_ContainsPoint(r, a.x, a.y)) {
      out.push_back(a);
      out.push_back(a);
    }
    return;
  }
  // The visible part of the segment as fractions of its length, 65536 being the whole. Each side
  // of the rectangle narrows it from one end.
  int64_t t0 = 0, t1 = 65536;
  const int64_t p[4] = {-dx, dx, -dy, dy};
  const int64_t q[4] = {int64_t{a.x} - r->x0, int64_t{r->x1} - a.x, int64_t{a.y} - r->y0, int64_t{r->y1} - a.y};
  for (int i = 0; i < 4; ++i) {
    // The segment runs parallel to this side: it is either wholly beyond it or not limited by it.
    if (p[i] == 0) {
      if (q[i] < 0) return;
      continue;
    }
    const int64_t t = q[i] * 65536 / p[i];
    if (p[i] < 0) {
      if (t > t1) return;
      t0 = std::max(t0, t);
    } else {
      if (t < t0) return;
      t1 = std::min(t1, t);
    }
  }
  // Rounded, so that a cut lands on the rectangle's edge rather than a pixel short of it.
  auto along = [](int32_t from, int64_t delta, int64_t t) {
    const int64_t scaled = delta * t;
    return static_cast<int32_t>(from + (scaled >= 0 ? scaled + 32768 : scaled - 32768) / 65536);
  };
  GxIPoint start{along(a.x, dx, t0), along(a.y, dy, t0)};
  GxIPoint end{along(a.x, dx, t1), along(a.y, dy, t1)};
  // A segment that is cut down to a single point adds nothing.
  if (start.x == end.x && start.y == end.y) return;
  out.push_back(start);
  out.push_back(end);
}

// Walks the segment's pixels and records where it enters and leaves the span region.
void ClipToSpans(const Rgn* r, GxIPoint a, GxIPoint b, std::vector<GxIPoint>& out) {
  const int64_t adx = std::abs(int64_t{b.x} - a.x);
  const int64_t ady = std::abs(int64_t{b.y} - a.y);
  const int32_t sx = b.x >= a.x ? 1 : -1;
  const int32_t sy = b.y >= a.y ? 1 : -1;
  const int64_t major = std::max(adx, ady);
  int64_t ex = 0, ey = 0;
  GxIPoint p = a;
  bool inside = false;
  for (int64_t s = 0; s <= major; ++s) {
    const bool in = Rgn_ContainsPoint(r, p.x, p.y);
    // Points alternate between entry and exit. An entry is the first pixel inside, an exit the
    // first pixel outside again.
    if (in != inside) out.push_back(p);
    inside = in;
    // The longer axis moves on every step and the shorter one when its sum reaches the longer
    // length. From (0,0) to (6,3), x moves each time and y every second time.
    ex += adx;
    if (ex >= major && major > 0) {
      p.x += sx;
      ex -= major;
    }
    ey += ady;
    if (ey >= major && major > 0) {
      p.y += sy;
      ey -= major;
    }
  }
  // The walk has already stepped past the end, so the last exit is b rather than p.
  if (inside) out.push_back(b);
}

}  // namespace

// Clips each segment on its own and then chains the pieces. The results are new arrays that the
// caller has to free. For an empty region the answer is 0 and the output pointers are left
// untouched.
int32_t Rgn_ClipPolyline(const Rgn* region, int32_t count, const GxIPoint* points, const uint8_t* kinds,
                         GxIPoint** outPoints, uint8_t** outKinds) {
  if (region->kind == kRgnEmpty) return 0;
  if (region->kind == kRgnUnbounded) {
    *outPoints = static_cast<GxIPoint*>(rt_memdupX(points, std::max(count, 1), sizeof(GxIPoint)));
    *outKinds = static_cast<uint8_t*>(rt_memdup(kinds, std::max(count, 1)));
    return count;
  }
  std::vector<GxIPoint> pairs;
  for (int32_t i = 0; i + 1 < count; ++i) {
    // A move starts a new subpath, so nothing is drawn between the point before it and its own.
    if (kinds[i + 1] == 0) continue;
    if (region->kind == kRgnRect) {
      ClipToRectangle(region, points[i], points[i + 1], pairs);
    } else {
      ClipToSpans(region, points[i], points[i + 1], pairs);
    }
  }
  pairs.resize(pairs.size() & ~size_t{1});
  if (pairs.empty()) {
    *outPoints = nullptr;
    *outKinds = nullptr;
    return 0;
  }
  std::vector<GxIPoint> joined;
  std::vector<uint8_t> joinedKinds;
  for (size_t i = 0; i < pairs.size(); i += 2) {
    // A piece that starts where the previous one ended continues its line; otherwise a move is
    // added. Pieces (2,5)-(4,5) and (4,5)-(4,8) become three points of kinds 0, 1, 1.
    const bool continues = !joined.empty() && joined.back().x == pairs[i].x && joined.back().y == pairs[i].y;
    if (!continues) {
      joined.push_back(pairs[i]);
      joinedKinds.push_back(0);
    }
    joined.push_back(pairs[i + 1]);
    joinedKinds.push_back(1);
  }
  const auto n = static_cast<int32_t>(joined.size());
  *outPoints = static_cast<GxIPoint*>(rt_memdupX(joined.data(), n, sizeof(GxIPoint)));
  *outKinds = static_cast<uint8_t*>(rt_memdup(joinedKinds.data(), n));
  return n;
}

}  // namespace pdfengine
