// The one interface through which everything draws: display-list and markup elements, banners
// and views talk to a renderer only through its virtual operations.
//
// This class keeps the render state (pen, brush, text and line-style attributes, colour-source
// modes, colour collision replacement, culling, the matrix stack) and leaves every primitive
// empty for the concrete renderers (screen, quick, GDI+, print, export, collecting) to draw.
// Property setters only store values and mark what changed: they run for every property record
// of every page. Device objects are built by the concrete renderers when a primitive needs them.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "foundation/DLString.h"
#include "geometry/DLColor.h"
#include "geometry/DLMatrix.h"
#include "geometry/DLPoint.h"
#include "geometry/DLRect.h"
#include "geometry/DLVector.h"
#include "platform/gdi/GdiTypes.h"
#include "render/ZODRenderState.h"
#include "render/ZODRendererFonts.h"

namespace OXU {

class CChangemarkPrintReport;
class CColorRasterImageDC;
class CDisplayListAppServices;
class CRedlineElement;
class CEvaluatableElipticalArcSegment;
class CPathifier;
class CRasterImage;
class ZODBannerSet;
class ZODIsoBanners;
struct BannerRun;
class ZODElement;
class ZODLayerVisibilityTable;
class ZODRenderable;
class ZODViewState;
struct HitRegion;

// The font of banner and watermark texts, prepared from a banner set before it is drawn.
struct ZODBannerTextStyle {
  DLString face;
  float height = 0.0f;  // device units
  DLColor color;
  int style = 0;  // bold 1, italic 2, underline 4
  float opacity = 1.0f;  // of watermark text
};

// An output group opened around the drawing of a markup: kind 4 a markup's body, 5 its label
// part, 1 no tagged group. The renderer writes the number of groups it held into `index`.
struct ZODOutputGroup {
  int kind = 1;
  int index = 0;
  int category = 2;
  const void* owner = nullptr;
  // The GUID of the markup drawn in the group; the screen renderers make it pickable.
  const GUID* markupGuid = nullptr;
};

// An output colour rule of the export and print paths.
struct ZODColorRule {
  enum Kind : int { kSingleColor = 0, kGrey = 1, kUnchanged = 2 };
  int kind = kUnchanged;
  DLColor color;
};

class ZODRenderer {
 public:
  enum Kind : int { kBaseRenderer = 0, kGdiRenderer = 1, kGdiPlusRenderer = 2, kPdfExportRenderer = 3 };
  enum ColorRuleIndex : int { kVectorRule = 0, kRasterRule = 1, kSharedRule = 2 };

  ZODRenderer() = default;
  ZODRenderer(const ZODRenderer&) = delete;
  ZODRenderer& operator=(const ZODRenderer&) = delete;
  // Renderers are destroyed through this interface by their owners.
  virtual ~ZODRenderer() = default;

  // --- Binding and passes ---
  virtual bool UsesPrinterPenMapping() { return usePrinterPenMapping_; }
  virtual bool IsOffscreen() { return offscreen_; }
  virtual void SetOffscreen(bool offscreen) { offscreen_ = offscreen; }
  virtual CRasterImage* GetScratchRaster() { return nullptr; }
  // Binds the targets of the next drawings; a null dc keeps the bound device context.
  virtual void Begin(HDC dc, CRasterImage* target, HDC hitMapDC, CRasterImage* hitMapRaster, ZODViewState* view,
                     ZODLayerVisibilityTable* layers, ZODRendererFontManager* fonts, CDisplayListAppServices* app);
  // Element groups stop drawing once this answers true: the quick renderer answers whether its
  // time ran out during the pass.
  virtual bool IsQuick() { return false; }
  virtual void BeginDraw(HDC dc);
  virtual void EndDraw(HDC dc);
  virtual void GetState(ZODRenderState* out) { *out = state_; }
  virtual void SetState(const ZODRenderState* in);
  virtual void SetStippleMode(bool) {}
  virtual void SetFixedColor(bool, const DLColor*) {}

