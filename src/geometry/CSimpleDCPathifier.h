// Replays a path's points into a device context's path, through a page-to-device matrix. The
// caller brackets the path with the context's own BeginPath and EndPath.
#pragma once

#include <cstdint>

#include "geometry/CPathifier.h"
#include "platform/gdi/GdiTypes.h"

namespace OXU {

// A page point on the integer grid of a device: the transformed coordinates rounded to float,
// then half added and truncated toward zero.
POINT ToGridPoint(const DLMatrix& m, const DLPoint& p);
// The transformed coordinates before rounding, and their rounding as ToGridPoint does it.
void ToGridCoordinates(const DLMatrix& m, const DLPoint& p, double& x, double& y);
POINT RoundToGrid(double x, double y);

class CSimpleDCPathifier : public CPathifier {
 public:
  void SetTarget(HDC hdc, const DLMatrix* matrix);

  void AddPoint(const DLPoint& p) override;
  // Closing draws back to the figure's first point; an open figure ends with a one-unit step to
  // the right so that its last point is drawn too.
  void EndFigure(bool close) override;

  int32_t GetCount() const { return count_; }

 private:
  HDC hdc_ = nullptr;
  const DLMatrix* matrix_ = nullptr;
  bool newFigure_ = true;
  int32_t count_ = 0;
  POINT last_{0, 0};
  POINT first_{0, 0};
};

}  // namespace OXU
