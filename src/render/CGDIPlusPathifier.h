// The anti-aliased renderer's path builder: path elements emit their flattened page points into
// it figure by figure, it builds the renderer's device path (kept inside the device rectangle
// when asked), then fills and strokes it, fills it as a translucent highlight, or merges it into
// the clip. While a hit region is open the hit map receives the same path through GDI, so that
// a path can be picked where it was drawn.
#pragma once

#include <cstdint>

#include "geometry/CPathifier.h"
#include "platform/gdi/GdiTypes.h"
#include "platform/gdiplus/GdiPlus.h"

namespace OXU {

class CDLGDIPlusRenderer;

class CGDIPlusPathifier : public CPathifier {
 public:
  explicit CGDIPlusPathifier(CDLGDIPlusRenderer* renderer) { SetTarget(renderer); }

  // Binds the renderer and forgets the matrix, bounds and point count of an earlier path.
  void SetTarget(CDLGDIPlusRenderer* renderer);

  // Starts a path in the renderer's device path; bounds, when given, receives the device box
  // of the points; clipToDevice keeps every segment inside the view's device rectangle.
  void BeginPath(RECT* bounds, bool clipToDevice);
  void BeginPath(const DLMatrix* /*matrix*/, bool clipToDevice) override {
    BeginPath(static_cast<RECT*>(nullptr), clipToDevice);
  }
  void AddPoint(const DLPoint& p) override;
  // Closing draws back to the figure's first point; the next point starts a new figure either way.
  void CloseFigure(bool close);
  void EndFigure(bool close) override { CloseFigure(close); }
  // Finishes the path: as a clip merged by clipMode, as a translucent highlight in (red, green,
  // blue), or filled and stroked with the renderer's brush and pen. Filling and stroking a
  // figure left open closes it first, so that its outline goes round the filled area.
  void EndPath(bool fill, bool stroke, bool asClip, bool highlight, uint8_t red, uint8_t green, uint8_t blue,
               ClipOperation clipMode);
  void EndPath(bool fill, bool stroke, bool asClip, ClipOperation clipMode) override {
    EndPath(fill, stroke, asClip, false, 0, 0, 0, clipMode);
  }
  // The hit map's path is abandoned; the device path is emptied by the next BeginPath.
  void AbortPath() override;

  int GetPointCount() const { return pointCount_; }
  // The hit map receives the path as well (the default).
  void SetDrawHitMap(bool on) { drawHitMap_ = on; }

 private:
  bool MirrorsHitMap() const;
  bool IsFigureOpen() const { return !newFigure_; }
  // Draws or clips with the device path and empties it; nothing without a graphics or points.
  void FinishPath(GpPen* pen, GpBrush* brush, bool winding, bool asClip, ClipOperation clipMode);
  void StrokeFiguresDashed(GpPen* pen);
  void EndHitMapPath(bool fill, bool stroke, bool asClip, ClipOperation clipMode);

  CDLGDIPlusRenderer* renderer_ = nullptr;
  const DLMatrix* matrix_ = nullptr;
  RECT* bounds_ = nullptr;
  int pointCount_ = 0;
  bool newFigure_ = true;
  bool drawHitMap_ = true;
};

}  // namespace OXU