  // --- Hit map (the screen renderer records which element lies under each pixel) ---
  virtual void ResumeHitMap() {}
  virtual void SuspendHitMap() {}
  virtual void ClearHitRegions() {}
  virtual int BeginHitRegion(HitRegion*) { return 0; }
  virtual void EndHitRegion() {}
  virtual void HitMapPolygon(const DLPoint*, int /*count*/, bool /*outlineOnly*/, bool /*close*/) {}
  virtual void HitMapEllipse(const DLPoint* /*centre*/, double /*radiusX*/, double /*radiusY*/,
                             bool /*outlineOnly*/) {}
  virtual bool IsInsideHitRegion() { return false; }
  virtual int FindHitRegion(int /*key*/) { return -1; }

  // --- Element groups: what is drawn while a group is open (and DrawGroupPolygon) belongs to
  // the group's element in the pick image. Kinds: 1 text, 2 hyperlink and logo, 3 attribute
  // block. ---
  virtual bool IsInElementGroup() { return false; }
  virtual int BeginElementGroup(int /*kind*/, int /*subKind*/, ZODElement* /*element*/) { return 0; }
  virtual void EndElementGroup() {}
  // A polygon painted into the open groups' pick image only; nothing when none is open.
  virtual void DrawGroupPolygon(const DLPoint*, int /*count*/, bool /*outlineOnly*/, bool /*close*/) {}

  // --- Colours ---
  // Colour collision: a colour within the tolerance of the paper in every channel is drawn in
  // the collision colour, so that white lines stay visible on white paper.
  virtual const DLColor* MapColor(const DLColor* color);
  virtual bool IsCurrentLayerVisible() { return state_.layerVisible; }
  virtual bool IsAnimationEnabled() { return animationEnabled_; }
  virtual void EnableAnimation(bool on) { animationEnabled_ = on; }
  virtual void EnableTextDrawing(bool on) { textDrawingEnabled_ = on; }
  // True when the element must not be drawn: its layer is hidden (testLayer) or its extents,
  // else the segment a-b, lie outside the culling rectangle.
  virtual bool IsCulled(const DLRect* extents, const DLPoint* a, const DLPoint* b, bool testLayer);
  virtual float GetCurveTolerance(const DLRect* /*extents*/) { return 0.0f; }
  // The largest device text height drawn from cached glyph rasters.
  virtual int GetQuality() { return 0; }
  virtual bool DisableColorCollision(int);
  virtual void RestoreColorCollisionTolerance(int) { colorCollisionTolerance_ = savedColorCollisionTolerance_; }

  // The watermark of the settings over the whole view (screen renderers).
  virtual void DrawScreenWatermark(const ZODIsoBanners* /*settings*/) {}

  // --- Overlays and feedback: XOR frames, markers and markup shapes in device or page units;
  // a null dc stands for the bound device context where the screen renderer allows it ---
  virtual void DrawButtonFace(HDC, const RECT*) {}
  virtual void DrawXorFrame(HDC, const RECT*) {}
  virtual void DrawXorDottedFrame(HDC, const RECT*) {}
  virtual void InvertRectangle(HDC, const RECT*) {}
  virtual void InvertRectangleIfEnabled(HDC, const RECT*) {}
  virtual void DrawXorPageFrame(HDC, const DLRect* /*page*/) {}
  virtual void DrawXorLeaderLine(HDC, int /*x*/, int /*y*/, int /*x2*/, int /*y2*/) {}
  virtual void DrawMagnifierFrame(HDC, const RECT*, float /*zoom*/, int, int /*icon*/) {}
  virtual void DrawMarkerSymbol(HDC, const RECT*, int /*symbol*/) {}
  virtual void DrawCrossMarker(HDC, const RECT*, bool /*large*/) {}
  virtual void DrawScreenPolyLine(const DLPoint* points, int count, bool closed, DLRect* extents) {
    DrawPolyLine(points, count, closed, extents);
  }
  // penWidth in device pixels.
  virtual void DrawMarkupPolyline(const DLPoint*, int /*count*/, bool /*closed*/, bool /*filled*/,
                                  const DLColor* /*outline*/, const DLColor* /*fill*/, float /*penWidth*/, DLRect*) {}
  virtual void DrawMarkupCircle(const DLPoint* /*centre*/, const DLPoint* /*onCircle*/, bool /*filled*/,
                                const DLColor* /*outline*/, const DLColor* /*fill*/, int, DLRect*) {}
  virtual void DrawCheckMarker(const DLPoint*, const DLColor*, DLRect*) {}
  virtual void DrawCenteredLabel(const DLColor*, const DLPoint*, const DLString*) {}
  virtual void DrawTagLabel(const DLColor*, const RECT* /*anchor*/, const DLString*) {}
  // The descent (below) and ascent (above) of the text per unit height in the current font, and
  // the height of its line box: 0.2, 0.8 and the text height without a display-list font.
  virtual void GetTextAscentDescent(const char16_t* text, int count, float* below, float* above,
                                    float* lineHeight);
  // The current font's deepest descent and tallest ascent per unit height, with the margin text
  // boxes get: 0.2 and 0.8 without a display-list font.
  virtual void GetFontExtents(float* descent, float* ascent);
  // The text height at which the lines of the text run the direction's length, made smaller
  // where the lines would leave the box. Leaves the text height at 100.
  virtual float FitTextHeight(const DLString* text, DLVector* direction, const DLRect* box, int lineCount);

