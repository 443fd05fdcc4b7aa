/*
 * Writes document pages into a PDF, either in one call through ExportDocument or step by step
 * through BeginExport, WritePage and EndExport. Both ways open a session that holds the PDF engine
 * and renderer, write each page through WritePageContent, and close through Finish, which adds
 * reports and bookmarks before the file is completed. The failed_ flag and the session pointer
 * link the steps: once a page fails, later pages are refused and Finish drops the session without
 * completing the file. Pages with blockouts, and transparent ones in some archive formats, are
 * drawn as one picture.
 */
#include "export/CPDFExporter.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "displaylist/document/ZODPage.h"
#include "displaylist/document/ZODRedlineableDocument.h"
#include "displaylist/elements/CDLUICallback.h"
#include "displaylist/elements/ZODDisplayList.h"
#include "export/CTiffExportRenderer.h"
#include "export/IExportController.h"
#include "export/PageOutputProbe.h"
#include "export/PdfExportEngineScope.h"
#include "export/ZODPdfExportRenderer.h"
#include "foundation/SecretWipe.h"
#include "foundation/Settings.h"
#include "foundation/WarningList.h"
#include "markup/model/CRedlineableDisplayListApp.h"
#include "markup/model/IRedlineableDocument.h"
#include "pdfengine/gco/rt_except.h"
#include "raster/RasterImageDC.h"
#include "render/ChangemarkPrintReport.h"
#include "render/ZODBannerSet.h"

