// The screen renderer: draws display lists with GDI into a device context, normally the memory
// device context of the view's back-buffer raster. It turns the render state into pens, brushes
// and fonts only when a primitive needs them, keeps the clip regions the display list asks for,
// and keeps the hit map: a second device context in which every shape drawn inside a hit
// region is painted in a colour that names the region.
//
// The primitives are spread over files by family: lines, fills, gradients, text (and, in the
// files of their own, rasters and the overlays the views and tools draw over a page).
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/gdi/GdiTypes.h"
#include "platform/gdi/UniqueGdiObject.h"
#include "raster/RasterImageDC.h"
#include "render/CWin32GDIPathifier.h"
#include "render/HitRegion.h"
#include "render/LineStrokePattern.h"
#include "render/ZODRenderer.h"

namespace OXU {

// A gradient vertex in device pixels; colours in the high byte of each channel for the system
// gradient, in the low byte for the software one.
struct ZODGradientVertex {
  int32_t x = 0;
  int32_t y = 0;
  uint16_t red = 0;
  uint16_t green = 0;
  uint16_t blue = 0;
  uint16_t alpha = 0;
};

class ZODStandardRenderer : public ZODRenderer {
 public:
  // Scratch arrays of up to this many entries never allocate.
  static constexpr int kFixedBufferSize = 1000;
  // Hit-map colour of text regions, and of the paper nobody drew on.
  static constexpr COLORREF kTextRegionColor = 0xFFFFFE;
  static constexpr COLORREF kNoRegionColor = 0xFFFFFF;

  ZODStandardRenderer();
  ~ZODStandardRenderer() override;

  // --- Passes and device state ---
  void BeginDraw(HDC dc) override;
  void EndDraw(HDC dc) override;
  void SetState(const ZODRenderState* in) override;
  void SetStippleMode(bool on) override;
  void SetFixedColor(bool on, const DLColor* color) override;
  CRasterImage* GetScratchRaster() override;
  bool DrawElementIntoRaster(CRasterImage* raster, ZODRenderable* element, const DLMatrix* m) override;
  CPathifier* GetPathifier() override { return &pathifier_; }
  float GetCurveTolerance(const DLRect* extents) override;
  int GetQuality() override { return 100; }
  int GetResolution() override;

  // --- Banners: lines of banner text, the label font of watermarks, the screen watermark ---
  void DrawBannerTextLine(float height, float x, float y, const DLString* text) override;
  void ApplyLabelFont() override;
  void DrawScreenWatermark(const ZODIsoBanners* settings) override;

  // --- Hit map ---
  void ResumeHitMap() override;
  void SuspendHitMap() override { hitMapActive_ = false; }
  void ClearHitRegions() override;
  // A markup's groups are hit regions of their kind, found by the markup.
  void PushGroup(ZODOutputGroup* group) override;
  void PopGroup() override;
  int BeginHitRegion(HitRegion* region) override;
  void EndHitRegion() override;
  bool IsInsideHitRegion() override;
  int FindHitRegion(int key) override;
  void HitMapPolygon(const DLPoint* points, int count, bool outlineOnly, bool close) override;
  void HitMapEllipse(const DLPoint* centre, double radiusX, double radiusY, bool outlineOnly) override;
  // The element groups of the display list are hit regions of the same kinds.
  bool IsInElementGroup() override { return IsInsideHitRegion(); }
  int BeginElementGroup(int kind, int subKind, ZODElement* element) override;
  void EndElementGroup() override { EndHitRegion(); }
  void DrawGroupPolygon(const DLPoint* points, int count, bool outlineOnly, bool close) override {
    HitMapPolygon(points, count, outlineOnly, close);
  }
  // The region of an index; for a linking region (kind 3) the region it links to, in the
  // preferred hierarchy. Null outside the list.
  const HitRegion* GetHitRegion(int index, bool preferHierarchy0, bool preferHierarchy1) const;
  const std::vector<HitRegion>& GetHitRegions() const { return hitRegions_; }

  // --- Clipping ---
  void ModifyClipRegion(int mode, int count, const DLPoint* points) override;
  void PushClipRegion() override;
  void PopClipRegion() override;
  void SaveGlobalClip() override;
  void ReleaseGlobalClip() override;

  // --- Fonts ---
  void RealizeFont() override;