  virtual void SetCurrentLayer(DLRenderByLayerCallback* layer);
  virtual DLRenderByLayerCallback* GetCurrentLayer() { return state_.currentLayer; }
  virtual void SetCurrentInsert(DLRenderByInsertCallback* insert);
  virtual DLRenderByInsertCallback* GetCurrentInsert() { return state_.currentInsert; }

  // --- Primitives: page coordinates; the last argument, when given, receives the device
  // extents drawn ---
  virtual void EraseBackground(bool /*border*/, const DLRect* /*extents*/) {}
  virtual void DrawPoint(const DLPoint*, const DLColor*, float /*size*/, int /*kind*/, DLRect*) {}
  virtual void DrawCrossAtPoint(const DLPoint*, const DLColor*) {}
  virtual void DrawRun(const DLPoint* /*from*/, const DLPoint* /*to*/, const DLColor*, float /*width*/, DLRect*) {}
  virtual void DrawLineSegment(const DLPoint* /*from*/, const DLPoint* /*to*/, DLRect*) {}
  virtual void DrawLineGroup(const DLPoint* /*pairs*/, int /*count*/, DLRect*) {}
  virtual void DrawPolyLine(const DLPoint*, int /*count*/, bool /*closed*/, DLRect*) {}
  virtual void DrawTriStrip(const DLPoint*, int /*count*/, DLRect*) {}
  // One colour per point; triangles hold three point indices each.
  virtual void DrawGradient(const DLPoint*, const uint8_t* /*red*/, const uint8_t* /*green*/,
                            const uint8_t* /*blue*/, int /*count*/, const uint32_t* /*triangles*/,
                            int /*triangleCount*/, DLRect*) {}
  virtual void DrawPolygon(const DLPoint*, int /*count*/, bool /*outline*/, DLRect*) {}
  // --- Highlights: translucent (or, in highlight mode, XOR) fills over what is drawn ---
  virtual void FillHighlightPolygon(const DLPoint*, int /*count*/, uint8_t /*red*/, uint8_t /*green*/,
                                    uint8_t /*blue*/, DLRect*) {}
  virtual void BeginHighlightRegion() {}
  virtual void AddHighlightPolygon(const DLPoint*, int /*count*/) {}
  virtual void FillHighlightRegion(uint8_t /*red*/, uint8_t /*green*/, uint8_t /*blue*/, bool /*xorFill*/) {}
  // Included quadrilaterals first, then excluded ones; both counts are multiples of 4.
  virtual void FillQuadRegion(const DLPoint*, int /*included*/, int /*excluded*/, uint8_t /*red*/, uint8_t /*green*/,
                              uint8_t /*blue*/, bool /*frame*/, uint8_t /*frameRed*/, uint8_t /*frameGreen*/,
                              uint8_t /*frameBlue*/, DLRect*, bool /*blend*/) {}
  // Characters (glyph indices when textGlyphText is set) at cumulative advances from origin.
  virtual void DrawText(const DLString* /*text*/, const DLPoint* /*origin*/, const float* /*advances*/,
                        bool /*showCaret*/, int /*caretIndex*/, bool /*opaque*/, const DLColor* /*background*/,
                        DLRect*) {}
  // A glyph outline: points with one path point type byte each.
  virtual void DrawGlyphPath(const DLPoint*, const uint8_t* /*types*/, int /*count*/, bool /*strokeOnly*/) {}
  // placement maps image pixels to the page; colour is the ink of one-bit images.
  virtual void DrawRaster(CRasterImage*, const DLMatrix* /*placement*/, const DLColor*, float /*opacity*/,
                          uint32_t /*rop*/, const DLString* /*name*/) {}
  virtual void DrawAlphaMaskRaster(CRasterImage*, const DLMatrix* /*placement*/, const DLColor*) {}
  // corner: 0 top left, 1 top right, 2 bottom left, 3 bottom right.
  virtual void DrawRasterLogo(CRasterImage*, int /*corner*/) {}
  virtual void DrawHaloPolygon(const DLPoint*, int /*count*/, DLRect*) {}
  virtual void FillWithRasterTile(CRasterImage*, const DLMatrix* /*placement*/, const DLPoint* /*quad*/,
                                  const DLPoint* /*origin*/) {}
  // False when the renderer cannot draw the arc directly (callers then flatten it).
  virtual bool DrawEllipse(CEvaluatableElipticalArcSegment*, bool /*fill*/, bool /*stroke*/) { return false; }

