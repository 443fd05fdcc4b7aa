// The drawing target of a PDF export: a renderer whose drawing operations write PDF content
// through the engine's writer, and at the same time the export renderer through which the PDF
// exporter opens the file, begins and ends its pages and obtains the renderer each page's
// display list draws into.
//
// Coordinates: display-list points go through the view state's page-to-device matrix (device
// units are points, y down) and are flipped with the page height, so PDF y grows upward.
//
// What the writer's graphics state holds (pen, brush, clip, alpha, layers) is written only when
// it changes; every graphics-state restore makes it unknown again. The file is written beside
// its target and takes its place only when the document is finished whole.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "displaylist/elements/DLHyperLinkEntry.h"
#include "export/IExportQIV.h"
#include "geometry/DLDoublePoint.h"
#include "geometry/Loops.h"
#include "render/ZODLayerVisibilityTable.h"
#include "render/ZODRenderer.h"

namespace pdfengine {
class PdfDictionary;
class PdfLayer;
class PdfRW;
class PdfStream;
}  // namespace pdfengine

namespace OXU {

class CPDFFontSet;
class CRedlineTextElement;
class ZODFont;
class CPDFGDIPathifier;
class ZODBookMark;

// The export's options, one flag each.
struct PdfExportOptions {
  bool markupsAsAnnotations = false;
  bool pdfA1b = false;
  bool pdfE1 = false;
  bool fastWebView = false;
  bool pdfA1a = false;
  bool pdfA2b = false;
  bool blockoutsAsAnnotations = false;
  // Text drawn in a font without outlines (the invisible text over a flattened page included)
  // is left out.
  bool removeHiddenText = true;

  bool IsPdfA() const { return pdfA1a || pdfA1b || pdfA2b; }
};

// The writer's P word for the export's permission flags (1 no printing, 2 no changing, 4 no
// copying).
int32_t PdfPermissionWord(int flags);
// A text as a PDF text string: UTF-16BE after the byte-order mark.
std::string PdfTextString(const DLString& text);

class ZODPdfExportRenderer : public ZODRenderer, public IExportQIV {
 public:
  // Layering modes: 0 and 1 no optional content, 2 every layer, 3 the visible layers.
  enum LayeringMode : int { kNoLayers = 0, kArchiveLayers = 1, kAllLayers = 2, kVisibleLayers = 3 };

  ZODPdfExportRenderer();
  ~ZODPdfExportRenderer() override;

  // --- IExportQIV ---
  bool OpenDocument(const DLString& path, int pageCount) override;
  ZODRenderer* GetPageRenderer(const ZODLayerVisibilityTable* layers, const DLRect& extents, int page,
                               const DLString& label, ZODFontManager* fonts, bool flag) override;
  void BeginPage(float widthInches, float heightInches, int page) override;
  void ReleasePageRenderer() override;
  void EndPage() override;
  void BeginPageEx(float widthInches, float heightInches, const DLString& label, int resolution) override;

  // --- What the exporter sets and calls ---
  void SetOptions(const PdfExportOptions& options) { options_ = options; }
  const PdfExportOptions& GetOptions() const { return options_; }
  void SetLayeringMode(int mode) { layeringMode_ = mode; }
  int GetLayeringMode() const { return layeringMode_; }
  void SetFixedPageSize(bool on) { fixedPageSize_ = on; }
  void SetLineScale(float scale) {
    lineScale_ = scale;
    lineScaleSet_ = true;
  }
  void SetOutputIndex(int index) { outputIndex_ = index; }
  // The list changemarks add their printed notes to while pages draw; null collects none.
  void SetNoteReports(std::vector<std::unique_ptr<CChangemarkPrintReport>>* notes) { notes_ = notes; }
  bool ShowsChangemarkNumbers() override { return notes_ != nullptr; }
  std::vector<std::unique_ptr<CChangemarkPrintReport>>* GetChangemarkReports() override { return notes_; }
  // Set for a page already drawn as one raster: paths and rasters draw nothing, text goes
  // invisible over the raster (unless hidden text is removed).
  void SetSuppressGraphics(bool on) { suppressGraphics_ = on; }
  bool IsSuppressingGraphics() const { return suppressGraphics_; }
  // Encryption with the passwords (kept only until the file is written, then wiped); level 259
  // (40-bit) without strength, 260 (128-bit) with it.
  void SetSecurity(const DLString& owner, const DLString& user, int permissionFlags, int strength);
  void AddPageLinks(const std::vector<DLHyperLinkEntry>& links, bool writeAttributes, bool writeLinks,
                    int sourcePage);
  // Links, information, bookmarks, then the file written; false when it could not be.
  bool FinishDocument(const std::vector<int>& pages, const std::vector<std::unique_ptr<ZODBookMark>>* bookmarks);
  // Writes pending fonts and the file (when `write`), then lets the writer go; false when the
  // file was to be written and was not. Without a writer it only empties the raster cache.
  bool CloseWriter(bool write);
  void ResetPageState();
  // The raster over the whole output page.
  void DrawRasterOverPage(CRasterImage* image);
  void ReleaseRasterCache();
  // Page points to PDF points (see the file comment); `matrix` null: the view's, with the
  // current page height.
  void TransformPoints(const DLPoint* points, DLDoublePoint* out, int count, const DLMatrix* matrix = nullptr,
                       float height = 0.0f) const;
  DLDoublePoint TransformPoint(const DLPoint& point) const;
  pdfengine::PdfRW* GetWriter() const { return writer_; }
  float GetPageHeight() const { return pageHeight_; }
  // The length a page unit has on the output (points).
  float ViewScale() const;