  // --- Property setters: the base behaviour, the application's colour mapping and the dirty
  // marks of the device objects ---
  void SetPenColor(const DLColor* color) override;
  void SetTextColor(const DLColor* color) override;
  void SetBrushColor(const DLColor* color) override;
  void SetBrushPattern(CRasterImage* pattern) override;
  void SetBrushHatch(const DLColor* color, int style, bool opaque, const DLColor* background) override;
  void SetBrushNull() override;
  void SetBrushHide() override;
  void SetPenPattern(CRasterImage* pattern) override;
  void SetPenHatch(const DLColor* color, int style, bool opaque, const DLColor* background) override;
  void SetPenWidth(float width) override;
  void SetEndcapStyleStart(int style) override;
  void SetEndcapStyleEnd(int style) override;
  void SetJoinStyle(int style) override;
  void SetMiterLimit(float limit) override;
  void SetPenWeight(float inches) override;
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
  void SetPolyFillMode(int mode) override;
  void SetROPCode(int rop) override;
  void SetCCR(bool on) override;

  // --- Primitives: paths, lines and fills ---
  void DrawPoint(const DLPoint* point, const DLColor* color, float size, int kind, DLRect* extents) override;
  void DrawRun(const DLPoint* from, const DLPoint* to, const DLColor* color, float width, DLRect* extents) override;
  void DrawLineSegment(const DLPoint* from, const DLPoint* to, DLRect* extents) override;
  void DrawLineGroup(const DLPoint* pairs, int count, DLRect* extents) override;
  void DrawPolyLine(const DLPoint* points, int count, bool closed, DLRect* extents) override;
  void DrawTriStrip(const DLPoint* points, int count, DLRect* extents) override;
  void DrawGradient(const DLPoint* points, const uint8_t* red, const uint8_t* green, const uint8_t* blue, int count,
                    const uint32_t* triangles, int triangleCount, DLRect* extents) override;
  void DrawPolygon(const DLPoint* points, int count, bool outline, DLRect* extents) override;
  void DrawHaloPolygon(const DLPoint* points, int count, DLRect* extents) override;
  void FillWithRasterTile(CRasterImage* image, const DLMatrix* placement, const DLPoint* quad,
                          const DLPoint* origin) override;
  bool DrawEllipse(CEvaluatableElipticalArcSegment* arc, bool fill, bool stroke) override;

  // --- Text ---
  void DrawText(const DLString* text, const DLPoint* origin, const float* advances, bool showCaret, int caretIndex,
                bool opaque, const DLColor* background, DLRect* extents) override;
  void DrawGlyphPath(const DLPoint* points, const uint8_t* types, int count, bool strokeOnly) override;

  // --- Own operations ---
  // Text drawing is on and the run has characters with their advances, or a caret.
  bool HasTextToDraw(const DLString* text, const DLPoint* origin, const float* advances, bool showCaret) const;
  // Pen width of stroked glyph outlines.
  virtual int GetBoldStrokeWidth();
  virtual bool IsQuickRenderer() { return false; }
  // Whether small text is mixed smoothly into the page: only the anti-aliased renderer's is; the
  // others draw it in whole pixels, as bilevel exports and the pixel checks of burned pages need.
  virtual bool SmoothsText() const { return false; }
  // A TrueType text run through the realised GDI font. Anti-aliased text is placed in
  // hundredths of a millimetre, so that its glyphs keep the fractions of pixels of their places
  // and advances; other text is placed on whole pixels.
  virtual void DrawTextRun(const DLString* text, const DLPoint* origin, const float* advances, bool showCaret,
                           int caretIndex, bool opaque, const DLColor* background, DLRect* extents);
  // Gouraud-shaded triangles drawn by this renderer's own rasteriser.
  virtual void FillGradientTriangles(const ZODGradientVertex* vertices, int vertexCount, const uint32_t* triangles,
                                     int triangleCount);
  virtual void RasteriseGradientTriangle(const ZODGradientVertex* a, const ZODGradientVertex* b,
                                         const ZODGradientVertex* c, int left, int top, CColorRasterImage* target);
  virtual int IsPointVisible(int x, int y);
  virtual bool IsRectFullyVisible(int x, int y, int width, int height);
  // The device pen width of the state (also kept as the cached width).
  virtual float GetEffectivePenWidth();
  // Paints the device rectangle (the view's when null) white outside the page's four corners.
  void ClearOutsidePage(const DLPoint corners[4], const RECT* deviceRect);

