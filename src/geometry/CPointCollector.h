// The sink into which path segments emit themselves, as points or as whole curves.
#pragma once

#include "geometry/DLMatrix.h"
#include "geometry/DLPoint.h"

namespace OXU {

class CPointCollector {
 public:
  virtual ~CPointCollector() = default;

  virtual void AddPoint(const DLPoint& /*p*/) {}
  virtual void AddCubicBezier(const DLPoint& /*start*/, const DLPoint& /*control1*/, const DLPoint& /*control2*/,
                              const DLPoint& /*end*/) {}
  virtual void AddEllipticalArc(const DLMatrix& /*arcMatrix*/, float /*startAngle*/, float /*endAngle*/,
                                bool /*clockwise*/) {}
  // True: curves are flattened into points; false: cubics and arcs arrive whole.
  virtual bool WantsPoints() const { return true; }
};

}  // namespace OXU
