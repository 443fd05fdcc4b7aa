// The drawing target of a TIFF export: the anti-aliased renderer drawing into sheet rasters,
// which also owns the multi-page TIFF file and writes pages into it, takes report pages as
// bilevel Group 4 pages through the export-renderer interface, and applies the export's colour
// modes (one colour, greyscale, full colour) to every colour, gradient and raster it draws.
//
// The file is written beside its target under a temporary name and takes the target's place
// only when the export closes it as complete; a failed or cancelled export leaves no file.
#pragma once

#include <map>
#include <memory>
#include <vector>

#include "export/IExportQIV.h"
#include "raster/MultiPageTIFFContainer.h"
#include "raster/RasterImageDC.h"
#include "render/CDLGDIPlusRenderer.h"
#include "render/ZODViewState.h"

namespace kernel {
class AtomicFileWriter;
}

namespace OXU {

class CChangemarkPrintReport;
class CDisplayListAppServices;
class IExportController;
class ZODBannerSet;
class ZODRedlineableDocument;

class CTiffExportRenderer : public CDLGDIPlusRenderer, public IExportQIV {
 public:
  // Which colour mode applies to what is drawn.
  enum ColourCategory : int { kDocumentContent = 0, kMarkups = 1, kBanners = 2, kReportPage = 3 };

  // The font manager and application (may be null) of the drawings.
  CTiffExportRenderer(ZODRendererFontManager* fonts, CDisplayListAppServices* app);
  ~CTiffExportRenderer() override;
  // Exported sheets keep their text in whole pixels, so that a sheet of black text stays bilevel.
  bool SmoothsText() const override { return false; }

  // --- IExportQIV ---
  bool OpenDocument(const DLString& path, int pageCount) override;
  ZODRenderer* GetPageRenderer(const ZODLayerVisibilityTable*, const DLRect&, int, const DLString&, ZODFontManager*,
                               bool) override {
    return this;
  }
  void BeginPage(float, float, int) override {}
  void ReleasePageRenderer() override {}
  // Writes the report page begun by BeginPageEx as a bilevel page; nothing without one.
  void EndPage() override;
  // Starts a report page of the size at the resolution; throws std::runtime_error when its
  // raster cannot be made.
  void BeginPageEx(float widthInches, float heightInches, const DLString& label, int resolution) override;

  // Finishes the file: it takes the target's place when `keep`, else it is removed. True when
  // the file was kept.
  bool CloseDocument(bool keep);
  bool IsOpen() const { return file_.GetTiff() != nullptr; }
  CMultiPageTIFFContainer& GetFile() { return file_; }
  int GetPageCounter() const { return pageCounter_; }
  // The libtiff compression of the next page.
  void SetCompression(int compression);
  // Writes the image as the next page (with its page number) and ends the page: grey writes 8-bit
  // grey levels, index bits a palette of that depth through the file's palette (0: as the image
  // is). The page is counted whatever the result.
  bool WriteTiffPage(CRasterImage& image, bool grey, int indexBits);
  // A page written band by band: the tags, then WriteStrip per band, then FinishBandedPage.
  void StartBandedPage(int rowsPerStrip, bool bilevel, int width, int height, int resolution);
  bool FinishBandedPage();

  // Draws a document page with its markups and banners into the bound sheet raster through the
  // view state: the content, then the markups, then the banner set over the cell (device
  // pixels).
  void DrawPageIntoRaster(IExportController& controller, ZODRedlineableDocument& document, const ZODBannerSet* banners,
                          const RECT& cell, int page, int resolution, bool noSmoothing, ZODViewState& view,
                          CColorRasterImageDC& sheet);
  // Forgets the converted copies; a brush still holding one lets it go first.
  void ClearRasterCache();
  // The list changemarks add their printed notes to while pages draw; null collects none.
  // Changemarks show their numbers from the first list given on, also while collection is
  // detached (the later bands of a banded sheet), so that every band shows what falls in it.
  void SetNoteReports(std::vector<std::unique_ptr<CChangemarkPrintReport>>* notes) {
    notes_ = notes;
    showsNumbers_ = showsNumbers_ || notes != nullptr;
  }
  // Elements lying wholly below this device row are culled (0: only those outside the view), so
  // that a drawing of a sheet's top rows skips what cannot reach them.
  void SetCullingRowLimit(int row) { cullingRowLimit_ = row; }
  void SetPaintBackground(bool on) { paintBackground_ = on; }
  void SetResolution(int dpi) { resolution_ = dpi; }
  void SetColourCategory(int category) { SetOutputColorMode(category); }

