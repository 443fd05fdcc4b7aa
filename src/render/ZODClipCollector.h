// A renderer that draws nothing: a page pass renders a display list into it, element by element,
// to learn what the clip records and clip paths do and whether what is drawn under a clip
// reaches outside it. Every clip change clears two flags; drawing can only set them: drawn
// (something was drawn since the last clip change) and needsClip (something drawn was not wholly
// inside the effective clip rectangle, or the clip was complex). Each drawing costs one bounding
// box and one comparison.
#pragma once

#include <vector>

#include "geometry/CPathifier.h"
#include "render/ZODClipRegion.h"
#include "render/ZODRenderer.h"

namespace OXU {

class ZODClipCollector;

// Keeps the figures of a clip path or a drawn path for the collector. Curves arrive whole:
// cubic curves give their control points, arcs a point every 10 degrees.
class ZODClipPathifier : public CPathifier {
 public:
  void AddPoint(const DLPoint& p) override;
  void AddCubicBezier(const DLPoint& start, const DLPoint& control1, const DLPoint& control2,
                      const DLPoint& end) override;
  void AddEllipticalArc(const DLMatrix& arcMatrix, float startAngle, float endAngle, bool clockwise) override;
  bool WantsPoints() const override { return false; }
  void BeginPath(const DLMatrix* matrix, bool clip) override;
  void EndPath(bool filled, bool stroked, bool clip, ClipOperation operation) override;
  void EndFigure(bool close) override;
  void AbortPath() override { figures_.clear(); }

  void SetOwner(ZODClipCollector* owner) { owner_ = owner; }
  const std::vector<std::vector<DLPoint>>& GetFigures() const { return figures_; }

 private:
  // Points arriving outside a path start a figure of their own.
  std::vector<DLPoint>& LastFigure();

  std::vector<std::vector<DLPoint>> figures_;
  ZODClipCollector* owner_ = nullptr;  // not owned
};

class ZODClipCollector : public ZODRenderer {
 public:
  ZODClipCollector();

  // Resets the render state, the regions and the flags and takes the tolerances from the
  // bound view: curves flatten to a 6000th of the page height, and containment allows one
  // device pixel.
  void BeginDraw(HDC dc) override;
  float GetCurveTolerance(const DLRect*) override { return flatteningTolerance_; }
  CPathifier* GetPathifier() override { return &pathifier_; }

  void DrawPoint(const DLPoint* point, const DLColor*, float size, int kind, DLRect*) override;
  void DrawRun(const DLPoint* from, const DLPoint* to, const DLColor*, float width, DLRect*) override;
  void DrawLineSegment(const DLPoint* from, const DLPoint* to, DLRect*) override;
  // Each pair has its own box; the first one outside decides.
  void DrawLineGroup(const DLPoint* pairs, int count, DLRect*) override;
  void DrawPolyLine(const DLPoint* points, int count, bool closed, DLRect*) override;
  void DrawTriStrip(const DLPoint* points, int count, DLRect*) override;
  void DrawGradient(const DLPoint* points, const uint8_t*, const uint8_t*, const uint8_t*, int count,
                    const uint32_t*, int triangleCount, DLRect*) override;
  void DrawPolygon(const DLPoint* points, int count, bool outline, DLRect*) override;
  // Text is tested glyph by glyph when a display-list font is at hand (the font draws its
  // outlines into DrawGlyphPath), else by the box of its line.
  void DrawText(const DLString* text, const DLPoint* origin, const float* advances, bool showCaret, int caretIndex,
                bool opaque, const DLColor* background, DLRect*) override;
  // A glyph outline under the matrices pushed for it (glyph outline space to page units); it may
  // set needsClip, drawn is left to the text.
  void DrawGlyphPath(const DLPoint* points, const uint8_t* types, int count, bool strokeOnly) override;
  void PushMatrix(const DLMatrix* m, int replace, int keepScale) override;
  void PopMatrix() override;
  void DrawRaster(CRasterImage* image, const DLMatrix* placement, const DLColor*, float, uint32_t,
                  const DLString*) override;
  void FillWithRasterTile(CRasterImage* image, const DLMatrix* placement, const DLPoint* quad,
                          const DLPoint* origin) override;

  void ModifyClipRegion(int operation, int count, const DLPoint* points) override;
  void PushClipRegion() override;
  // With nothing saved, nothing happens at all (the flags keep their values).
  void PopClipRegion() override;
  // The global clip becomes the current one, or no clip.
  void SaveGlobalClip() override;
  void ReleaseGlobalClip() override;

  // A clip path's figures combined into the current region, or a drawn path's tested.
  void EndClipPath(const std::vector<std::vector<DLPoint>>& figures, int operation);
  void EndDrawnPath(const std::vector<std::vector<DLPoint>>& figures);

  bool NeedsClip() const { return needsClip_; }
  bool IsDrawn() const { return drawn_; }
  const ZODClipRegion& GetCurrentRegion() const { return currentRegion_; }
  const ZODClipRegion& GetGlobalRegion() const { return globalRegion_; }
  const ZODClipRegion& GetEffectiveRegion() const { return effectiveRegion_; }
  float GetContainmentTolerance() const { return containmentTolerance_; }

 private:
  void UpdateEffectiveClip();
  // A clip change: the effective clip follows and both flags clear.
  void ClipChanged();
  // The rule every drawing applies to the box of what it would draw; `measurable` false skips
  // the rectangle test (nothing to measure).
  void TestDrawing(const DLRect& box, bool measurable = true);
  void TestPoints(const DLPoint* points, int count);
  bool IsOutsideClipRect(const DLRect& box) const;
  void TestTextBox(const DLPoint& origin, float length);

  ZODClipPathifier pathifier_;
  ZODClipRegion effectiveRegion_;
  ZODClipRegion currentRegion_;
  ZODClipRegion globalRegion_;
  std::vector<ZODClipRegion> regionStack_;
  // What the pushed matrices make of outline points: the last one maps to page units.
  std::vector<DLMatrix> pushed_;
  float flatteningTolerance_ = 0.0f;
  // One device pixel in page units, set by BeginDraw for the collection under way.
  float containmentTolerance_ = 0.0f;
  bool needsClip_ = false;
  bool drawn_ = false;
};

}  // namespace OXU
