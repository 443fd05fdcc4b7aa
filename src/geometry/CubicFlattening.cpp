/*
 * Samples a cubic piece at even parameter steps, finer the further its control points stand from
 * the chord.
 */
#include "geometry/CubicFlattening.h"

#include <algorithm>
#include <cmath>

#include "geometry/PolygonMeasures.h"

namespace OXU {

void EmitFlattenedCubic(CPointCollector& collector, const DLPoint& p0, const DLPoint& c1, const DLPoint& c2,
                        const DLPoint& p3, float tolerance, bool firstPiece) {
  const float d1 = DistanceToLine(p0, p3, c1);
  const float d2 = DistanceToLine(p0, p3, c2);
  const float bulge = d1 > d2 ? d1 : d2;
  // A piece flat to within this contributes nothing between its ends.
  if (std::fabs(bulge) < 1e-4) return;
  // Tolerance 1 with bulge 50 gives a step of 0.02; with bulge 5 it would be 0.2, held at 0.1.
  const double step = std::clamp(static_cast<double>(tolerance) / bulge, 0.001, 0.1);
  if (!firstPiece) collector.AddPoint(p0);
  for (double t = step; t < 1.0; t += step) collector.AddPoint(CubicBezierPoint(p0, c1, c2, p3, static_cast<float>(t)));
}

}  // namespace OXU