  void RealizePen();
  void RealizeBrush();
  void RealizeHitMapPen(bool useLineWidth);
  void RealizeHitMapBrush();
  // A colour as GDI draws it: hidden, single-colour and grey modes applied.
  COLORREF ResolveGdiColor(const DLColor& color) const;
  // Clamped into the device limits; a value beyond 32 bits becomes the smallest integer.
  int ClampDeviceCoordinate(float value) const;
  // A page point on the device grid: view matrix, clamp, half added and truncated.
  POINT ToDevicePoint(const DLPoint& p) const;
  // The same without the clamp.
  POINT ToDevicePointUnclamped(const DLPoint& p) const;
  // Maps count page points into the fixed buffer, or a large buffer for kFixedBufferSize points
  // or more (extra slots are left for closing points); release with ReleaseScratchBuffers.
  POINT* MapPoints(const DLPoint* points, int count, int extra = 0);
  void SelectClipPathWithGlobal(HDC dc, int combine);
  POINT* GetLargePointBuffer(int count);
  BYTE* GetPathTypeBuffer(int count);
  int* GetAdvanceBuffer(int count);
  // Hundredths of a millimetre a pixel of the context's device spans.
  static double HimetricPerPixel(HDC dc);
  void ReleaseScratchBuffers();

  HDC GetTargetDC() const { return targetDC_; }
  HDC GetHitMapDC() const { return hitMapDC_; }
  bool IsHitMapActive() const { return hitMapActive_; }
  bool IsStippleMode() const { return stippleMode_; }
  bool IsFixedColorMode() const { return fixedColorMode_; }
  const DLColor& GetFixedColor() const { return fixedColor_; }
  HGDIOBJ GetStockNullBrush() const { return stockNullBrush_; }
  HGDIOBJ GetStockNullPen() const { return stockNullPen_; }
  HRGN GetGlobalClip() const { return globalClip_; }
  void SetVectorEmbeddedText(bool on) { vectorEmbeddedText_ = on; }
  void SetOutlineSolidFills(bool on) { outlineSolidFills_ = on; }
  void SetUseGradientFill(bool on) { useGradientFill_ = on; }
  float GetCachedPenWidth() const { return cachedPenWidth_; }
  ZODRenderState& MutableState() { return state_; }
  void MarkBrushDirty() { brushDirty_ = hitMapBrushDirty_ = true; }


  // --- Rasters (ZODStandardRendererRasters.cpp) ---
  void DrawRaster(CRasterImage* image, const DLMatrix* placement, const DLColor* color, float opacity, uint32_t rop,
                  const DLString* name) override;
  void DrawAlphaMaskRaster(CRasterImage* image, const DLMatrix* placement, const DLColor* color) override;
  void DrawRasterLogo(CRasterImage* logo, int corner) override;
  // True when the image's device box (less 2 pixels a side) lies wholly inside a clip region of
  // one rectangle, so that the image may draw without the clipped copy.
  bool IsRasterFullyVisible(const DLMatrix& device, int width, int height);

  // --- Overlays, markers, labels and markup shapes (ZODStandardRendererOverlays.cpp,
  // ZODStandardRendererMagnifier.cpp) ---
  void DrawButtonFace(HDC dc, const RECT* r) override;
  void DrawXorFrame(HDC dc, const RECT* r) override;
  void DrawXorDottedFrame(HDC dc, const RECT* r) override;
  void InvertRectangle(HDC dc, const RECT* r) override;
  void DrawXorPageFrame(HDC dc, const DLRect* page) override;
  void DrawXorLeaderLine(HDC dc, int x, int y, int x2, int y2) override;
  void DrawMagnifierFrame(HDC dc, const RECT* frame, float zoom, int unused, int icon) override;
  void DrawMarkerSymbol(HDC dc, const RECT* r, int symbol) override;
  void DrawCrossMarker(HDC dc, const RECT* r, bool large) override;
  void DrawMarkupPolyline(const DLPoint* points, int count, bool closed, bool filled, const DLColor* outline,
                          const DLColor* fill, float penWidth, DLRect* extents) override;
  void DrawMarkupCircle(const DLPoint* centre, const DLPoint* onCircle, bool filled, const DLColor* outline,
                        const DLColor* fill, int unused, DLRect* extents) override;
  void DrawCheckMarker(const DLPoint* point, const DLColor* color, DLRect* extents) override;
  void DrawCenteredLabel(const DLColor* color, const DLPoint* point, const DLString* text) override;
  void DrawTagLabel(const DLColor* color, const RECT* anchor, const DLString* text) override;
  void EraseBackground(bool outsidePage, const DLRect* page) override;
  void DrawCrossAtPoint(const DLPoint* point, const DLColor* color) override;