namespace OXU {
namespace {

// 200 inches is 14400 points at 72 to the inch, the same bound that GetOutputPageRect applies.
constexpr float kMaximumPageInches = 200.0f;
constexpr int kFlattenResolution = 300;
// A flattened page's picture stays below this many pixels; larger pages get a lower resolution.
constexpr double kMaxFlattenPixels = 64.0e6;
constexpr uint32_t kArchiveFormats = kPdfA1b | kPdfA1a | kPdfA2b;
constexpr int kPrintOptions = 3;
constexpr int kKeyOpaqueBannerText = 11;

void Warn(int code, const DLString& text) { GetWarningList().AddWarning(code, text); }

void WarnNotWritten(const DLString& path) {
  DLString message;
  message.Format(u"Could not write to file: %s", path.GetData());
  Warn(CPDFExporter::kWarningNotWritten, message);
}

// Runs a step of the export: an engine error, an engine assertion or any other exception makes
// it a failure whose name goes to the warning list.
template <class Step>
bool Guarded(Step&& step) {
  try {
    return step();
  } catch (const pdfengine::EngineException& error) {
    // Exceptions stop here and become a false result, so the callers can go on to release the
    // session and end the output.
    Warn(CPDFExporter::kWarningNotWritten, DLString(error.Name() != nullptr ? error.Name() : "Failure"));
  } catch (const std::exception& error) {
    Warn(CPDFExporter::kWarningNotWritten, DLString(error.what()));
  }
  return false;
}

}  // namespace

// What lives from the start to the end of one export: the engine, then the renderer on it.
struct CPDFExporter::Session {
  // Members are destroyed in reverse order, so the renderer goes while the engine it works on
  // still exists; swapping these two would break that.
  PdfExportEngineScope engine;
  ZODPdfExportRenderer renderer;
  // The report pages have a view state of their own, apart from the pageView_ used for document
  // pages.
  ZODViewState reportView;
};

CPDFExporter::CPDFExporter(IExportController* controller, uint32_t options) : ZODStitchExporter(controller, options) {
  exporterKind_ = kExporterPdf;
  maximumPageSize_ = kMaximumPageInches;
}

CPDFExporter::~CPDFExporter() {
  // The renderer was given the passwords and a pointer to notes_, so it goes before either of them
  // is wiped or destroyed.
  session_.reset();
  WipeSecret(ownerPassword_);
  WipeSecret(userPassword_);
}

RECT CPDFExporter::GetOutputPageRect(float widthInches, float heightInches) {
  // Halving or doubling both sides keeps their ratio. A sheet of 300 by 100 inches is 21600 by
  // 7200 points and becomes 10800 by 3600; one of 0.25 by 0.5 inches is 18 by 36 points and
  // becomes 36 by 72.
  double w = widthInches * 72.0, h = heightInches * 72.0;
  while (w > 14400.0 || h > 14400.0) w /= 2, h /= 2;
  while (w < 36.0 || h < 36.0) w *= 2, h *= 2;
  return RECT{0, 0, static_cast<int32_t>(std::floor(w + 0.5)), static_cast<int32_t>(std::floor(h + 0.5))};
}

DLRect CPDFExporter::SheetToDevice(const DLRect& rect) const {
  // Turns the y axis over, so the two y bounds change places and the lower one stays the minimum.
  // On a sheet 792 high, y from 100 to 200 becomes 592 to 692. The rectangle must be in the unit
  // sheetHeight_ has at the time, points or pixels.
  return DLRect::FromBounds(rect.minX, sheetHeight_ - rect.maxY, rect.maxX, sheetHeight_ - rect.minY);
}

bool CPDFExporter::Open(const DLString& path, int pageCount) {
  CRedlineableDisplayListApp* app = GetApp();
  // Archive PDF standards do not allow encryption, so the conflict is reported before a session
  // exists or the output is opened.
  if ((pdfOptions_ & kArchiveFormats) != 0 && userPassword_.GetLength() > 0) {
    Warn(kWarningOptionConflict, DLString(u"Archive PDF formats cannot be password protected."));
    return false;
  }
  // Permission flags alone are enough to ask for encryption, even with both passwords empty.
  const bool encrypted = ownerPassword_.GetLength() > 0 || userPassword_.GetLength() > 0 || permissionFlags_ != 0;
  session_ = std::make_unique<Session>();
  ZODPdfExportRenderer& renderer = session_->renderer;
  PdfExportOptions options;
  options.markupsAsAnnotations = (pdfOptions_ & kPdfMarkupsAsAnnotations) != 0;
  options.pdfA1b = (pdfOptions_ & kPdfA1b) != 0;
  options.pdfE1 = (pdfOptions_ & kPdfE1) != 0;
  options.fastWebView = (pdfOptions_ & kPdfFastWebView) != 0;
  options.pdfA1a = (pdfOptions_ & kPdfA1a) != 0;
  options.pdfA2b = (pdfOptions_ & kPdfA2b) != 0;
  options.removeHiddenText = removeHiddenText_;
  renderer.SetOptions(options);
  renderer.SetLayeringMode(options.pdfA1b ? ZODPdfExportRenderer::kNoLayers : layeringMode_);
  // The page size counts as fixed when both measures are set; one alone does not do.
  renderer.SetFixedPageSize(fixedWidth_ > 0.0f && fixedHeight_ > 0.0f);
  ApplyColourModes(renderer);
  // The renderer gets the address of notes_, not a copy, so the list must stay in place while the
  // session lives.
  if ((options_ & kExportChangemarkReport) != 0) renderer.SetNoteReports(&notes_);
  if (app != nullptr) app->ResetChangemarkNumber();
  if (!renderer.OpenDocument(path, pageCount)) {
    WarnNotWritten(path);
    // With the session gone, WritePage refuses pages and Finish returns the result it was given.
    session_.reset();
    return false;
  }
  if (encrypted) renderer.SetSecurity(ownerPassword_, userPassword_, permissionFlags_, strength_);
  outputCounter_ = 0;
  return true;
}

int CPDFExporter::ExportDocument(const DLString& path) {
  outputPath_ = path;
  controller_->ClearSelection();
  controller_->BeginOutput();
  // From here on each return passes EndOutput, which pairs with the BeginOutput above.
  if (!ValidateExport(path)) {
    // Nothing was written: that is a failure, not a success.
    if (!IsOutputRefused())
      Warn(kWarningNotWritten, DLString(u"The document's rights do not allow it to be exported."));
    controller_->EndOutput();
    return kExportFailed;
  }
  failed_ = Guarded([&] { return Open(path, static_cast<int>(pages_.size())); }) ? 0 : 1;
  int result = failed_ != 0 ? kExportFailed : kExportDone;
  // Stops at the first page that does not return kExportDone; that result, a cancellation
  // included, goes on to Finish.
  for (size_t i = 0; i < pages_.size() && result == kExportDone; ++i) result = WritePage(path, pages_[i]);
  result = Finish(result);
  controller_->EndOutput();
  return result;
}

void CPDFExporter::BeginExport(int pageCount) {
  PrepareDocument(outputPath_);
  // Counts as failed until Open succeeds, so after the early return below WritePage refuses its
  // pages and EndExport reports failure.
  failed_ = 1;
  controller_->ClearSelection();
  controller_->BeginOutput();
  if (!ValidateExport(outputPath_)) {
    if (!IsOutputRefused())
      Warn(kWarningNotWritten, DLString(u"The document's rights do not allow it to be exported."));
    return;
  }
  failed_ = Guarded([&] { return Open(outputPath_, pageCount); }) ? 0 : 1;
}

int CPDFExporter::WritePage(const DLString&, int page) {
  if (failed_ != 0 || session_ == nullptr) return kExportFailed;
  ZODRedlineableDocument* document = controller_->GetDocument();
  CRedlineableDisplayListApp* app = GetApp();
  CDLUICallback* callback = app != nullptr ? app->GetUICallback() : nullptr;
  // A page read for its writing is let go once written, so that a long document is put out
  // holding one page at a time.
  const bool wasLoaded = document->IsPageLoaded(page);
  if (callback != nullptr) {
    // Loaded ahead of the callback, so the page is in memory when the callback is told of it.
    document->LoadPage(page);
    if (!callback->BeginOutputPage(outputCounter_, static_cast<int>(pages_.size()), page, controller_->GetPageCount(),
                                   exporterKind_)) {
      // A cancelled page marks the whole export as failed, so EndExport leaves no file behind.
      failed_ = 1;
      return kExportCancelled;
    }
  }
  const bool written = Guarded([&] { return WritePageContent(outputCounter_, page); });
  // Pages that were loaded before the call, or that the document wants kept, stay; wasLoaded has
  // to be read before LoadPage for this to work.
  if (!wasLoaded && !document->IsPageKeptLoaded(page)) document->UnloadPage(page);
  // Counts positions in the output, not page numbers: exporting pages 4 and 9 gives them the
  // indexes 0 and 1.
  ++outputCounter_;
  if (!written) failed_ = 1;
  return written ? kExportDone : kExportFailed;
}

int CPDFExporter::EndExport(int) {
  // Runs even when BeginExport failed, because EndOutput and RestoreDocument must still undo what
  // BeginOutput and PrepareDocument did.
  const int result = Finish(session_ == nullptr || failed_ != 0 ? kExportFailed : kExportDone);
  controller_->EndOutput();
  RestoreDocument(outputPath_);
  return result;
}

int CPDFExporter::Finish(int result) {
  // Nothing was opened, so there is nothing to complete and the caller's result stands.
  if (session_ == nullptr) return result;
  ZODPdfExportRenderer& renderer = session_->renderer;
  const auto finish = [&] {
    // The report pages are drawn on pages of their own, in y-down points.
    renderer.Begin(nullptr, nullptr, nullptr, nullptr, &session_->reportView, nullptr,
                   controller_->GetDocument()->GetFontManager(), GetApp());
    renderer.SetOutputColorMode(CTiffExportRenderer::kReportPage);
    // The reports are drawn before FinishDocument, while pages can still be added: the reason
    // report first, the changemark report last.
    if ((options_ & kExportReasonReport) != 0) DrawReportPages(renderer, renderer, 1, 72.0f);
    if (extraPagesTextFile_.GetLength() > 0) WriteReasonReportText();
    if ((options_ & kExportChangemarkReport) != 0) DrawReportPages(renderer, renderer, 0, 72.0f);
    ZODRedlineableDocument* document = controller_->GetDocument();
    const auto* bookmarks =
        (options_ & kExportBookmarks) != 0 ? &document->GetBookMarkTree().GetTopLevel() : nullptr;
    if (renderer.FinishDocument(pages_, bookmarks)) return true;
    WarnNotWritten(outputPath_);
    return false;
  };
  // A failed or cancelled export skips the closing steps altogether, and a failure within them
  // turns success into failure.
  if (result == kExportDone && !Guarded(finish)) result = kExportFailed;
  notes_.clear();
  session_.reset();  // a writer not finished writes nothing: no partial file is left
  CRedlineableDisplayListApp* app = GetApp();
  // The user interface hears of the end just for an export that succeeded, after the session has
  // been released.
  if (result == kExportDone && app != nullptr && app->GetUICallback() != nullptr)
    app->GetUICallback()->EndOutput(static_cast<int>(pages_.size()), controller_->GetPageCount(), exporterKind_);
  return result;
}

bool CPDFExporter::WritePageContent(int outputIndex, int page) {
  ZODRedlineableDocument* document = controller_->GetDocument();
  if (document == nullptr || !document->LoadPage(page)) return false;
  ZODPdfExportRenderer& renderer = session_->renderer;
  renderer.SetOutputIndex(outputIndex);
  if ((pdfOptions_ & kArchiveFormats) != 0) renderer.SetLayeringMode(ZODPdfExportRenderer::kArchiveLayers);
  float width = 0.0f, height = 0.0f;
  GetPageSizeInches(page, width, height);
  // Refused before BeginPage, so a page without a size does not leave a page open in the renderer.
  if (width <= 0.0f || height <= 0.0f) return false;
  renderer.BeginPage(width, height, page);
  // The cell is the whole sheet in points: 8.5 by 11 inches gives 612 by 792.
  const DLRect cell = DLRect::FromBounds(0.0f, 0.0f, width * 72.0f, height * 72.0f);
  DrawSheetPage(page, DLString(), cell, width, height);
  renderer.EndPage();
  return true;
}

bool CPDFExporter::NeedsPicture(int page) {
  ZODRedlineableDocument* document = controller_->GetDocument();
  // PDF/A-1 forbids transparency while PDF/A-2 permits it, so kPdfA2b is not in this test.
  const bool archive = (pdfOptions_ & (kPdfA1a | kPdfA1b)) != 0;
  PageOutputProbe probe;
  probe.Begin(nullptr, nullptr, nullptr, nullptr, &pageView_, controller_->GetLayerTable(), document->GetFontManager(),
              GetApp());
  if (archive) {
    probe.BeginDraw(nullptr);
    // The document's content is probed for transparency, which matters to archive output alone;
    // other formats are spared this extra pass. Markups are probed in every format, as blockouts
    // are looked for there.
    document->RenderPage(probe, page);
    probe.EndDraw(nullptr);
  }
  probe.BeginDraw(nullptr);
  controller_->DrawMarkups(probe, page);
  probe.EndDraw(nullptr);
  return !probe.GetBlockoutQuads().empty() || (archive && probe.UsesTransparency());
}

bool CPDFExporter::RasterizePage(int page, const DLRect& cell, float width, float height) {
  const double pixels = static_cast<double>(width) * height * kFlattenResolution * kFlattenResolution;
  // Pixels grow with the square of the resolution, hence the square root. A sheet of 36 by 48
  // inches would need 155.5 million pixels at 300 dots per inch; it drops to 192, which gives 6912
  // by 9216, about 63.7 million. A letter page needs 8.4 million and stays at 300.
  const int resolution = pixels <= kMaxFlattenPixels
                             ? kFlattenResolution
                             : std::max(1, static_cast<int>(kFlattenResolution * std::sqrt(kMaxFlattenPixels / pixels)));
  const int pixelWidth = std::max(1, static_cast<int>(width * resolution));
  const int pixelHeight = std::max(1, static_cast<int>(height * resolution));
  CColorRasterImageDC sheet;
  if (!sheet.Create(pixelWidth, pixelHeight)) return false;
  // Areas that nothing draws on stay white in the finished picture.
  sheet.Fill(0xFFFFFF);
  sheet.SetDpi(resolution);
  ZODRedlineableDocument* document = controller_->GetDocument();
  CTiffExportRenderer tiff(document->GetFontManager(), GetApp());
  if (GetApp() != nullptr) tiff.ReadBlockoutOpacity();
  tiff.SetResolution(resolution);
  ApplyColourModes(tiff);
  const float scale = static_cast<float>(resolution) / 72.0f;
  // The cell arrives in points and is needed in pixels: at 300 dots per inch, 612 by 792 becomes
  // 2550 by 3300.
  const DLRect pixelCell = DLRect::FromBounds(cell.minX * scale, cell.minY * scale, cell.maxX * scale, cell.maxY * scale);
  DLRect placement, pageRect;
  // The flip in SheetToDevice must now work in pixels; the caller puts the height in points back
  // afterwards.
  sheetHeight_ = static_cast<float>(pixelHeight);
  GetPlacementCell(page, pixelCell, placement);
  if (!LayoutPage(page, placement, pageRect, resolution, width, height)) return false;
  // The banners go into the picture itself, which is why DrawPageOnSheet leaves them out for such
  // a page.
  const ZODBannerSet* banners = (options_ & kExportContentOnly) == 0 ? controller_->GetBannerSet() : nullptr;
  const RECT device{0, 0, pixelWidth, pixelHeight};
  tiff.DrawPageIntoRaster(*controller_, *document, banners, device, page, resolution, false, pageView_, sheet);
  session_->renderer.DrawRasterOverPage(&sheet);
  return true;
}

void CPDFExporter::DrawPageOnSheet(int page, const DLString& label, const DLRect& cell, float width, float height) {
  ZODRedlineableDocument* document = controller_->GetDocument();
  if (document == nullptr || session_ == nullptr) return;
  ZODPdfExportRenderer& renderer = session_->renderer;
  ZODPage* loaded = document->GetPage(page);
  if (loaded == nullptr) return;

  DLRect placement, pageRect;
  sheetHeight_ = height * 72.0f;
  GetPlacementCell(page, cell, placement);
  if (!LayoutPage(page, placement, pageRect, 72.0, width, height)) return;
  const DLRect extents = loaded->GetExtents();
  const float ownHeight = std::min(extents.GetHeight() * loaded->GetUnitScale(), kMaximumPageInches);
  // Line widths follow the page's scaling: a page 22 inches high by its own measure, written 11
  // inches high, gets 0.5.
  if (ownHeight > 0.0f) renderer.SetLineScale(height / ownHeight);
  ZODLayerVisibilityTable* layers = controller_->GetLayerTable();
  renderer.GetPageRenderer(layers, extents, page, label, nullptr, (pdfOptions_ & kPdfMarkupsAsAnnotations) == 0);

  // A page under a blockout becomes one picture of what the blockouts leave; so does a page
  // with transparency in archive output.
  const bool needsPicture = NeedsPicture(page);
  if (needsPicture) {
    // The picture is laid out in pixels through the same members, so the view is saved here, and
    // both it and sheetHeight_ are restored before the PDF drawing goes on.
    const ZODViewState pdfView = pageView_;
    // Going on without the picture would write the page's ordinary graphics, covered content
    // included. The throw ends in WritePage's Guarded call, which fails the page and with it the
    // file.
    if (!RasterizePage(page, cell, width, height)) throw std::runtime_error("the page picture cannot be made");
    pageView_ = pdfView;
    sheetHeight_ = height * 72.0f;
    // Raised after the picture is on the page; the passes below still run, but with their graphics
    // held back.
    renderer.SetSuppressGraphics(true);
  }

  ZODRendererFontManager* fonts = document->GetFontManager();
  renderer.Begin(nullptr, nullptr, nullptr, nullptr, &pageView_, layers, fonts, GetApp());
  renderer.SetLineWeightsAllowed(controller_->ShowsLineWeights());
  renderer.SetThinLines(controller_->IsThinLinesOnly());
  renderer.UpdateCullingRect();
  renderer.SetOutputColorMode(CTiffExportRenderer::kDocumentContent);
  renderer.BeginDraw(nullptr);
  document->RenderPage(renderer, page);
  renderer.EndDraw(nullptr);

  renderer.SetOutputColorMode(CTiffExportRenderer::kMarkups);
  // Markups get a pass of their own after the content, so they lie over it and can have their own
  // colour mode.
  renderer.BeginDraw(nullptr);
  controller_->DrawMarkups(renderer, page);
  renderer.EndDraw(nullptr);

  if ((options_ & kExportContentOnly) == 0) {
    std::vector<DLHyperLinkEntry> links;
    loaded->GetDisplayList().CollectHyperLinks(links, nullptr);
    // A page with 10000 links or more gets none at all, not the first 9999.
    if (!links.empty() && links.size() < 10000) {
      // A page written as its picture keeps its links over the picture.
      renderer.SetSuppressGraphics(false);
      renderer.AddPageLinks(links, (options_ & kExportAttributeButtons) != 0, (options_ & kExportHyperlinks) != 0,
                            page);
      // Back to the page's own setting, as links were the one exception for a page written as a
      // picture.
      renderer.SetSuppressGraphics(needsPicture);
    }
    // The banners over the whole sheet, unless the page is one picture that shows them.
    const ZODBannerSet* banners = controller_->GetBannerSet();
    if (banners != nullptr && !banners->IsEmpty() && !needsPicture) {
      CRedlineableDisplayListApp* app = GetApp();
      const bool opaque = app != nullptr && app->GetSettings() != nullptr &&
                          app->GetSettings()->GetBool(kPrintOptions, kKeyOpaqueBannerText);
      // The sheet in whole points, rounded to the nearest, to match the 72 units per inch passed
      // to DrawBannerSet.
      const RECT sheet{0, 0, static_cast<int32_t>(std::lround(width * 72.0f)),
                       static_cast<int32_t>(std::lround(height * 72.0f))};
      renderer.SetOutputColorMode(CTiffExportRenderer::kBanners);
      renderer.BeginDraw(nullptr);
      renderer.DrawBannerSet(banners, &sheet, 72.0f, opaque);
      renderer.EndDraw(nullptr);
    }
  }
  // Pairs with GetPageRenderer above, once content, markups, links and banners are done.
  renderer.ReleasePageRenderer();
}

}  // namespace OXU
