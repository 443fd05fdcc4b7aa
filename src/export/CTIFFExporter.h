// Writes the pages of a document as one multi-page TIFF file: one TIFF page per output sheet,
// then the redaction reason report pages and the changemark notes pages when asked for. Each
// sheet takes the smallest colour representation that keeps its colours (bilevel, 4- or 8-bit
// palette, 8-bit grey, 24-bit RGB) within the compression and depth chosen; sheets of 10,000
// pixels or more on a side are drawn in horizontal bands so that no whole-sheet raster is held.
#pragma once

#include <memory>
#include <vector>

#include "export/TiffSheetChoices.h"
#include "export/ZODStitchExporter.h"

namespace OXU {

class CChangemarkPrintReport;
class CColorRasterImageDC;
class CTiffExportRenderer;
struct PageRaster;

class CTIFFExporter : public ZODStitchExporter {
 public:
  CTIFFExporter(IExportController* controller, uint32_t options);
  ~CTIFFExporter() override;

  // Dots per inch; a negative value means 300.
  void SetResolution(int dpi) { resolution_ = dpi; }
  // A libtiff compression code: PackBits, LZW, Group 4 or JPEG.
  void SetCompression(int compression) { depth_.compression = compression; }
  // A page that is one raster image is written from that raster alone, one-bit in Group 4 and
  // colour in LZW with at most 256 colours; a page that is not fails. Off unless set.
  void SetRasterPassThrough(bool on) { passThrough_ = on; }
  void SetBitDepth(bool automatic, int limit) {
    depth_.automatic = automatic;
    depth_.limit = limit;
  }

  int ExportDocument(const DLString& path) override;
  void BeginExport(int pageCount) override;
  int WritePage(const DLString& path, int page) override;
  int EndExport(int pageCount) override;
  void DrawPageOnSheet(int page, const DLString& label, const DLRect& cell, float width, float height) override;

  // Writes the sheet of one page; false when it cannot be drawn or written.
  bool WritePageImage(int page);

 protected:
  DLRect SheetToDevice(const DLRect& rect) const override;

 private:
  // Opens the output and the renderer; false (warning 15) when the file cannot be written.
  bool Open(const DLString& path);
  // Report pages after a complete export, then the file closed: kept on success, else removed.
  int Finish(int result);
  int OutputResolution() const { return resolution_ < 0 ? 300 : resolution_; }
  bool PageHasMarkups(int page);
  // Draws at most `rowLimit` of the sheet's rows from `top` on into the raster (a whole sheet,
  // a band or a thumbnail) at the resolution.
  bool DrawSheetRows(int page, float width, float height, int resolution, int top, int rowLimit,
                     CColorRasterImageDC& raster, bool noSmoothing);
  // A page that is one raster image is written from it when nothing else would change what it
  // shows: no markups, banners, turn, fixed size or layout, at the raster's own resolution.
  bool CanWriteFromRaster(int page, const PageRaster& raster, int depth);
  bool WriteCapturedRaster(const PageRaster& raster, int type, int depth);
  bool WriteRasterPage(int page);
  // The raster as the next page at its own resolution, the image keeping its own afterwards.
  bool WriteRasterImage(const PageRaster& raster, bool grey, int indexBits);
  // True when the sheet's top rows alone hold more colours than a palette does.
  bool TopRowsOverflowAPalette(int page, float width, float height);
  bool WriteWholeSheet(int page, float width, float height, int depth, int type, CColorRasterImageDC* drawn);
  bool WriteBandedSheet(int page, float width, float height, int depth, int type);
  void CheckPageMemory(int page, float width, float height);
  // A sheet may be drawn more than once (for its colours, a thumbnail, the sheet written):
  // before the drawing that is written, the notes of the earlier ones are forgotten.
  void ForgetEarlierSheetNotes();
  // A white sheet of the fixed size, else of the report sheet's.
  bool WriteEmptySheet();

  int resolution_ = 0;
  DepthChoice depth_;
  bool passThrough_ = false;
  bool memoryWarningGiven_ = false;
  std::vector<std::unique_ptr<CChangemarkPrintReport>> notes_;
  int32_t sheetFirstNumber_ = 1;  // the changemark number the sheet's drawings start from
  size_t sheetNotesStart_ = 0;
  std::unique_ptr<CTiffExportRenderer> renderer_;
  int failed_ = 0;
  int outputCounter_ = 0;
  // The sheet being drawn.
  CColorRasterImageDC* target_ = nullptr;
  int drawResolution_ = 0;
  int sheetTop_ = 0;
  int sheetPixelHeight_ = 0;
  bool noSmoothing_ = false;
};

}  // namespace OXU
