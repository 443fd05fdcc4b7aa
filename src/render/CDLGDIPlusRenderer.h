// The anti-aliased screen renderer: the screen renderer's vector primitives (lines, polylines,
// polygons, triangle strips, gradient triangles, circles, glyph outlines, paths and clips) drawn
// through the anti-aliased drawing interface onto the same device context.
//
// What it does not draw itself (font text, rasters, labels, markers, inverting and non-copy
// raster operations) runs in a GDI section: the device context goes back to GDI with the current
// clip, the screen renderer draws, and the drawing interface takes the context back with GDI's
// clip. GDI and the drawing interface never draw on the context at the same time.
//
// Two switches govern every operation. Enabled: on from construction, off while the stipple or
// fixed-colour mode is on (they have no anti-aliased form). Active: set by BeginDraw when
// enabled, cleared for the length of a GDI section. While inactive every primitive does what
// the screen renderer does.
//
// All coordinates handed to the drawing interface are device pixels: page points go through the
// view's page-to-device matrix here, no world transform is used.
#pragma once

#include <cstdint>
#include <vector>

#include "render/CGDIPlusLineStroker.h"
#include "render/CGDIPlusPathifier.h"
#include "render/GdiPlusDevicePath.h"
#include "render/GdiPlusHandles.h"
#include "render/ZODStandardRenderer.h"

namespace OXU {

class CDLGDIPlusRenderer : public ZODStandardRenderer {
 public:
  // The device rectangle of the view, taken when the graphics is made.
  struct DeviceBounds {
    int xMin = 0;
    int xMax = 0;
    int yMin = 0;
    int yMax = 0;
  };

  CDLGDIPlusRenderer();
  ~CDLGDIPlusRenderer() override;
  bool SmoothsText() const override { return true; }

  // --- Passes and device state ---
  void BeginDraw(HDC dc) override;
  void EndDraw(HDC dc) override;
  void SetState(const ZODRenderState* in) override;
  void SetStippleMode(bool on) override;
  void SetFixedColor(bool on, const DLColor* color) override;
  int GetQuality() override { return active_ ? 50 : 100; }
  int GetRendererKind() override { return active_ ? kGdiPlusRenderer : kGdiRenderer; }
  void SetROPCode(int rop) override;
  void SetAlpha(float alpha) override;
  void SetPolyFillMode(int mode) override;
  int IsPointVisible(int x, int y) override;
  bool IsRectFullyVisible(int x, int y, int width, int height) override;

  // --- Property setters: the screen renderer's, then the anti-aliased pen or brush is marked
  // for rebuilding ---
  void SetPenColor(const DLColor* color) override;
  void SetBrushColor(const DLColor* color) override;
  void SetBrushPattern(CRasterImage* pattern) override;
  void SetBrushHatch(const DLColor* color, int style, bool opaque, const DLColor* background) override;
  void SetBrushNull() override;
  void SetBrushHide() override;
  void SetPenPattern(CRasterImage* pattern) override;
  void SetPenHatch(const DLColor* color, int style, bool opaque, const DLColor* background) override;
  void SetPenWidth(float width) override;
  void SetPenWeight(float inches) override;
  void SetEndcapStyleStart(int style) override;
  void SetEndcapStyleEnd(int style) override;
  void SetJoinStyle(int style) override;
  void SetMiterLimit(float limit) override;
  void SetLinestylePattern(const DLLinestyle* pattern) override;
  void SetLinestyleIndex(int index) override;
  void SetLinestyleScale(float scale) override;
  void SetLinestyleScaleMethod(int method) override;
  void SetLinestyleJustificationMethod(int method) override;
  void SetCurrentLayer(DLRenderByLayerCallback* layer) override;
  void SetCurrentInsert(DLRenderByInsertCallback* insert) override;
  void SetColorBy(int mode) override;
  void SetLinestyleBy(int mode) override;
  void SetHide(bool on) override;