  // One advance per character in the current text state; draws nothing. Embedded fonts are
  // measured by the font manager, other faces by the system's TrueType measuring.
  virtual void GetCharAdvances(const char16_t* text, float* advances, int count);
  virtual void CopyColorPair(const ZODRenderer* other);
  // The width of a space in the current text height.
  virtual float GetScaledTextHeight() { return state_.textHeight * 0.4f; }
  virtual void SetCollisionColor(const DLColor* color);
  virtual void SetBackgroundColor(const DLColor* color);
  // Sets both colours for the rest of the binding: single changes are ignored until Begin.
  virtual void SetColorReplacement(const DLColor* background, const DLColor* collision);
  virtual void BeginHighlightMode();
  virtual void EndHighlightMode();
  virtual void SetPolyFillMode(int mode);
  // The path builder through which paths are filled, stroked or made clips; none: paths are not drawn.
  virtual CPathifier* GetPathifier() { return nullptr; }

  // --- Pen, brush and line style ---
  virtual void SetBrushColor(const DLColor* color);
  virtual void SetBrushPattern(CRasterImage* pattern);
  virtual void SetBrushHatch(const DLColor* color, int style, bool opaque, const DLColor* background);
  virtual void SetBrushNull();
  virtual void SetBrushHide();
  virtual void SetPenPattern(CRasterImage* pattern);
  virtual void SetPenHatch(const DLColor* color, int style, bool opaque, const DLColor* background);
  virtual void SetPenColor(const DLColor* color);
  virtual void SetPenWidth(float width);
  virtual void SetPenWeight(float inches);
  virtual void SetEndcapStyleStart(int style);
  virtual void SetEndcapStyleEnd(int style);
  virtual void SetJoinStyle(int style);
  virtual void SetMiterLimit(float limit);
  virtual void SetColorBy(int mode);
  virtual void SetLinestyleBy(int mode);
  virtual void SetLineWeightBy(int mode);
  virtual int GetColorBy() { return state_.colorBy; }
  virtual void SetLayer(int id);
  virtual void SetLinestylePattern(const DLLinestyle* pattern);
  virtual void SetLinestyleIndex(int index);
  virtual void SetLinestyleScale(float scale);
  virtual void SetLinestyleScaleMethod(int method);
  virtual void SetLinestyleJustificationMethod(int method);

  // --- Text attributes ---
  virtual void SetTextColor(const DLColor* color);
  virtual void SetTextHeight(float height);
  virtual void SetTextWidthX(float factor);
  virtual void SetTextWeight(float weight);
  virtual void SetTextItalic(bool on);
  virtual void SetTextItalicAngle(float angle);
  virtual void SetTextHeightByCharHeight(bool on);
  virtual void SetTextAntiAliased(bool on);
  virtual void SetTextPitchAndFamily(uint8_t pitchAndFamily);
  virtual void SetTextUnderline(bool on);
  virtual void SetTextStrikeOut(bool on);
  virtual void SetTextFontName(const DLString* name);
  virtual void SetTextOrientation(float angle);
  virtual void SetTextMonospacing(bool on);
  virtual void SetTextGlyphText(bool on);
  virtual void SetTextCharset(int charset);
  virtual void SetTextRightToLeft(bool on);
  virtual void SetTextStrokeEmbedded(bool on);