  // --- Highlight fills (ZODStandardRendererHighlights.cpp) ---
  void FillHighlightPolygon(const DLPoint* points, int count, uint8_t red, uint8_t green, uint8_t blue,
                            DLRect* extents) override;
  void BeginHighlightRegion() override;
  void AddHighlightPolygon(const DLPoint* points, int count) override;
  void FillHighlightRegion(uint8_t red, uint8_t green, uint8_t blue, bool xorFill) override;
  void FillQuadRegion(const DLPoint* points, int included, int excluded, uint8_t red, uint8_t green, uint8_t blue,
                      bool frame, uint8_t frameRed, uint8_t frameGreen, uint8_t frameBlue, DLRect* extents,
                      bool blend) override;
  // Device shapes tinted into the back buffer: a quarter of the colour while lightTranslucency
  // is set, else half; XOR in highlight mode; a mask-pen fill without a back buffer.
  virtual void BlendEllipse(int left, int top, int right, int bottom, uint8_t red, uint8_t green, uint8_t blue,
                            const RECT* rect);
  virtual void BlendPolygon(const POINT* points, int count, uint8_t red, uint8_t green, uint8_t blue,
                            const RECT* rect);
  // The device pixels of included quadrilaterals minus excluded ones, within `box`: tinted at
  // the blockout opacity, or filled.
  virtual void FillDeviceQuadRegion(bool blend, HRGN region, const RECT& box, uint8_t red, uint8_t green,
                                    uint8_t blue, bool frame, uint8_t frameRed, uint8_t frameGreen, uint8_t frameBlue);
  // The device pixels whose centres lie in one of the quadrilaterals of the included page
  // points and in none of the excluded ones, taken from the quadrilaterals' true edges (not
  // from corners rounded to whole pixels, which would move a turned edge by up to half a
  // pixel); `box` bounds them. Null when nothing is covered.
  UniqueRegion CoveredDevicePixels(const DLPoint* points, int included, int excluded, RECT& box) const;
  // The path open on the target, tinted like BlendPolygon.
  virtual void BlendCurrentPath(uint8_t red, uint8_t green, uint8_t blue, const RECT* rect);

 protected:
  // --- Rasters, overlays and highlights ---
  using DevicePainter = std::function<void(HDC)>;
  bool IsLightBackground() const;
  // The raster operations that combine an image with the current brush.
  static bool RasterOpUsesBrush(DWORD rop);
  // A colour of the overlays: the output colour rules, then grey in grey mode.
  COLORREF ResolveOverlayColor(const DLColor* color) const;
  void MapDeviceCorners(const DLMatrix& device, int width, int height, POINT out[4]) const;
  void HitMapDeviceQuad(const POINT quad[4]);
  DLColor ResolveRasterInk(const CRasterImage* image, const DLColor* color);
  const CRasterImage* PrepareRasterPattern(DWORD rop);
  void DrawRasterThroughClip(CRasterImage* image, const DLMatrix& device, const DLColor& paper, const DLColor& ink,
                             float opacity, DWORD rop, const CRasterImage* pattern);
  void DrawMagnifierCloseBox(HDC dc, int x, int top);
  void CopyMagnifierIcon(const RECT& frame, int icon);
  // The view's device area that lies on the back buffer, from (0, 0).
  RECT GetVisibleDeviceArea() const;
  // utilityRaster sized to the area with the box cleared, ready to take a white mask.
  bool PrepareHighlightMask(const RECT& area, const RECT& box);
  void FillHighlightShape(const DevicePainter& paint, const RECT& shapeBounds, uint8_t red, uint8_t green,
                          uint8_t blue, const RECT* rect);
  // Built by AddHighlightPolygon, consumed by FillHighlightRegion.
  UniqueRegion highlightRegion_;

  // The one-pixel pen that outlines solid fills so that neighbouring fills meet without a gap;
  // a null-style pen when the fill gets no outline.
  HPEN CreateFillOutlinePen(bool outline) const;
  // A line of the state pen: solid with the end pixel, or through the line stroker.
  void StrokeSolidPolyline(HDC dc, const POINT* points, int count);
  // The state's dashes are in force (any index but solid and hidden, and a pattern for 0).
  bool HasDashes() const;
  // Strokes device points with the state's line style on dc.
  void StrokeStyledPolyline(HDC dc, const POINT* points, int count);
  // A whole turn (or none) of an arc whose two axes are equal: a circle.
  static bool IsWholeCircle(const CEvaluatableElipticalArcSegment& arc);
  // The region combine code of a clip mode: 2 and, 3 or, 4 xor, 5 diff, any other copy.
  static int ClipCombineMode(int mode);
  // A clip outline of fewer than 6 device points with axis-parallel edges, less than 5 pixels
  // wide or high, is widened by 2 pixels on both sides of each thin axis so that it keeps an
  // opening.
  static void WidenThinClipOutline(std::vector<DLPoint>& device);
  // Selects the polygon region on dc with the combine mode, then the global clip.
  void SelectPolygonClip(HDC dc, const POINT* points, int count, int combine);
  // Restores targetDC's clip to the global clip alone (none when there is no global clip).
  void ResetClipToGlobal(HDC dc);
  void SelectHitMapObjects();
  void DeleteHitMapObjects();
  void DeleteTargetObjects(HDC dc);
  void BuildCheckerPattern();
  // The text box of the current state: origin, along the baseline by `total`, up by the height.
  void GetTextBox(const DLPoint& origin, float total, DLPoint corners[4]) const;
  void DrawCaretLine(const POINT& foot, const POINT& head);
  // Fills the path open on the target with a grid of lines in the colour faded by the watermark
  // opacity; points are the path's device points.
  void ShadeGlyphPath(const POINT* points, int count, COLORREF colour);