  // --- Primitives drawn anti-aliased ---
  void DrawLineSegment(const DLPoint* from, const DLPoint* to, DLRect* extents) override;
  void DrawLineGroup(const DLPoint* pairs, int count, DLRect* extents) override;
  void DrawPolyLine(const DLPoint* points, int count, bool closed, DLRect* extents) override;
  void DrawTriStrip(const DLPoint* points, int count, DLRect* extents) override;
  void DrawGradient(const DLPoint* points, const uint8_t* red, const uint8_t* green, const uint8_t* blue, int count,
                    const uint32_t* triangles, int triangleCount, DLRect* extents) override;
  void DrawPolygon(const DLPoint* points, int count, bool outline, DLRect* extents) override;
  void FillHighlightPolygon(const DLPoint* points, int count, uint8_t red, uint8_t green, uint8_t blue,
                            DLRect* extents) override;
  void DrawHaloPolygon(const DLPoint* points, int count, DLRect* extents) override;
  bool DrawEllipse(CEvaluatableElipticalArcSegment* arc, bool fill, bool stroke) override;
  void DrawGlyphPath(const DLPoint* points, const uint8_t* types, int count, bool strokeOnly) override;
  void DrawMarkupPolyline(const DLPoint* points, int count, bool closed, bool filled, const DLColor* outline,
                          const DLColor* fill, float penWidth, DLRect* extents) override;
  void DrawMarkupCircle(const DLPoint* centre, const DLPoint* onCircle, bool filled, const DLColor* outline,
                        const DLColor* fill, int unused, DLRect* extents) override;
  void EraseBackground(bool outsidePage, const DLRect* page) override;

  // --- Drawn by the screen renderer inside a GDI section ---
  void InvertRectangle(HDC dc, const RECT* r) override;
  void DrawCheckMarker(const DLPoint* point, const DLColor* color, DLRect* extents) override;
  void DrawCenteredLabel(const DLColor* color, const DLPoint* point, const DLString* text) override;
  void DrawTagLabel(const DLColor* color, const RECT* anchor, const DLString* text) override;
  void DrawPoint(const DLPoint* point, const DLColor* color, float size, int kind, DLRect* extents) override;
  void DrawRun(const DLPoint* from, const DLPoint* to, const DLColor* color, float width, DLRect* extents) override;
  void FillQuadRegion(const DLPoint* points, int included, int excluded, uint8_t red, uint8_t green, uint8_t blue,
                      bool frame, uint8_t frameRed, uint8_t frameGreen, uint8_t frameBlue, DLRect* extents,
                      bool blend) override;
  void DrawRaster(CRasterImage* image, const DLMatrix* placement, const DLColor* color, float opacity, uint32_t rop,
                  const DLString* name) override;
  void DrawAlphaMaskRaster(CRasterImage* image, const DLMatrix* placement, const DLColor* color) override;
  void FillWithRasterTile(CRasterImage* image, const DLMatrix* placement, const DLPoint* quad,
                          const DLPoint* origin) override;
  void DrawText(const DLString* text, const DLPoint* origin, const float* advances, bool showCaret, int caretIndex,
                bool opaque, const DLColor* background, DLRect* extents) override;
  void DrawTextRun(const DLString* text, const DLPoint* origin, const float* advances, bool showCaret,
                   int caretIndex, bool opaque, const DLColor* background, DLRect* extents) override;

  // --- Clipping ---
  void ModifyClipRegion(int mode, int count, const DLPoint* points) override;
  void PushClipRegion() override;
  void PopClipRegion() override;
  void SaveGlobalClip() override;

