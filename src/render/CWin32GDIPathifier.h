// The GDI renderer's path builder: path elements emit their flattened points into it, and it
// replays them into the target device context's path (and the hit map's while a hit region is
// open), then fills, strokes or clips with the renderer's pen and brush.
#pragma once

#include "geometry/CPathifier.h"
#include "platform/gdi/GdiTypes.h"

namespace OXU {

class ZODStandardRenderer;

class CWin32GDIPathifier : public CPathifier {
 public:
  // Binds the renderer and forgets the device context, matrix and bounds of an earlier path.
  void SetTarget(ZODStandardRenderer* renderer);

  // Starts a path on the renderer's device context; bounds, when given, receives the device
  // box of the points.
  void BeginPath(RECT* bounds);
  void BeginPath(const DLMatrix* /*matrix*/, bool /*clip*/) override { BeginPath(nullptr); }
  void AddPoint(const DLPoint& p) override;
  // Closing draws back to the figure's first point; an open figure ends one pixel to the right
  // of its last point, so that a one-point figure still shows.
  void CloseFigure(bool close);
  void EndFigure(bool close) override { CloseFigure(close); }
  void EndPath(bool fill, bool stroke, bool asClip, ClipOperation clipMode) override;
  void AbortPath() override;

  int GetPointCount() const { return pointCount_; }
  // The hit map receives the path as well (the default).
  void SetDrawHitMap(bool on) { drawHitMap_ = on; }

 private:
  // The hit map mirrors the path while a hit region is open.
  bool MirrorsHitMap() const;
  void EndHitMapPath(bool fill, bool stroke, bool asClip, ClipOperation clipMode);
  void StrokeDashedPath(bool fill);

  HDC dc_ = nullptr;
  const DLMatrix* matrix_ = nullptr;
  ZODStandardRenderer* renderer_ = nullptr;
  RECT* bounds_ = nullptr;
  int pointCount_ = 0;
  POINT current_{0, 0};
  POINT figureStart_{0, 0};
  bool newFigure_ = true;
  bool drawHitMap_ = true;
};

}  // namespace OXU
