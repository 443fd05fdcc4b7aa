#include "geometry/AreaCutting.h"
#include "geometry/CLoopAnalyzer.h"
#include "geometry/DrawingGeometry.h"

namespace OXU {

namespace {

// The pieces the clipper answered, their colours taken from the original triangle so that cuts
// in turn do not add rounding.
void AppendPieces(const std::vector<ShadedVertex>& vertices, const ShadedTriangle& original,
                  std::vector<ShadedTriangle>& out) {
  for (size_t i = 0; i + 3 <= vertices.size(); i += 3) {
    ShadedTriangle piece;
    for (int k = 0; k < 3; ++k) {
      piece.corners[k] = {vertices[i + k].x, vertices[i + k].y};
      piece.colors[k] = InterpolateTriangleColor(original.corners[0], original.corners[1], original.corners[2],
                                                 piece.corners[k], original.colors[0], original.colors[1],
                                                 original.colors[2]);
    }
    out.push_back(piece);
  }
}

// What is left of the triangle outside the primary quadrilaterals, each one cutting every piece
// that the ones before it left.
std::vector<ShadedTriangle> CutByPrimaries(const ShadedTriangle& triangle, const DLPoint* corners, int32_t count,
                                           bool& cut) {
  std::vector<ShadedTriangle> pieces = {triangle};
  for (int32_t q = count - 4; q >= 0; q -= 4) {
    const DLRect quadBox = QuadBounds(corners + q);
    std::vector<ShadedTriangle> next;
    for (const ShadedTriangle& piece : pieces) {
      if (!piece.GetBox().Overlaps(quadBox)) {
        next.push_back(piece);
        continue;
      }
      std::vector<ShadedVertex> outside;
      ClipShadedTriangle(piece.corners, piece.colors, corners + q, outside, false);
      // Nothing outside: the piece lies wholly under the area.
      AppendPieces(outside, triangle, next);
      cut = true;
    }
    pieces = std::move(next);
  }
  return pieces;
}

}  // namespace

DLRect ShadedTriangle::GetBox() const {
  DLRect box(corners[0]);
  box.AddPoint(corners[1]);
  box.AddPoint(corners[2]);
  return box;
}

bool ClipShadedTriangle(const DLPoint corners[3], const DLColor colors[3], const DLPoint quad[4],
                        std::vector<ShadedVertex>& out, bool keepInside) {
  PointLoop triangle;
  for (int i = 0; i < 3; ++i) triangle.emplace_back(corners[i]);
  PointLoop area;
  for (int i = 0; i < 4; ++i) area.emplace_back(quad[i]);
  CLoopAnalyzer analyzer({triangle}, {area});
  if (analyzer.Analyze(keepInside ? LoopOperation::Intersection : LoopOperation::Difference) &&
      analyzer.TriangulateResult()) {
    for (const PointLoop& loop : analyzer.GetResultLoops()) {
      for (const DLDoublePoint& p : loop) {
        const DLPoint point(static_cast<float>(p.x), static_cast<float>(p.y));
        out.push_back({InterpolateTriangleColor(corners[0], corners[1], corners[2], point, colors[0], colors[1],
                                                colors[2]),
                       point.x, point.y});
      }
    }
  }
  return false;
}

TriangleBurn BurnTriangle(const ShadedTriangle& triangle, const DLPoint* areas, int32_t a, int32_t b) {
  TriangleBurn burn;
  const DLRect box = triangle.GetBox();
  // Spots under secondary areas keep their content: a triangle inside one stays whole, and the
  // part of a triangle inside one is kept besides what the primary areas leave.
  const DLPoint* secondary = areas + a;
  for (int32_t q = b - 4; q >= 0; q -= 4) {
    const DLRect quadBox = QuadBounds(secondary + q);
    if (quadBox.ContainsRect(box, 0.0f)) {
      burn.spared = true;
      return burn;
    }
    if (quadBox.Overlaps(box)) {
      std::vector<ShadedVertex> inside;
      ClipShadedTriangle(triangle.corners, triangle.colors, secondary + q, inside, true);
      std::vector<ShadedTriangle> spot;
      AppendPieces(inside, triangle, spot);
      if (!spot.empty()) burn.spots.push_back(std::move(spot));
    }
  }
  burn.outside = CutByPrimaries(triangle, areas, a, burn.cut);
  return burn;
}

}  // namespace OXU