  // --- Shared with the path builder and the renderers built on this one ---
  GpGraphics* GetGraphics() const { return graphics_.get(); }
  bool IsGdiPlusActive() const { return active_; }
  bool IsGdiPlusEnabled() const { return enabled_; }
  // Hands the device context to GDI with the current clip; true when this call did it (GDI+
  // was active and a graphics exists).
  bool BeginGdiSection();
  // Takes the device context back with GDI's clip; nothing unless GDI+ is enabled, inactive
  // and a graphics exists.
  void EndGdiSection();
  // Views switch anti-aliasing off (every primitive then draws as the screen renderer draws
  // it) from the next pass on; on from construction.
  void SetSmoothing(bool on) { smoothing_ = on; }
  bool IsSmoothing() const { return smoothing_; }
  // The exporters draw pages in high quality (the default) or high speed.
  void SetHighQuality(bool on) { highQuality_ = on; }
  bool IsHighQuality() const { return highQuality_; }
  const DeviceBounds& GetDeviceBounds() const { return deviceBounds_; }

  // The pen of the state (null for the hidden line style), rebuilt when dirty; sets or clears
  // the dash pattern outlines follow.
  GpPen* RealizeGdiPlusPen();
  // A one-pixel pen in the brush colour that outlines unoutlined solid fills, so that adjacent
  // anti-aliased fills leave no seam; the state's pen is rebuilt by the next stroke.
  GpPen* RealizeSeamPen();
  // The brush of the state (null for no fill), rebuilt when dirty.
  GpBrush* RealizeGdiPlusBrush();
  bool IsFillWinding() const { return fillWinding_; }
  // The state's alpha as a byte: clamped to 0..1, times 255, truncated.
  uint8_t GetAlphaByte() const;
  static GdiPlusBrush MakeSolidBrush(COLORREF colour, uint8_t alpha);
  static bool IsTranslucentSolidBrush(GpBrush* brush);
  // Fills with the brush, composing translucent solid brushes in linear quality.
  void FillWithBrush(GpBrush* brush, const std::function<void()>& fill);
  // A finished path as the clip: mode 1 removes the clip, 2 intersects, 3 unites, 4 xors,
  // 5 excludes, anything else replaces.
  void ClipToPath(GpPath* path, int mode);
  // Intersects the clip with the global clip region, when there is one.
  void IntersectClipRegion();
  // The graphics' clip as a GDI region after a synchronous flush; null for no clip or without
  // a graphics. The caller deletes it.
  HRGN GetClipRegion();
  // Page points filled with the brush and outlined with the pen (either may be null); bounds
  // receives the truncated device box. A seam pen, which only closes seams between fills, is
  // left out of a fill no bigger than a speck.
  void DrawPointList(GpPen* pen, GpBrush* brush, const DLPoint* points, int count, bool closed, bool winding,
                     DLRect* bounds, bool seamPen = false);
  // A page point in device pixels (copied without a view).
  GpPointF ToDevice(const DLPoint& p) const;
  // Reusable buffers of at least count entries.
  GpPointF* GetPointBuffer(int count);
  BYTE* GetTypeBuffer(int count);

  // Path elements build their paths here while GDI+ is active, through the GDI one otherwise.
  CPathifier* GetPathifier() override {
    return active_ ? &gdiPlusPathifier_ : ZODStandardRenderer::GetPathifier();
  }
  // The device path the pathifier builds.
  GdiPlusDevicePath& GetDevicePath() { return devicePath_; }

  // The dash pattern outlines follow while it is active.
  bool IsDashActive() const { return dashStroker_.IsDashActive(); }
  void ClearDashPattern() { dashStroker_.ClearDashPattern(); }
  // Device points stroked with the pen along the dash pattern.
  void StrokeDashed(GpPen* pen, const GpPointF* points, int count) {
    dashStroker_.StrokeDashed(graphics_.get(), pen, points, count);
  }