  // --- Clipping ---
  // Combines the clip region with an outline; the concrete renderers select the region.
  virtual void ModifyClipRegion(int mode, int count, const DLPoint* points);
  virtual void PushClipRegion() {}
  virtual void PopClipRegion() {}
  virtual void SaveGlobalClip() {}
  virtual void ReleaseGlobalClip() {}

  virtual void SetROPCode(int rop);
  virtual void SetAlpha(float alpha);
  // Alternate property sets (for example one for the screen, one for print): setters act only
  // while the toggled set is the selected one. Answers the new toggle state.
  virtual bool ToggleAlternateProperties();
  virtual void SetAlternateProperties(bool selected);
  virtual void SetCCR(bool on);
  virtual void SetHide(bool on) { hideMode_ = on; }
  virtual void EnableLineWeight(bool on);
  virtual void SetGreyMode(bool on);
  virtual void SetSingleColorMode(bool on);
  virtual void LockPenWidth(bool on) { state_.penWidthLocked = on; }
  virtual void RequestRedraw() { redrawRequested_ = true; }
  virtual bool IsRedrawRequested() { return redrawRequested_; }
  // Seeds the random lengths of the cloud line style.
  virtual void SetMarkupHint(int hint) { markupHint_ = hint; }

  // --- Markups ---
  // Prepares the renderer for one markup: the base keeps the drawing state to give it back at
  // EndMarkup, so that no markup's pen reaches the next one, and answers true. False makes the
  // caller skip the markup (an exporter that wrote it otherwise).
  virtual bool BeginMarkup(CRedlineElement* markup);
  virtual void EndMarkup(CRedlineElement* markup);
  // Output groups nest; both do nothing while no device is bound.
  virtual void PushGroup(ZODOutputGroup* group);
  virtual void PopGroup();
  // The index of the renderer's record of the markup's last drawing (from which the picture
  // under it can be restored); -1 when the renderer keeps none.
  virtual int FindDrawnMarkup(const CRedlineElement* /*markup*/) { return -1; }
  // The picture of the page without markups, behind the target; null when there is none.
  virtual CRasterImage* GetBackgroundImage() { return nullptr; }
  // Views draw the markups of inactive markup documents greyed.
  virtual bool IsGreyedMarkup() { return greyedMarkup_; }
  virtual void SetGreyedMarkup(bool on) { greyedMarkup_ = on; }
  // True while the redaction reason report numbers the reasons it draws.
  virtual bool IsNumberingReasons() { return numberingReasons_; }
  virtual void SetNumberingReasons(bool on) { numberingReasons_ = on; }
  // The alpha of translucent overlay fills.
  virtual uint8_t GetOverlayAlpha() { return overlayAlpha_; }
  virtual void SetOverlayAlpha(uint8_t alpha) { overlayAlpha_ = alpha; }
  // Whether changemarks show their numbers and checkviews are shown at all; the list that
  // printed changemarks add their reports to, null when reports are not collected.
  virtual bool ShowsChangemarkNumbers() { return false; }
  virtual bool ShowsCheckviews() { return true; }
  virtual std::vector<std::unique_ptr<CChangemarkPrintReport>>* GetChangemarkReports() { return nullptr; }
  // Printing frames hide areas with a dotted outline when this is set.
  virtual bool GetOutlineHideAreas() { return false; }

  // Reserved queries: every renderer of this system answers these constants.
  virtual bool QueryReservedA() { return false; }
  virtual bool QueryReservedB() { return false; }
  virtual int QueryReservedC() { return 0; }

  virtual bool IsPrinting() { return false; }
  virtual bool IsPrintOverlayPass() { return printOverlayPass_; }
  virtual void SetPrintOverlayPass(bool on) { printOverlayPass_ = on; }
  virtual void SetOutputScale(float scale) { outputScale_ = scale; }
  virtual float GetOutputScale() { return outputScale_; }
  virtual void SetDeviceViewRect(const RECT* rect) { deviceViewRect_ = *rect; }
  virtual bool IsColorCollisionEnabled() { return colorCollisionEnabled_; }
  virtual float InchesToDevice(float inches) { return static_cast<float>(deviceResolution_) * inches; }
  // The view's device rectangle in page space, from which pen widths widen the culling.
  virtual void UpdateCullingRect();
  virtual void SetWatermarkTiling(float pageWidth, float pageHeight, float tileWidth, float tileHeight);
  virtual void SetDeviceResolution(int dpi) { deviceResolution_ = dpi; }
  // One line of banner text from (x, y) in banner page space at that height; drawn by the
  // concrete renderers.
  virtual void DrawBannerTextLine(float /*height*/, float /*x*/, float /*y*/, const DLString* /*text*/) {}

