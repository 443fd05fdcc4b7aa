/*
 * Draws each output sheet, picks its colour depth and hands it to one renderer that holds the TIFF
 * file open. ExportDocument runs the whole job; BeginExport, WritePage and EndExport do the same
 * in steps, and both routes go through Open and Finish. WritePageImage decides how a sheet is
 * written: from a captured raster, as one drawing, or in bands. Every drawing goes through
 * DrawSheetRows, which leaves the target raster and its geometry in members for DrawPageOnSheet
 * and SheetToDevice to read. A sheet may be drawn several times, so changemark numbers and notes
 * are wound back between drawings.
 */
#include "export/CTIFFExporter.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <new>

#include "displaylist/document/ZODPage.h"
#include "displaylist/document/ZODRedlineableDocument.h"
#include "displaylist/elements/CDLUICallback.h"
#include "export/CTiffExportRenderer.h"
#include "export/IExportController.h"
#include "export/PageRasterCapture.h"
#include "foundation/Settings.h"
#include "foundation/WarningList.h"
#include "markup/model/CRedlineableDisplayListApp.h"
#include "markup/model/IRedlineableDocument.h"
#include "markup/model/ZODRedlineDocument.h"
#include "raster/MonochromeRasterImage.h"
#include "raster/RasterConversions.h"
#include "raster/RasterImageDC.h"
#include "render/ChangemarkPrintReport.h"
#include "render/ZODBannerSet.h"