 protected:
  // A GDI section around one operation of the screen renderer: ends only the section it began,
  // so that an operation inside a longer section (a non-copy raster operation, the stipple
  // mode) leaves that section open.
  class ScopedGdiSection {
   public:
    explicit ScopedGdiSection(CDLGDIPlusRenderer& renderer)
        : renderer_(renderer), began_(renderer.BeginGdiSection()) {}
    ~ScopedGdiSection() {
      if (began_) renderer_.EndGdiSection();
    }
    ScopedGdiSection(const ScopedGdiSection&) = delete;
    ScopedGdiSection& operator=(const ScopedGdiSection&) = delete;

   private:
    CDLGDIPlusRenderer& renderer_;
    bool began_;
  };

 private:
  // Cap and join codes of the render state for round line ends and joins.
  static constexpr int kRoundCap = 2;
  static constexpr int kRoundJoin = 0;

  void AttachGraphics(HDC dc);
  void ReleaseGraphics();
  void MarkGdiPlusPenDirty() { gpPenDirty_ = true; }
  void MarkGdiPlusDirty() { gpPenDirty_ = gpBrushDirty_ = true; }
  // Switches GDI+ off while the stipple or fixed-colour mode is on, and on again after.
  void FollowDeviceModes();

  // Pens and brushes.
  ARGB ResolveArgb(const DLColor& color) const { return MakeArgb(GetAlphaByte(), ResolveGdiColor(color)); }
  GdiPlusPen CreateSolidPen(float width, ARGB colour, int startCap, int endCap, int join, float miterLimit) const;
  GdiPlusPen CreateBrushPen(float width, GpBrush* brush, int startCap, int endCap, int join) const;
  GdiPlusBrush MakeTextureBrush(CRasterImage* pattern) const;
  static GdiPlusBrush MakeHatchBrush(COLORREF fore, COLORREF back, int style, bool opaque, uint8_t alpha);
  void ReleaseBrushes();
  void RealizeDashPattern(int width);

  // Primitives.
  void StrokeSegment(GpPen* pen, const DLPoint& from, const DLPoint& to, DLRect* bounds);
  void DrawCircle(GpPen* pen, GpBrush* brush, const DLPoint& centre, const DLPoint& rim, bool throughView,
                  DLRect* bounds);
  void FillGradientTriangle(const GpPointF corners[3], const ARGB colours[3], DLRect* bounds);
  void HitMapSegment(const DLPoint& from, const DLPoint& to);
  void HitMapPolyline(const DLPoint* points, int count, bool filled, bool closed);
  void HitMapCloud(const DLPoint* points, int count, bool closed);

  // Clips.
  void ClipToPolygon(int mode, int count, const DLPoint* points, std::vector<DLPoint>& device);
  void MirrorClipToHitMap(int mode, const std::vector<DLPoint>& device);
  void RestoreClipState(GraphicsState state);
  void RestoreAllClipStates();

  std::vector<GraphicsState> savedStates_;
  bool fillWinding_ = false;
  GdiPlusGraphics graphics_;
  // The device context a GDI section holds; null otherwise.
  HDC sectionDC_ = nullptr;
  bool gpPenDirty_ = true;
  GdiPlusPen gpPen_;
  bool gpBrushDirty_ = true;
  GpBrush* currentBrush_ = nullptr;  // one of the three below, or null
  GdiPlusBrush hatchBrush_;
  GdiPlusBrush solidBrush_;
  GdiPlusBrush textureBrush_;
  bool enabled_ = true;
  bool reEnablePending_ = false;
  bool active_ = true;
  bool smoothing_ = true;
  bool highQuality_ = true;
  DeviceBounds deviceBounds_;
  std::vector<GpPointF> pointBuffer_;
  std::vector<BYTE> typeBuffer_;
  // Strokes outlines along the dash pattern of the current pen.
  CGDIPlusLineStroker dashStroker_;
  // The arcs of the last cloud the hit map followed, kept for their storage.
  std::vector<CGDIPlusLineStroker::CloudArc> cloudArcs_;
  GdiPlusDevicePath devicePath_;
  CGDIPlusPathifier gdiPlusPathifier_{this};
};

}  // namespace OXU
