/*
 * Turns closed figures into one-row pixel runs with an active edge list. Edges are sorted by their
 * top, then each row picks up those that have started, drops those that have ended and sorts where
 * the rest cross the row's centre line. Gaps between neighbouring crossings become runs if the
 * fill rule calls them inside.
 */
#include "platform/gdi/ScanConverter.h"

#include <algorithm>
#include <cmath>

namespace oxu::gdi {
namespace {

// Stored top to bottom; direction remembers whether the figure ran down (1) or up (-1), which the
// winding rule sums.
struct Edge {
  double x0, y0, x1, y1;  // y0 < y1
  int direction;
};

struct Crossing {
  double x;
  int direction;
};

// The first pixel whose centre lies at or after x.
long FirstPixelAtOrAfter(double x) { return static_cast<long>(std::ceil(x - 0.5)); }

}  // namespace

std::vector<RECT> ScanFigures(const std::vector<Figure>& figures, int polyFillMode, const RECT& within) {
  std::vector<Edge> edges;
  size_t points = 0;
  for (const Figure& f : figures) points += f.points.size();
  edges.reserve(points);
  double top = 1e300, bottom = -1e300;
  for (const Figure& f : figures) {
    size_t n = f.points.size();
    for (size_t i = 0; i < n && n > 1; ++i) {
      DPoint a = f.points[i], b = f.points[(i + 1) % n];
      // Horizontal edges cross no centre line, and would divide by zero when x is interpolated.
      if (a.y == b.y) continue;
      edges.push_back(a.y < b.y ? Edge{a.x, a.y, b.x, b.y, 1} : Edge{b.x, b.y, a.x, a.y, -1});
      top = std::min(top, std::min(a.y, b.y));
      bottom = std::max(bottom, std::max(a.y, b.y));
    }
  }
  std::vector<RECT> runs;
  if (edges.empty()) return runs;
  std::sort(edges.begin(), edges.end(), [](const Edge& a, const Edge& b) { return a.y0 < b.y0; });

  long firstRow = std::max<long>(within.top, FirstPixelAtOrAfter(top));
  long lastRow = std::min<long>(within.bottom - 1, FirstPixelAtOrAfter(bottom) - 1);
  // Points into edges, which must not grow or be reordered from here on.
  std::vector<const Edge*> active;
  std::vector<Crossing> crossings;
  active.reserve(edges.size());
  crossings.reserve(edges.size());
  size_t next = 0;
  for (long row = firstRow; row <= lastRow; ++row) {
    double yc = row + 0.5;
    while (next < edges.size() && edges[next].y0 <= yc) active.push_back(&edges[next++]);
    // An edge counts while y0 <= yc < y1, so a vertex on a centre line joining two downward edges
    // gives one crossing, not two.
    active.erase(std::remove_if(active.begin(), active.end(), [&](const Edge* e) { return e->y1 <= yc; }),
                 active.end());
    crossings.clear();
    for (const Edge* e : active) {
      if (e->y0 > yc) continue;
      double x = e->x0 + (yc - e->y0) * (e->x1 - e->x0) / (e->y1 - e->y0);
      crossings.push_back({x, e->direction});
    }
    std::sort(crossings.begin(), crossings.end(), [](const Crossing& a, const Crossing& b) { return a.x < b.x; });
    int winding = 0;
    for (size_t i = 0; i + 1 < crossings.size(); ++i) {
      winding += crossings[i].direction;
      // For directions 1, 1, -1, -1 the winding sums are 1, 2, 1, so all three gaps are inside;
      // the alternate rule leaves out the middle one.
      bool inside = polyFillMode == WINDING ? winding != 0 : (i % 2) == 0;
      if (!inside) continue;
      // Crossings at 2.3 and 5.5 give 2 and 5: pixels 2 to 4, as a centre on the right edge is
      // outside.
      long from = std::max<long>(within.left, FirstPixelAtOrAfter(crossings[i].x));
      long to = std::min<long>(within.right, FirstPixelAtOrAfter(crossings[i + 1].x));
      if (from >= to) continue;
      // Touching runs of a row are joined, so those three winding gaps give one rectangle.
      if (!runs.empty() && runs.back().top == row && runs.back().right >= from) {
        runs.back().right = std::max<LONG>(runs.back().right, static_cast<LONG>(to));
        continue;
      }
      runs.push_back({static_cast<LONG>(from), static_cast<LONG>(row), static_cast<LONG>(to), static_cast<LONG>(row + 1)});
    }
  }
  return runs;
}

}  // namespace oxu::gdi