namespace OXU {
namespace {

constexpr int kWarningNotWritten = 15;
constexpr int kWarningNoMemory = 16;
constexpr int kPublishOptions = 8;
constexpr int kKeyTiffMaxMemory = 87;
constexpr uint32_t kDefaultMemoryLimit = 1073741824;
// The CCITT line length.
constexpr double kLongestFaxLine = 32767.0;
// Reaching this in either direction makes a sheet large: its colours are then counted on a
// thumbnail instead of a full drawing.
constexpr int kBandedSide = 10000;
constexpr int kThumbnailRows = 400;
constexpr int kThresholdPercent = 50;
// The share of a sheet's rows (one in this many) whose colours are counted first, and how far
// below them, in device pixels, an element may lie and still be drawn with them.
constexpr int kTopRowsShare = 16;
// Added to the culling limit so that an element starting just below the top rows, but drawing past
// its own bounds into them, is not skipped.
constexpr int kTopRowsCullingMargin = 64;

void Warn(int code, const char16_t* format, const DLString& text) {
  DLString message;
  message.Format(format, text.GetData());
  GetWarningList().AddWarning(code, message);
}

// Thresholds a colour raster into a new one-bit image. The result is null when the conversion
// gives no width, so callers test it before writing. The resolution is set here because the new
// image starts without the sheet's.
std::unique_ptr<CMonochromeRasterImage> OneBit(const CRasterImage& source, int resolution) {
  auto bits = std::make_unique<CMonochromeRasterImage>();
  const RECT none{0, 0, 0, 0};
  ConvertToMonochrome(*bits, &source, false, none, false, false, false, kThresholdPercent, false);
  if (bits->GetWidth() <= 0) return nullptr;
  bits->SetDpi(resolution);
  return bits;
}

}  // namespace

CTIFFExporter::CTIFFExporter(IExportController* controller, uint32_t options)
    : ZODStitchExporter(controller, options) {
  exporterKind_ = kExporterTiff;
}

CTIFFExporter::~CTIFFExporter() = default;

// Flips from a y axis that grows upwards to device rows that grow downwards, relative to the first
// row of the current band. On a sheet 3300 pixels high, y 100 to 200 becomes rows 3100 to 3200; in
// a band starting at row 1000 it becomes 2100 to 2200. It relies on the values DrawSheetRows set
// last.
DLRect CTIFFExporter::SheetToDevice(const DLRect& rect) const {
  const float bottom = static_cast<float>(sheetPixelHeight_ - sheetTop_);
  return DLRect::FromBounds(rect.minX, bottom - rect.maxY, rect.maxX, bottom - rect.minY);
}

// A non-null renderer_ is what marks the output as open: WritePage and Finish both test it, so a
// failed open must reset it.
bool CTIFFExporter::Open(const DLString& path) {
  ZODRedlineableDocument* document = controller_->GetDocument();
  CRedlineableDisplayListApp* app = GetApp();
  renderer_ = std::make_unique<CTiffExportRenderer>(document->GetFontManager(), app);
  if (app != nullptr) renderer_->ReadBlockoutOpacity();
  if (!renderer_->OpenDocument(path, static_cast<int>(pages_.size()))) {
    Warn(kWarningNotWritten, u"Could not write to file: %s", path);
    renderer_.reset();
    return false;
  }
  // The renderer is given the address of notes_ and adds to it while drawing, so the vector has to
  // outlive the renderer's use of it. Without the report option no notes are gathered.
  if ((options_ & kExportChangemarkReport) != 0) renderer_->SetNoteReports(&notes_);
  outputCounter_ = 0;
  return true;
}

// Runs the export in one call. The first page that does not come back as done, whether failed or
// cancelled, ends the loop, and Finish still runs to close what was opened.
int CTIFFExporter::ExportDocument(const DLString& path) {
  outputPath_ = path;
  controller_->ClearSelection();
  controller_->BeginOutput();
  memoryWarningGiven_ = false;
  if (!ValidateExport(path)) {
    // Nothing was written: that is a failure, not a success.
    if (!IsOutputRefused()) GetWarningList().AddWarning(kWarningNotWritten, DLString());
    // EndOutput pairs with the BeginOutput above on this early exit as well as at the normal end.
    controller_->EndOutput();
    return kExportFailed;
  }
  int result = Open(path) ? kExportDone : kExportFailed;
  for (size_t i = 0; i < pages_.size() && result == kExportDone; ++i) result = WritePage(path, pages_[i]);
  result = Finish(result);
  controller_->EndOutput();
  return result;
}

// Starts the stepwise route. BeginOutput stays in force even when validation or opening fails, so
// EndExport has to follow in every case to balance it.
void CTIFFExporter::BeginExport(int) {
  PrepareDocument(outputPath_);
  // Set to failed before validation so that the early return below leaves WritePage refusing
  // pages; only a successful Open clears it.
  failed_ = 1;
  controller_->ClearSelection();
  controller_->BeginOutput();
  memoryWarningGiven_ = false;
  if (!ValidateExport(outputPath_)) {
    if (!IsOutputRefused()) GetWarningList().AddWarning(kWarningNotWritten, DLString());
    return;
  }
  failed_ = Open(outputPath_) ? 0 : 1;
  // The changemark notes of the export number from 1.
  if (CRedlineableDisplayListApp* app = GetApp()) app->ResetChangemarkNumber();
}

int CTIFFExporter::WritePage(const DLString&, int page) {
  if (failed_ != 0 || renderer_ == nullptr) return kExportFailed;
  ZODRedlineableDocument* document = controller_->GetDocument();
  document->LoadPage(page);
  CRedlineableDisplayListApp* app = GetApp();
  CDLUICallback* callback = app != nullptr ? app->GetUICallback() : nullptr;
  // Declining here cancels the export before anything is drawn. The counter is not advanced and
  // failed_ is not set, as no sheet was attempted.
  if (callback != nullptr && !callback->BeginOutputPage(outputCounter_, static_cast<int>(pages_.size()), page,
                                                        controller_->GetPageCount(), exporterKind_))
    return kExportCancelled;
  const bool written = WritePageImage(page);
  // Counted for a failed sheet too, so the warning in Finish numbers pages from 1: if the very
  // first sheet fails, it reports page 1.
  ++outputCounter_;
  if (!written) failed_ = 1;
  return written ? kExportDone : kExportFailed;
}

int CTIFFExporter::EndExport(int) {
  // With no renderer there is no open file, so Finish only hands the failure back.
  Finish(renderer_ == nullptr ? kExportFailed : failed_ != 0 ? kExportFailed : kExportDone);
  controller_->EndOutput();
  // RestoreDocument stands on the left of the && so that it runs after a failed export as well.
  return RestoreDocument(outputPath_) == 0 && failed_ == 0 ? 0 : 1;
}

// Closes the output for every result. Report pages are added only after a complete export, and the
// order matters: they are drawn while the renderer is open and notes_ is still filled, then the
// notes are cleared, the file closed and the renderer dropped.
int CTIFFExporter::Finish(int result) {
  if (renderer_ == nullptr) return result;
  // The general message is left out once a memory warning has been given, since that one already
  // names a page and a cause.
  if (result == kExportFailed && !memoryWarningGiven_) {
    DLString message;
    message.Format(u"Could not create tiff image for page: %d", outputCounter_);
    GetWarningList().AddWarning(kWarningNotWritten, message);
  }
  if (result == kExportDone) {
    const float resolution = static_cast<float>(OutputResolution());
    if ((options_ & kExportReasonReport) != 0) DrawReportPages(*renderer_, *renderer_, 1, resolution);
    if (extraPagesTextFile_.GetLength() > 0) WriteReasonReportText();
    if ((options_ & kExportChangemarkReport) != 0) DrawReportPages(*renderer_, *renderer_, 0, resolution);
  }
  notes_.clear();
  // CloseDocument comes first in the condition so that the file is closed after a failure or
  // cancellation too; the second test limits the warning to exports that were complete until then.
  if (!renderer_->CloseDocument(result == kExportDone) && result == kExportDone) {
    Warn(kWarningNotWritten, u"Could not write to file: %s", outputPath_);
    result = kExportFailed;
  }
  renderer_.reset();
  CRedlineableDisplayListApp* app = GetApp();
  if (result == kExportDone && app != nullptr && app->GetUICallback() != nullptr)
    app->GetUICallback()->EndOutput(static_cast<int>(pages_.size()), controller_->GetPageCount(), exporterKind_);
  return result;
}

bool CTIFFExporter::PageHasMarkups(int page) {
  IRedlineableDocument* markups = controller_->GetMarkupSide();
  if (markups == nullptr) return false;
  for (const ZODRedlineDocument* layer : markups->GetRedlineDocuments())
    if (layer->PageHasVisibleMarkups(page)) return true;
  return false;
}

// Drops the notes added since WritePageImage recorded the count for this sheet, keeping those of
// earlier sheets. With 5 notes before the sheet and 3 from a trial drawing, 8 shrinks back to 5.
void CTIFFExporter::ForgetEarlierSheetNotes() { notes_.resize(sheetNotesStart_); }

// Estimates three bytes per pixel and compares that with the limit. It only warns and does not
// stop the sheet from being drawn. An 8.5 by 11 inch page at 300 dpi gives 3300 x 2550 x 3 =
// 25,245,000 bytes, reported as 24 meg if the limit were lower than that.
void CTIFFExporter::CheckPageMemory(int page, float width, float height) {
  const double r = OutputResolution();
  const uint32_t estimate = static_cast<uint32_t>(static_cast<uint64_t>(std::trunc(r * height)) *
                                                  static_cast<uint64_t>(std::trunc(r * width)) * 3u);
  uint32_t limit = kDefaultMemoryLimit;
  CRedlineableDisplayListApp* app = GetApp();
  if (app != nullptr && app->GetSettings() != nullptr) {
    const int setting = app->GetSettings()->GetInt(kPublishOptions, kKeyTiffMaxMemory);
    // A setting below 1 counts as not set and leaves the default limit in place.
    if (setting >= 1) limit = static_cast<uint32_t>(setting);
  }
  if (estimate <= limit) return;
  DLString message;
  message.Format(u"Failed to allocate memory for page %d, size required: %d meg", page,
                 static_cast<int>(estimate >> 20));
  GetWarningList().AddWarning(kWarningNoMemory, message);
  memoryWarningGiven_ = true;
}

bool CTIFFExporter::WriteEmptySheet() {
  // The fixed size is taken only when both of its sides are positive; otherwise both sides come
  // from the report sheet, never one from each.
  const float width = fixedWidth_ > 0.0f && fixedHeight_ > 0.0f ? fixedWidth_ : reportWidth_;
  const float height = fixedWidth_ > 0.0f && fixedHeight_ > 0.0f ? fixedHeight_ : reportHeight_;
  const int r = OutputResolution();
  CMonochromeRasterImage sheet;
  if (!sheet.Create(static_cast<int>(r * width), static_cast<int>(r * height))) return false;
  std::fill_n(sheet.GetBits(), sheet.GetImageSize(), uint8_t{0});
  sheet.SetDpi(r);
  // JPEG does not hold one-bit images, so this sheet falls back to PackBits.
  renderer_->SetCompression(depth_.compression == kTiffJpeg ? kTiffPackBits : depth_.compression);
  return renderer_->WriteTiffPage(sheet, false, 0);
}

bool CTIFFExporter::WritePageImage(int page) {
  if (passThrough_) return WriteRasterPage(page);
  ZODRedlineableDocument* document = controller_->GetDocument();
  if (document == nullptr) return false;
  // A page that cannot be read keeps its place in the output as an empty sheet.
  if (!document->LoadPage(page)) return WriteEmptySheet();
  float width = 0.0f, height = 0.0f;
  GetPageSizeInches(page, width, height);
  const int r = OutputResolution();
  // Checked before any drawing, since Group 4 lines have a length limit. At 300 dpi a sheet 109
  // inches wide gives 32,700 pixels and passes; 110 inches gives 33,000 and fails.
  if (depth_.compression == kTiffGroup4 && r * static_cast<double>(width) >= kLongestFaxLine) return false;
  const int pixelWidth = static_cast<int>(r * width), pixelHeight = static_cast<int>(r * height);
  if (pixelWidth <= 0 || pixelHeight <= 0) return false;
  const bool large = pixelWidth >= kBandedSide || pixelHeight >= kBandedSide;
  // Both the note count and the changemark number are recorded before the first drawing of the
  // sheet; every later drawing goes back to them.
  sheetNotesStart_ = notes_.size();
  CRedlineableDisplayListApp* app = GetApp();
  sheetFirstNumber_ = app != nullptr ? app->GetChangemarkNumber() : 1;

  // The sheet's colours come from drawing it: the whole sheet, or a thumbnail of a large one.
  // Colours the top rows already hold past a palette's size need no drawing of the rest.
  SheetColours colours;
  std::unique_ptr<CColorRasterImageDC> drawn;
  // Group 4 is always bilevel and JPEG takes no palette, so counting colours would not change the
  // outcome for them. A fixed depth limit without the automatic choice needs no count either, and
  // colours then stays empty.
  const bool coloursDecide = depth_.compression != kTiffGroup4 && depth_.compression != kTiffJpeg &&
                             (depth_.automatic || depth_.limit == 0);
  if (coloursDecide && !large && TopRowsOverflowAPalette(page, width, height)) {
    colours.overflow = true;
  } else if (coloursDecide) {
    drawn = std::make_unique<CColorRasterImageDC>();
    const int rows = large ? std::min(kThumbnailRows, pixelHeight) : pixelHeight;
    // Scales the resolution so that the thumbnail has about 400 rows. A sheet of 36 by 48 inches
    // at 300 dpi is 14,400 rows high: 300 x 400 / 14,400 rounds to 8 dpi, which draws 288 by 384
    // pixels. The lower bound of 1 keeps very tall sheets from rounding to zero.
    const int thumbnailResolution = std::max(1, static_cast<int>(std::lround(static_cast<double>(r) * rows / pixelHeight)));
    // Drawn without smoothing, because blended edges would add colours that the sheet's content
    // does not have.
    if (!DrawSheetRows(page, width, height, large ? thumbnailResolution : r, 0, INT_MAX, *drawn, true)) return false;
    CollectRasterColours(*drawn, colours);
    // A thumbnail cannot be written as the sheet, so it is released; a full-size drawing is kept
    // for WriteWholeSheet to reuse.
    if (large) drawn.reset();
  }
  PageRaster raster;
  const bool captured = CapturePageRaster(*document->GetPage(page), IsPageQuarterTurned(page), raster);
  int depth = ChooseBitsPerPixel(depth_, colours);
  const ColourModes modes{vectorColour_.mode, rasterColour_.mode, markupColour_.mode};
  const int type = DecideColourType(depth, depth_.compression, modes, PageHasMarkups(page));
  if (type == kTiffGrey) depth = 8;
  renderer_->SetCompression(depth_.compression);
  // Tried after the depth is known, because a colour raster qualifies only at 24 bits or more.
  if (captured && CanWriteFromRaster(page, raster, depth)) return WriteCapturedRaster(raster, type, depth);
  if (depth_.compression != kTiffGroup4) CheckPageMemory(page, width, height);
  // A large sheet that turns out bilevel is not banded: it goes to WriteWholeSheet, which draws it
  // afresh at full resolution because no drawing was kept.
  if (large && type != kTiffBilevel) return WriteBandedSheet(page, width, height, depth, type);
  return WriteWholeSheet(page, width, height, depth, type, drawn.get());
}

// The top rows are drawn with the whole sheet's geometry on a shorter raster, so their pixels are
// the sheet's own, and their colours colours of the sheet. Elements lying wholly farther below
// them than any drawing reaches past its bounds are skipped.
bool CTIFFExporter::TopRowsOverflowAPalette(int page, float width, float height) {
  // One sixteenth of the sheet, at least one row. An 11 inch sheet at 300 dpi has 3300 rows, so
  // 206 are drawn and the culling limit is 270.
  const int rows = std::max(1, static_cast<int>(OutputResolution() * height) / kTopRowsShare);
  CColorRasterImageDC top;
  renderer_->SetCullingRowLimit(rows + kTopRowsCullingMargin);
  const bool drawn = DrawSheetRows(page, width, height, OutputResolution(), 0, rows, top, true);
  // Zero lifts the limit again; left in place, it would cut elements out of the following full
  // drawings.
  renderer_->SetCullingRowLimit(0);
  // The notes come from a drawing of the whole sheet.
  ForgetEarlierSheetNotes();
  SheetColours colours;
  if (drawn) CollectRasterColours(top, colours);
  return colours.overflow;
}

// Each condition in the first test is something that would make the output differ from the bare
// raster. Past it, a one-bit raster suits any compression but JPEG, while a colour raster needs
// full depth and unaltered raster colours.
bool CTIFFExporter::CanWriteFromRaster(int page, const PageRaster& raster, int depth) {
  const ZODBannerSet* banners = controller_->GetBannerSet();
  const bool rotated = (options_ & kExportKeepRotation) != 0 && std::fabs(controller_->GetPageRotation(page)) > 1e-6;
  const bool fixedSize = fixedWidth_ > 0.0f && fixedHeight_ > 0.0f;
  if (PageHasMarkups(page) || (banners != nullptr && !banners->IsEmpty() && (options_ & kExportContentOnly) == 0) ||
      rotated || fixedSize || resolution_ != raster.resolution || pairing_ || layout_ != LT_FIT)
    return false;
  if (raster.oneBit) return depth_.compression != kTiffJpeg;
  return depth >= 24 && rasterColour_.mode == kFullColour;
}

bool CTIFFExporter::WriteCapturedRaster(const PageRaster& raster, int type, int depth) {
  CRasterImage& image = *raster.image;
  // A colour raster on a bilevel sheet is thresholded into a new image; the captured one is left
  // as it is.
  if (type == kTiffBilevel && !raster.oneBit) {
    std::unique_ptr<CMonochromeRasterImage> bits = OneBit(image, raster.resolution);
    return bits != nullptr && renderer_->WriteTiffPage(*bits, false, 0);
  }
  return WriteRasterImage(raster, type == kTiffGrey, type == kTiffPalette ? depth : 0);
}

bool CTIFFExporter::WriteRasterImage(const PageRaster& raster, bool grey, int indexBits) {
  const int own = raster.image->GetDpi();
  // The image's own resolution is replaced only for the write and put back whether or not the
  // write succeeded.
  raster.image->SetDpi(raster.resolution);
  const bool written = renderer_->WriteTiffPage(*raster.image, grey, indexBits);
  raster.image->SetDpi(own);
  return written;
}

bool CTIFFExporter::WriteRasterPage(int page) {
  ZODRedlineableDocument* document = controller_->GetDocument();
  PageRaster raster;
  if (document == nullptr || !document->LoadPage(page) ||
      !CapturePageRaster(*document->GetPage(page), IsPageQuarterTurned(page), raster))
    return false;
  // Compression follows the raster here, not the one chosen for the export.
  renderer_->SetCompression(raster.oneBit ? kTiffGroup4 : kTiffLzw);
  return WriteRasterImage(raster, false, raster.oneBit ? 0 : 8);
}

bool CTIFFExporter::DrawSheetRows(int page, float width, float height, int resolution, int top, int rowLimit,
                                  CColorRasterImageDC& raster, bool noSmoothing) {
  const int pixelWidth = static_cast<int>(resolution * width), pixelHeight = static_cast<int>(resolution * height);
  // Clips to the rows left below top, so INT_MAX means the rest of the sheet and the last band may
  // be shorter. A top at or past the sheet's end gives false.
  const int rows = std::min(pixelHeight - top, rowLimit);
  if (rows <= 0 || !raster.Create(pixelWidth, rows)) return false;
  // A sheet is drawn more than once (for its colours, a thumbnail, each band): every drawing
  // numbers its changemarks alike, from the sheet's first number.
  if (CRedlineableDisplayListApp* app = GetApp()) app->SetChangemarkNumber(sheetFirstNumber_);
  raster.Fill(0xFFFFFF);
  raster.SetDpi(resolution);
  // These members carry the drawing's state to DrawPageOnSheet and SheetToDevice, whose arguments
  // have no room for it. All must be set before DrawSheetPage is called.
  target_ = &raster;
  drawResolution_ = resolution;
  sheetTop_ = top;
  sheetPixelHeight_ = pixelHeight;
  noSmoothing_ = noSmoothing;
  renderer_->SetResolution(resolution);
  ApplyColourModes(*renderer_);
  renderer_->BeginPage(width, height, page);
  // The cell spans the whole sheet even when the raster is one band, so layout is identical for
  // every band and only the vertical offset differs.
  const DLRect cell = DLRect::FromBounds(0.0f, 0.0f, static_cast<float>(pixelWidth), static_cast<float>(pixelHeight));
  DrawSheetPage(page, DLString(), cell, width, height);
  renderer_->EndPage();
  // Cleared so that no pointer to the caller's raster remains; DrawPageOnSheet does nothing while
  // it is null.
  target_ = nullptr;
  return true;
}

void CTIFFExporter::DrawPageOnSheet(int page, const DLString&, const DLRect& cell, float width, float height) {
  if (target_ == nullptr) return;
  DLRect placement, pageRect;
  GetPlacementCell(page, cell, placement);
  if (!LayoutPage(page, placement, pageRect, drawResolution_, width, height)) return;
  const ZODBannerSet* banners = controller_->GetBannerSet();
  const bool drawBanners = banners != nullptr && (options_ & kExportContentOnly) == 0;
  // Moves the page up by the band's first row. For a sheet of 3300 rows and a band from row 1000,
  // the rectangle runs from -1000 to 2300, which puts sheet row 1000 at raster row 0.
  const RECT device{0, -sheetTop_, static_cast<int32_t>(cell.maxX), static_cast<int32_t>(cell.maxY) - sheetTop_};
  renderer_->DrawPageIntoRaster(*controller_, *controller_->GetDocument(), drawBanners ? banners : nullptr, device,
                                page, drawResolution_, noSmoothing_, pageView_, *target_);
}

bool CTIFFExporter::WriteWholeSheet(int page, float width, float height, int depth, int type,
                                    CColorRasterImageDC* drawn) {
  const int r = OutputResolution();
  // Bilevel and small palettes keep their hard edges; other sheets are drawn smooth.
  const bool noSmoothing = type == kTiffBilevel || (type == kTiffPalette && depth < 8);
  std::unique_ptr<CColorRasterImageDC> sheet;
  // The drawing made for counting colours has hard edges, so it is reused only when this sheet
  // wants them too. On a redraw its notes are dropped first, or they would appear twice; on reuse
  // they are the sheet's notes and stay.
  if (drawn == nullptr || !noSmoothing) {
    sheet = std::make_unique<CColorRasterImageDC>();
    ForgetEarlierSheetNotes();
    if (!DrawSheetRows(page, width, height, r, 0, INT_MAX, *sheet, noSmoothing)) return false;
    drawn = sheet.get();
  }
  if (type != kTiffBilevel) {
    // What writing the sheet takes must be there before it is written.
    std::unique_ptr<uint8_t[]> test(new (std::nothrow) uint8_t[static_cast<size_t>(drawn->GetImageSize())]);
    if (test == nullptr) return false;
  }
  switch (type) {
    case kTiffBilevel: {
      std::unique_ptr<CMonochromeRasterImage> bits = OneBit(*drawn, r);
      return bits != nullptr && renderer_->WriteTiffPage(*bits, false, 0);
    }
    case kTiffGrey:
      // Converts the raster in place, which is fine as nothing reads its colours after this.
      drawn->ConvertToGray();
      return renderer_->WriteTiffPage(*drawn, true, 0);
    case kTiffPalette:
      return renderer_->WriteTiffPage(*drawn, false, depth);
    default:
      return renderer_->WriteTiffPage(*drawn, false, 0);
  }
}

// Draws and writes the sheet strip by strip through a single band raster. A grey or palette sheet
// settles its colour table before the first strip, because all strips of the page share it.
bool CTIFFExporter::WriteBandedSheet(int page, float width, float height, int depth, int type) {
  const int r = OutputResolution();
  const int pixelWidth = static_cast<int>(r * width), pixelHeight = static_cast<int>(r * height);
  const int rows = BandRows(pixelWidth, depth_.compression);
  // Rounds up so that a partial band is counted. With 1000 rows per band, 14,400 rows give 15
  // bands, the last holding 400.
  const int bands = (pixelHeight + rows - 1) / rows;
  CMultiPageTIFFContainer& file = renderer_->GetFile();
  renderer_->StartBandedPage(rows, false, pixelWidth, pixelHeight, r);
  if (type == kTiffGrey) {
    std::map<uint32_t, int> ramp;
    // Maps each grey to the index of the same value, for example 0x808080 to 128, so converted
    // bands need no colour matching.
    for (uint32_t i = 0; i < 256; ++i) ramp.emplace(i << 16 | i << 8 | i, static_cast<int>(i));
    file.SetPaletteFromMap(ramp, true);
    file.WritePaletteTags();
  } else if (type == kTiffPalette) {
    CColorRasterImageDC thumbnail;
    const int thumbnailRows = std::min(kThumbnailRows, pixelHeight);
    const int thumbnailResolution = std::max(1, static_cast<int>(std::lround(static_cast<double>(r) * thumbnailRows / pixelHeight)));
    if (!DrawSheetRows(page, width, height, thumbnailResolution, 0, INT_MAX, thumbnail, true)) return false;
    // The palette comes from a small drawing of the entire sheet, since the first band alone would
    // not show the colours further down.
    file.BuildKeptPaletteFromImage(&thumbnail, depth);
    file.WritePaletteTags();
  }
  CRedlineableDisplayListApp* app = GetApp();
  CDLUICallback* callback = app != nullptr ? app->GetUICallback() : nullptr;
  bool written = true;
  CColorRasterImageDC band;
  for (int i = 0; i < bands && written; ++i) {
    const int top = i * rows;
    const int bandRows = std::min(rows, pixelHeight - top);
    // Every band shows the changemark numbers that fall in it; the notes are collected once,
    // from the first band.
    if (i == 0) ForgetEarlierSheetNotes();
    if (i == 1) renderer_->SetNoteReports(nullptr);
    if (callback != nullptr) callback->ReportBandProgress(page, static_cast<int>(pages_.size()), i, bands);
    if (!DrawSheetRows(page, width, height, r, top, rows, band, false)) return false;
    if (type == kTiffGrey) band.ConvertToGray();
    // A strip that fails ends the loop through the written flag, so the page is still finished
    // below.
    written = file.WriteStrip(&band, bandRows, i);
  }
  // Undoes the detachment made at the second band, so that the next sheet's notes are collected
  // again.
  if ((options_ & kExportChangemarkReport) != 0) renderer_->SetNoteReports(&notes_);
  // FinishBandedPage is called first so that it runs even after a failed strip.
  return renderer_->FinishBandedPage() && written;
}

}  // namespace OXU