  // --- Drawing under the colour modes ---
  int GetResolution() override { return resolution_; }
  void EraseBackground(bool outsidePage, const DLRect* page) override;
  void DrawLineSegment(const DLPoint* from, const DLPoint* to, DLRect* extents) override;
  void DrawLineGroup(const DLPoint* pairs, int count, DLRect* extents) override;
  void DrawGradient(const DLPoint* points, const uint8_t* red, const uint8_t* green, const uint8_t* blue, int count,
                    const uint32_t* triangles, int triangleCount, DLRect* extents) override;
  void FillHighlightPolygon(const DLPoint* points, int count, uint8_t red, uint8_t green, uint8_t blue,
                            DLRect* extents) override;
  void DrawRaster(CRasterImage* image, const DLMatrix* placement, const DLColor* color, float opacity, uint32_t rop,
                  const DLString* name) override;
  // A one-bit silhouette takes ink black unless the raster colour mode is full colour.
  void DrawAlphaMaskRaster(CRasterImage* image, const DLMatrix* placement, const DLColor* color) override;
  void SetBrushColor(const DLColor* color) override;
  // Patterns fill in their grey copy unless the raster colour mode is full colour.
  void SetBrushPattern(CRasterImage* pattern) override;
  void SetBrushHatch(const DLColor* color, int style, bool opaque, const DLColor* background) override;
  void SetPenColor(const DLColor* color) override;
  void SetTextColor(const DLColor* color) override;
  void DrawContrastLabel(bool printerAware, float height, const DLString* fontName, const DLString* text,
                         const DLPoint* position, const float* advances, const DLColor* background, bool contrast,
                         const DLColor* color, bool bold, bool italic, bool underline) override;
  void DrawPlainLabel(float height, const DLString* fontName, const DLString* text, const DLPoint* position,
                      const float* advances, const DLColor* color) override;
  // Blockout areas and their frames tint the sheet in resolved colours.
  void FillDeviceQuadRegion(bool blend, HRGN region, const RECT& box, uint8_t red, uint8_t green, uint8_t blue,
                            bool frame, uint8_t frameRed, uint8_t frameGreen, uint8_t frameBlue) override;
  bool ShowsChangemarkNumbers() override { return showsNumbers_; }
  std::vector<std::unique_ptr<CChangemarkPrintReport>>* GetChangemarkReports() override { return notes_; }

 protected:
  RECT CullingDeviceRect() const override;

 private:
  DLColor Resolved(const DLColor& colour) const;
  // A raster as the raster colour mode draws it: grey or one-bit copies, made once per page.
  CRasterImage* ConvertedRaster(CRasterImage* image, int mode);
  DLPoint Flipped(const DLPoint& point) const;

  ZODRendererFontManager* fonts_;
  CDisplayListAppServices* app_;
  int pageCounter_ = 0;
  CMultiPageTIFFContainer file_;
  std::unique_ptr<kernel::AtomicFileWriter> output_;
  std::unique_ptr<CColorRasterImageDC> pageRaster_;
  ZODViewState reportView_;
  float pageHeight_ = 0.0f;  // of a report page: lines are given with y running down
  int reportResolution_ = 0;
  std::map<const CRasterImage*, std::unique_ptr<CRasterImage>> rasterCache_;
  bool mappingSuspended_ = false;
  int resolution_ = 96;
  bool paintBackground_ = true;
  int cullingRowLimit_ = 0;
  std::vector<std::unique_ptr<CChangemarkPrintReport>>* notes_ = nullptr;  // not owned
  bool showsNumbers_ = false;
};

}  // namespace OXU