  // --- Labels ---
  virtual void PrepareContrastLabelColor(DLColor*) {}
  // Text readable on the background: light on dark, dark on light.
  virtual void DrawContrastLabel(bool printerAware, float height, const DLString* fontName, const DLString* text,
                                 const DLPoint* position, const float* advances, const DLColor* background,
                                 bool contrast, const DLColor* color, bool bold, bool italic, bool underline);
  virtual void PreparePlainLabelColor(DLColor*) {}
  // White text on very dark colours, black otherwise.
  virtual void DrawPlainLabel(float height, const DLString* fontName, const DLString* text, const DLPoint* position,
                              const float* advances, const DLColor* color);
  // A framed label at the page point, drawn into the raster; the out rectangle is where the
  // raster belongs on the device. The text is drawn only when the label meets the view.
  virtual void DrawBoxedLabel(const DLColor* frameColor, const float* pagePoint, const DLString* text, int resolution,
                              CColorRasterImageDC* raster, RECT* deviceRectOut);
  virtual int GetResolution() { return 96; }
  virtual bool SupportsRasterTiles() { return false; }
  virtual void ApplyLabelFont() {}

  // --- Banners and watermarks ---
  // The running sums of the text's advances in the current text state.
  virtual void GetCharPositions(const char16_t* text, float* positions, int count);
  virtual float MeasureTextWidth(float height, const DLString* text);
  // The banner font of the set (or the defaults) for a page of w x h device units.
  virtual void PrepareBannerFont(const ZODBannerSet* set, float scale, float w, float h);
  virtual void SetBannerFont(BannerRun* run, float height, const DLColor* color, int style, float angle);
  virtual float MeasureBannerLine(const DLString* text, const DLString* face, float height);
  // The height at which every line of the text fits the length less the height, at least 8.
  virtual float FitBannerLineHeight(const DLString* text, float length, const DLString* face, float height);
  // The twelve edge texts, the watermark image and the tiled watermark text of the set over the
  // page rectangle (device units).
  // Opaque banners paint the paper behind their text.
  virtual void DrawBannerSet(const ZODBannerSet* set, const RECT* page, float scale, bool opaque);
  // One edge text; bottom and top are the extents the texts drawn so far leave free.
  virtual void DrawBannerPosition(int position, const ZODBannerSet* set, float w, float h, float* bottom, float* top,
                                  void* extra, float scale);
  // The watermark text repeated over the tiles of the rectangle along each tile's diagonal.
  void DrawWatermarkText(const DLString* text, const DLRect* rect, float scale);
  // Exporters that place pages themselves give the page space of their banners.
  void SetBannerViewState(ZODViewState* view) { bannerViewState_ = view; }
  const ZODBannerTextStyle& GetBannerTextStyle() const { return bannerTextStyle_; }