  // --- Binding and passes ---
  void Begin(HDC dc, CRasterImage* target, HDC hitMapDC, CRasterImage* hitMapRaster, ZODViewState* view,
             ZODLayerVisibilityTable* layers, ZODRendererFontManager* fonts, CDisplayListAppServices* app) override;
  void BeginDraw(HDC dc) override;
  void EndDraw(HDC dc) override;
  void SetState(const ZODRenderState* in) override;
  bool IsCurrentLayerVisible() override;
  void SetLayer(int id) override;
  int GetResolution() override { return 72; }
  float GetCurveTolerance(const DLRect* extents) override;

  // --- Paths, pens, brushes, clipping ---
  void DrawPoint(const DLPoint* point, const DLColor* color, float size, int kind, DLRect* extents) override;
  void DrawRun(const DLPoint* from, const DLPoint* to, const DLColor* color, float width, DLRect* extents) override;
  void DrawLineSegment(const DLPoint* from, const DLPoint* to, DLRect* extents) override;
  void DrawLineGroup(const DLPoint* pairs, int count, DLRect* extents) override;
  void DrawPolyLine(const DLPoint* points, int count, bool closed, DLRect* extents) override;
  void DrawTriStrip(const DLPoint* points, int count, DLRect* extents) override;
  void DrawPolygon(const DLPoint* points, int count, bool outline, DLRect* extents) override;
  void FillHighlightPolygon(const DLPoint* points, int count, uint8_t red, uint8_t green, uint8_t blue,
                            DLRect* extents) override;
  bool DrawEllipse(CEvaluatableElipticalArcSegment* ellipse, bool fill, bool stroke) override;
  void SetPolyFillMode(int mode) override;
  CPathifier* GetPathifier() override;
  void ModifyClipRegion(int mode, int count, const DLPoint* points) override;
  void PushClipRegion() override;
  void PopClipRegion() override;

  // --- Text ---
  void DrawText(const DLString* text, const DLPoint* origin, const float* advances, bool showCaret, int caretIndex,
                bool opaque, const DLColor* background, DLRect* extents) override;
  // Report lines are given in y-down points of the report page, which the page height flips.
  void DrawBannerTextLine(float height, float x, float y, const DLString* text) override;

  // --- Markups: with markups as annotations (and for changemarks always) a markup becomes a
  // note whose appearance it draws, an upright text markup a free-text note that is not drawn;
  // stamps with their pieces and kinds without an annotation draw into the page.
  bool BeginMarkup(CRedlineElement* markup) override;
  void EndMarkup(CRedlineElement* markup) override;
  // The "/M" date of a markup's time (seconds since 1970) in local time with the offset from
  // UTC in whole hours: "D:YYYYMMDDHHMMSS+01'00'".
  static std::string AnnotationDate(int64_t time, int utcOffsetHours);

