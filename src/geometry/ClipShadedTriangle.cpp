#include "geometry/AreaCutting.h"
#include "geometry/CLoopAnalyzer.h"
#include "geometry/DrawingGeometry.h"

namespace OXU {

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

}  // namespace OXU