  virtual bool IsDrawingBanners() { return drawingBanners_; }
  virtual void SetDrawingBanners(bool on) { drawingBanners_ = on; }
  virtual bool IsMetafileTarget() { return metafileTarget_; }
  virtual void SetMetafileTarget(bool on) { metafileTarget_ = on; }
  virtual void SetBannerYFlip(bool on) { bannerYFlip_ = on; }
  // One-bit rasters get this background (the views pass their settings).
  virtual void SetMonoRasterBackground(bool override, const DLColor* color);
  // Block arrays: a cell drawn once as a pattern (answers its key, 0 when the renderer has no
  // patterns) and placed over the array's columns and rows.
  virtual int BeginBlockArrayPattern(float /*minX*/, float /*minY*/, float /*maxX*/, float /*maxY*/) { return 0; }
  virtual void EndBlockArrayPattern() {}
  virtual void PlaceBlockArrayPattern(int /*pattern*/, float /*x*/, float /*y*/, int /*columns*/, int /*rows*/) {}
  virtual void SetCullingDisabled(bool on) { cullingDisabled_ = on; }
  virtual bool IsCullingDisabled() { return cullingDisabled_; }
  virtual void SetDrawingBlockTemplate(bool on) { drawingBlockTemplate_ = on; }
  virtual bool IsDrawingBlockTemplate() { return drawingBlockTemplate_; }
  virtual void DisableAppColorMapping(bool on) { appColorMappingDisabled_ = on; }
  virtual CRasterImage* GetHitMapRaster() { return hitMapRaster_; }
  virtual CRasterImage* GetTargetRaster() { return targetRaster_; }
  virtual uint8_t GetBlockoutOpacity() { return blockoutOpacity_; }
  virtual void SetBlockoutOpacity(uint8_t opacity) { blockoutOpacity_ = opacity; }
  // Block contents: m in front of the view's transform (or instead of it); the culling
  // rectangle follows.
  virtual void PushMatrix(const DLMatrix* m, int replace, int keepScale);
  virtual void PopMatrix();
  // Renders the element into the raster through m; false when this renderer cannot.
  virtual bool DrawElementIntoRaster(CRasterImage*, ZODRenderable*, const DLMatrix*) { return false; }
  virtual void SetContextText(const DLString* text) { contextText_ = *text; }
  virtual void ClearContextText() { contextText_.Empty(); }
  virtual DLString* GetContextText() { return &contextText_; }
  // Draws an arrowhead, dot, square or diamond at a line end; direction points away from the
  // line. True, with point moved back onto the arrowhead's base, when the line must end there.
  virtual bool DrawLineEndMarker(int kind, DLPoint* point, const DLVector* direction);
  virtual int GetRendererKind() { return rendererKind_; }
  // Brings the current display-list font up to the text state after it changed; without a font
  // manager there is none and the state stays marked changed.
  virtual void RealizeFont();

  // --- Used by the concrete renderers ---
  // The colour lines, fills and text are drawn in under the output colour rules.
  void ResolveDrawColor(DLColor* out, const DLColor* source) const;
  // The colour of raster inks under the output colour rules.
  void ResolveRasterColor(DLColor* out, const DLColor* source) const;
  int GetColorRuleKind(int index) const;
  // The drawn pen width in device units, from width or weight, zoom, pen mapping and minimum.
  float ComputeDevicePenWidth();
  // Takes the blockout opacity from the settings; views and exporters call it after Begin.
  void ReadBlockoutOpacity();
  void ReapplyRequestedColors();
  // The current font after RealizeFont, as a new reference; empty without a font manager.
  ZODFontRef GetCurrentFont();
  // The font and measuring request of the current text state.
  ZODFontDescription GetFontDescription() const;
  ZODTextMeasureRequest GetTextMeasureRequest() const;

  const ZODRenderState& GetRenderState() const { return state_; }
  ZODViewState* GetViewState() const { return viewState_; }
  ZODLayerVisibilityTable* GetLayerTable() const { return layerTable_; }
  ZODRendererFontManager* GetFontManager() const { return fontManager_; }
  CDisplayListAppServices* GetApp() const { return app_; }
  const DLRect& GetCullRect() const { return cullRect_; }
  const RECT& GetDeviceViewRect() const { return deviceViewRect_; }
  bool IsHideMode() const { return hideMode_; }
  bool IsTextDrawingEnabled() const { return textDrawingEnabled_; }
  // False for renderers that only follow the state: nothing is drawn on them.
  bool IsDrawingEnabled() const { return drawingEnabled_; }
  bool IsFontDirty() const { return fontDirty_; }
  int GetColorCollisionTolerance() const { return colorCollisionTolerance_; }
  int GetMarkupHint() const { return markupHint_; }
  unsigned GetWatermarkColumns() const { return watermarkColumns_; }
  unsigned GetWatermarkRows() const { return watermarkRows_; }
  bool IsMonoRasterBackgroundOverridden() const { return overrideMonoRasterBackground_; }
  const DLColor& GetMonoRasterBackgroundColor() const { return monoRasterBackgroundColor_; }
  bool IsBannerYFlip() const { return bannerYFlip_; }