  // --- Measure decorations: fixed sizes in points, whatever the view's scale ---
  void DrawCrossMarker(HDC dc, const RECT* r, bool large) override;
  void DrawMarkupPolyline(const DLPoint* points, int count, bool closed, bool filled, const DLColor* outline,
                          const DLColor* fill, float penWidth, DLRect* extents) override;
  void DrawMarkupCircle(const DLPoint* centre, const DLPoint* onCircle, bool filled, const DLColor* outline,
                        const DLColor* fill, int, DLRect* extents) override;
  void DrawCheckMarker(const DLPoint* point, const DLColor* colour, DLRect* extents) override;
  // The boxed label as a picture at the label's place.
  void DrawCenteredLabel(const DLColor* colour, const DLPoint* point, const DLString* text) override;
  // A tag of the colour holding the text in black, pointing at the anchor (device points).
  void DrawTagLabel(const DLColor* colour, const RECT* anchor, const DLString* text) override;

  // --- Rasters, gradients, transparency, blockouts ---
  void DrawGradient(const DLPoint* points, const uint8_t* red, const uint8_t* green, const uint8_t* blue, int count,
                    const uint32_t* triangles, int triangleCount, DLRect* extents) override;
  void FillQuadRegion(const DLPoint* points, int included, int excluded, uint8_t red, uint8_t green, uint8_t blue,
                      bool frame, uint8_t frameRed, uint8_t frameGreen, uint8_t frameBlue, DLRect* extents,
                      bool blend) override;
  void DrawRaster(CRasterImage* image, const DLMatrix* placement, const DLColor* color, float opacity, uint32_t rop,
                  const DLString* name) override;
  void DrawAlphaMaskRaster(CRasterImage* image, const DLMatrix* placement, const DLColor* color) override;
  void DrawRasterLogo(CRasterImage* image, int corner) override;
  void SetROPCode(int rop) override;
  void SetAlpha(float alpha) override;

  // --- Tile patterns ---
  // What is drawn between Begin and End is one cell, from its lower-left corner in cell units,
  // repeated every step over what FillRectWithPattern fills with the pattern.
  pdfengine::PdfStream* BeginTilePattern(float cellWidth, float cellHeight, float xStep, float yStep);
  void EndTilePattern();
  void FillRectWithPattern(pdfengine::PdfDictionary* pattern, const DLPoint& corner1, const DLPoint& corner2);

  // --- Used by the pathifier, the stroker and the font set ---
  // Opens and closes one graphics level, keeping the alpha in force with it.
  void PushGraphicsState();
  void PopGraphicsState();
  // False when nothing is to be stroked (hidden pen, no-op raster operation).
  bool ApplyPen();
  // False when nothing is to be filled (no brush, no-op raster operation).
  bool ApplyBrush();
  bool IsSolidLine() const;
  // Strokes the PDF points in the current line style.
  void StrokeStyled(const DLDoublePoint* points, int count);
  // The clip made of loops of PDF points, combined by a clip mode.
  void CombineClip(int mode, PointLoopList loops);
  void FillTranslucent(const DLDoublePoint* points, int count, const DLColor& color, float opacity, DLRect* bounds);
  // Fills the path the call makes in the colour at the opacity, in a graphics level of its own.
  void FillTranslucentPath(const DLColor& color, float opacity, const std::function<void()>& path);
  // Three components in 0..1 of a display-list colour as drawn.
  void ColorToRGB(const DLColor& color, double out[3]) const;

 private:
  struct PageRecord {
    DLMatrix matrix;
    float width = 0.0f;
    float height = 0.0f;
  };
  struct InternalLink {
    int source = 0;
    int target = 0;
    double rect[4] = {0, 0, 0, 0};
  };
  struct ClipEntry {
    PointLoopList loops;
    bool winding = false;
  };
  struct InsertedRaster;
  struct PenSettings;

  bool SuppressesGraphics() const { return suppressGraphics_; }
  void MarkStateUnknown();
  void StartPage(float widthInches, float heightInches);
  void BeginClipLevel();
  void ReapplyClip();
  void EmitClipEntry(const ClipEntry& entry);
  void CreateLayerGroups(const ZODLayerVisibilityTable& layers, int page);
  void CloseLayer();
  void AddOutlineItem(pdfengine::PdfDictionary* parent, const ZODBookMark& bookmark, const std::vector<int>& pages);
  void MarkArchive();
  // The written temporary file linearized into the target; false when it could not be.
  bool LinearizeIntoTarget();
  void RemoveTemporaryFile();
  void SelectAlphaState(float alpha);
  pdfengine::PdfDictionary* CreateHatchPattern(bool hasBackground, const DLColor& background, const DLColor& colour,
                                               int code);
  pdfengine::PdfDictionary* CreateRasterPattern(CRasterImage* image);
  bool ApplyPaint(bool stroke, int kind, const DLColor& colour, CRasterImage* pattern, int hatch, bool hatchOpaque,
                  const DLColor& hatchBackground);
  void StrokeSegments(const DLPoint* pairs, int count);
  void Polyline(const DLDoublePoint* points, int count, bool close);
  // The closed point list of a polygon in PDF points.
  int ClosedPoints(const DLPoint* points, int count, std::vector<DLDoublePoint>& out) const;