  HPEN pen_ = nullptr;
  HBRUSH brush_ = nullptr;
  HFONT font_ = nullptr;
  // The realised font in hundredths of a millimetre, for anti-aliased text (see DrawTextRun).
  HFONT fineFont_ = nullptr;
  HGDIOBJ previousPen_ = nullptr;
  HGDIOBJ previousBrush_ = nullptr;
  HGDIOBJ previousFont_ = nullptr;
  bool penDirty_ = true;
  bool brushDirty_ = true;
  HGDIOBJ stockNullBrush_ = nullptr;
  HGDIOBJ stockNullPen_ = nullptr;

  COLORREF hitMapRegionColor_ = 0;
  HPEN hitMapPen_ = nullptr;
  HBRUSH hitMapBrush_ = nullptr;
  HGDIOBJ previousHitMapPen_ = nullptr;
  HGDIOBJ previousHitMapBrush_ = nullptr;
  bool hitMapPenDirty_ = true;
  bool hitMapBrushDirty_ = true;
  bool hitMapActive_ = false;
  bool insideHitRegion_ = false;
  std::vector<HitRegion> hitRegions_;
  std::vector<int> openRegionsHierarchy0_;
  std::vector<int> openRegionsHierarchy1_;
  std::vector<HitRegion> openRegions_;
  // Per output group open: whether it opened a hit region.
  std::vector<bool> groupRegions_;

  bool stippleMode_ = false;
  bool fixedColorMode_ = false;
  DLColor fixedColor_;
  // The 8 x 8 checkerboard of stipple pens and brushes, made on first use.
  std::unique_ptr<CColorRasterImage> checkerRaster_;
  LOGBRUSH checkerBrush_{0, 0, 0};
  std::unique_ptr<CColorRasterImageDC> scratchRaster_;
  CColorRasterImageDC utilityRaster_;
  std::unique_ptr<CColorRasterImageDC> patternRaster_;
  bool lightTranslucency_ = false;
  bool vectorEmbeddedText_ = false;
  bool outlineSolidFills_ = true;
  bool useGradientFill_ = true;
  std::vector<HRGN> clipStack_;
  HRGN globalClip_ = nullptr;
  float deviceMin_ = -2147483648.0f;
  float deviceMax_ = 2147483648.0f;
  POINT pointBuffer_[kFixedBufferSize];
  std::unique_ptr<POINT[]> largePointBuffer_;
  BYTE pathTypeFixed_[kFixedBufferSize];
  std::unique_ptr<BYTE[]> pathTypeBuffer_;
  int advanceFixed_[kFixedBufferSize];
  std::unique_ptr<int[]> advanceBuffer_;
  float cachedPenWidth_ = 0.0f;
  // The built-in line styles' lengths, in pen widths (the cloud's redrawn for every stroke).
  ZODLineStyleTable lineStyles_;
  CWin32GDIPathifier pathifier_;

 private:
  friend class CWin32GDIPathifier;
  void ForgetDeviceObjects();
  // The colour mapped through the application's pen-colour table, unless mapping is off.
  DLColor MapThroughApp(const DLColor* color, bool brush) const;
  void MarkPenDirty() { penDirty_ = hitMapPenDirty_ = true; }
};

// Copies a raster's pixels from its memory device context with SRCCOPY; nothing without a
// raster holding pixels, a rectangle or a device context.
void BlitRaster(HDC dst, CRasterImage* src, const RECT* dstRect);
void BlitRasterRect(HDC dst, CRasterImage* src, const RECT* srcRect, const POINT* dstPos);

}  // namespace OXU