  // The export and print paths choose how colours reach their output.
  void SetOutputColorMode(int mode) { outputColorMode_ = mode; }
  void SetColorRule(int index, const ZODColorRule& rule);
  void SetLineWeightsAllowed(bool on) { lineWeightsAllowed_ = on; }
  // Every line in the thinnest pen (the minimum width), whatever its width or weight.
  void SetThinLines(bool on) { thinLines_ = on; }
  void SetMinimumPenWidth(float width) { minimumPenWidth_ = width; }

 protected:
  // Property setters act only while the toggled alternate set is the selected one.
  bool SetsMatch() const { return alternateSetCurrent_ == alternateSetSelected_; }
  // The marker size of a pen width of 0: two device units in page units.
  float GetThinMarkerSize() const;
  // The device pixels outside which elements are culled: the view's device rectangle.
  virtual RECT CullingDeviceRect() const;

  HDC targetDC_ = nullptr;
  CRasterImage* targetRaster_ = nullptr;  // not owned
  HDC hitMapDC_ = nullptr;
  CRasterImage* hitMapRaster_ = nullptr;  // not owned
  bool colorCollisionEnabled_ = false;
  bool hideMode_ = false;
  ZODRenderState state_;
  ZODViewState* viewState_ = nullptr;  // not owned
  ZODLayerVisibilityTable* layerTable_ = nullptr;  // not owned
  bool redrawRequested_ = false;
  DLRect cullRect_;
  DLRect baseCullRect_;
  bool colorPairLocked_ = false;
  bool printOverlayPass_ = false;
  bool textDrawingEnabled_ = true;
  float outputScale_ = 1.0f;
  RECT deviceViewRect_{0, 0, 0, 0};
  uint8_t alternateSetSelected_ = 0;
  uint8_t alternateSetCurrent_ = 0;
  ZODRendererFontManager* fontManager_ = nullptr;  // not owned
  ZODFontRef currentFont_;
  bool fontDirty_ = true;
  bool usePrinterPenMapping_ = false;
  // The cloud line style's seed before any element set one.
  int markupHint_ = 0;
  unsigned watermarkColumns_ = 1;
  unsigned watermarkRows_ = 1;
  ZODColorRule vectorColorRule_;
  ZODColorRule rasterColorRule_;
  ZODColorRule sharedColorRule_;
  int outputColorMode_ = 0;
  int deviceResolution_ = 96;
  bool lineWeightsAllowed_ = false;
  bool thinLines_ = false;
  float minimumPenWidth_ = 0.0f;
  bool drawingEnabled_ = true;
  int colorCollisionTolerance_ = 10;
  int savedColorCollisionTolerance_ = 10;
  CDisplayListAppServices* app_ = nullptr;  // not owned
  bool drawingBanners_ = false;
  ZODBannerTextStyle bannerTextStyle_;
  ZODViewState* bannerViewState_ = nullptr;  // not owned
  bool metafileTarget_ = false;
  uint8_t blockoutOpacity_ = 128;
  bool bannerYFlip_ = true;
  bool opaqueBanners_ = false;  // while an opaque banner set is drawn
  bool animationEnabled_ = false;
  bool overrideMonoRasterBackground_ = false;
  DLColor monoRasterBackgroundColor_{255, 255, 255};
  bool cullingDisabled_ = false;
  bool drawingBlockTemplate_ = false;
  bool offscreen_ = false;
  bool appColorMappingDisabled_ = false;
  DLString contextText_;
  int rendererKind_ = kBaseRenderer;
  bool greyedMarkup_ = false;
  bool numberingReasons_ = false;
  uint8_t overlayAlpha_ = 128;
  std::vector<ZODRenderState> markupStates_;
  std::vector<int> outputGroups_;

 private:
  // Calls f with the source of a colour-source mode: the current layer (1), the current
  // insert (2) or the insert's layer (3); nothing when there is none.
  template <class F>
  void WithSource(int mode, F&& f);
  template <class Source>
  void ApplySourceColor(Source* source);
  template <class Source>
  void ApplySourceLinestyle(Source* source);
  // Text attributes mark the font stale even while the alternate sets differ.
  template <class T>
  void StoreTextAttribute(T ZODRenderState::*field, T value) {
    fontDirty_ = true;
    if (SetsMatch()) state_.*field = value;
  }
  void WidenCullRect(float by);
  void SetLabelAttributes(float height, const DLString* fontName, bool italic, bool underline);
  void BindDisplayListApp(CDisplayListAppServices* app);
};

}  // namespace OXU