  // Decorations: a line stroked alone, and the stroke colour (resolved), width and solid line.
  void StrokeLine(double x0, double y0, double x1, double y1);
  void SetHairlineStroke(const DLColor& colour, double width);

  // Markups
  // An upright text markup written as a free-text note in a font generated for its text; false
  // (nothing written) when the box is not upright or no font can be made.
  bool WriteFreeText(CRedlineTextElement& markup);

  // Text
  bool SelectFont(const ZODFontRef& ref, ZODFont& font, char16_t character, double size);

  // Rasters
  void RasterCorners(const CRasterImage& image, const DLMatrix& placement, DLDoublePoint corners[4]) const;
  // False: no image is to be drawn; invert: the image is drawn inverted.
  bool ApplyRasterROP(uint32_t rop3, const DLDoublePoint corners[4], bool& invert);
  void FillCorners(const DLDoublePoint corners[4], const DLColor* colour);
  DLColor RasterForegroundColor(const DLColor& colour) const;
  pdfengine::PdfStream* MakeImageXObject(CRasterImage* image, bool invert, bool silhouette, const DLString* name,
                                         int context, const DLColor& colour);
  pdfengine::PdfStream* WriteImageMask(CRasterImage& image, bool invert);
  pdfengine::PdfStream* WriteSoftMask(CRasterImage& image);
  pdfengine::PdfStream* WriteColorImage(CRasterImage& image, pdfengine::PdfStream* mask, bool grey, bool invert,
                                        bool silhouette, const DLColor& colour);
  int ColourModeOf(int context) const;
  void DrawQuad(const DLDoublePoint corners[4], pdfengine::PdfStream* image);

  pdfengine::PdfRW* writer_ = nullptr;
  std::string target_;    // UTF-8
  std::string tempPath_;  // the file written first for fast web view (mode 0600), UTF-8
  int pageCount_ = 0;
  PdfExportOptions options_;
  int layeringMode_ = kAllLayers;
  DLString ownerPassword_;
  DLString userPassword_;
  int outputIndex_ = 0;
  std::vector<std::unique_ptr<CChangemarkPrintReport>>* notes_ = nullptr;  // not owned

  float pageWidth_ = 0.0f;
  float pageHeight_ = 0.0f;
  std::vector<PageRecord> pageRecords_;
  bool fixedPageSize_ = false;
  float lineScale_ = 1.0f;
  bool lineScaleSet_ = false;
  bool suppressGraphics_ = false;

  // What is written in the current graphics level; unknown after a restore.
  std::unique_ptr<PenSettings> writtenPen_;
  int clipLevels_ = 0;
  std::vector<float> alphaStack_;
  float alpha_ = 1.0f;
  std::map<int, pdfengine::PdfDictionary*> alphaStates_;  // borrowed from the document
  std::vector<ClipEntry> clipList_;
  std::vector<std::vector<ClipEntry>> clipStack_;
  std::unique_ptr<CPDFGDIPathifier> pathifier_;

  // Layers
  std::unique_ptr<ZODLayerVisibilityTable> writtenLayers_;
  std::map<int, pdfengine::PdfLayer*> layerGroups_;  // borrowed; null: the layer has no group
  int openLayer_ = -1;
  bool pageHasLayers_ = false;

  std::vector<InternalLink> links_;
  int attributeCounter_ = 0;

  // Text
  std::unique_ptr<CPDFFontSet> fonts_;
  pdfengine::PdfDictionary* fontHandle_ = nullptr;
  double fontHandleSize_ = 0.0;

  // Rasters
  // The annotation whose appearance the markup being drawn goes into.
  pdfengine::PdfDictionary* annotation_ = nullptr;  // borrowed from the document
  double annotationRect_[4] = {0, 0, 0, 0};
  int stampDepth_ = 0;  // stamps being drawn: their pieces are never annotations

  std::vector<std::unique_ptr<InsertedRaster>> rasterCache_;
  size_t rasterCacheBytes_ = 0;
  std::map<std::u16string, pdfengine::PdfStream*> namedRasters_;
};

}  // namespace OXU
