// A test renderer that rasterises the geometry of what is drawn into a white DIB section through
// the platform GDI layer, in black: lines one pixel wide, fills, points as squares and runs as
// strokes of their size. Colours, pens and text are left out; it answers where ink lies, so that
// tests can compare pages before and after a change pixel by pixel.
#pragma once

#include <cstdint>
#include <vector>

#include "geometry/CPathifier.h"
#include "render/ZODRenderer.h"

namespace OXU {

class ZODElementGroup;

class GeometryRaster : public ZODRenderer {
 public:
  // A square of `pixels` on each side; a page unit spans `scale` pixels from the page origin.
  GeometryRaster(int pixels, float scale);
  ~GeometryRaster() override;

  // Every element of the group, in order.
  void DrawAll(ZODElementGroup& group);
  bool IsInked(int x, int y) const;
  int GetSize() const { return size_; }
  float GetScale() const { return scale_; }

  void DrawPoint(const DLPoint* point, const DLColor* color, float size, int kind, DLRect* extents) override;
  void DrawRun(const DLPoint* from, const DLPoint* to, const DLColor* color, float width, DLRect* extents) override;
  void DrawLineSegment(const DLPoint* from, const DLPoint* to, DLRect* extents) override;
  void DrawLineGroup(const DLPoint* pairs, int count, DLRect* extents) override;
  void DrawPolyLine(const DLPoint* points, int count, bool closed, DLRect* extents) override;
  void DrawTriStrip(const DLPoint* points, int count, DLRect* extents) override;
  void DrawGradient(const DLPoint* points, const uint8_t* red, const uint8_t* green, const uint8_t* blue, int count,
                    const uint32_t* triangles, int triangleCount, DLRect* extents) override;
  void DrawPolygon(const DLPoint* points, int count, bool outline, DLRect* extents) override;
  // Ellipses reach the raster flattened.
  bool DrawEllipse(CEvaluatableElipticalArcSegment*, bool, bool) override { return false; }
  float GetCurveTolerance(const DLRect*) override { return 0.5f / scale_; }
  CPathifier* GetPathifier() override { return &paths_; }

 private:
  // Collects the flattened figures of a path and draws them when the path ends.
  class Figures : public CPathifier {
   public:
    explicit Figures(GeometryRaster& raster) : raster_(raster) {}
    void AddPoint(const DLPoint& p) override;
    void BeginPath(const DLMatrix*, bool) override;
    void EndFigure(bool close) override;
    void EndPath(bool filled, bool stroked, bool clip, ClipOperation operation) override;

   private:
    struct Figure {
      std::vector<DLPoint> points;
      bool closed = false;
    };
    GeometryRaster& raster_;
    std::vector<Figure> figures_{1};
  };

  std::vector<POINT> ToPixels(const DLPoint* points, int count) const;
  void Stroke(const DLPoint* points, int count, bool closed);
  void Fill(const DLPoint* points, int count);

  int size_;
  float scale_;
  HDC dc_ = nullptr;
  HBITMAP bitmap_ = nullptr;
  HGDIOBJ oldBitmap_ = nullptr;
  uint32_t* bits_ = nullptr;
  Figures paths_{*this};
};

}  // namespace OXU
