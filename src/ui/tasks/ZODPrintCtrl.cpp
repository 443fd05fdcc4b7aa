/*
 * Prepares and runs print jobs for a host that supplies the document, the view and the
 * application. Printer data and stored options feed a page layout, and both the preview and the
 * printed pages take scale, rotation and offsets from it. The print members that take pages load
 * the settings, swap in a temporary page list and run the job under a status dialog. A job loops
 * over copies and pages, recomputes the layout for each page and serves window messages in
 * between, so a cancel can take effect. Completion is reported to the host once the run is over.
 */
#include "ui/tasks/ZODPrintCtrl.h"

#include <algorithm>

#include "displaylist/document/ZODDocument.h"
#include "foundation/Settings.h"
#include "generator/CDisplayListApp.h"
#include "generator/ZODPrinterWrapper.h"
#include "render/ZODIsoBanners.h"
#include "ui/shell/PageRanges.h"
#include "ui/tasks/CPrintStatusDlg.h"
#include "view/DisplayOptionKeys.h"
#include "view/ZODPrintJob.h"
#include "view/ZODPrintPreview.h"
#include "view/ZODView.h"

namespace OXU {
namespace {

// Page numbers are zero-based inside this class: a document of 3 pages has pages 0 to 2.
bool IsPageOf(const ZODDocument& document, int page) { return page >= 0 && page < document.GetPageCount(); }

// Lets the status dialog (and its Cancel button) be served between pages.
void PumpMessages() {
  MSG message{};
  while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&message);
}

}  // namespace

// The range and page list of an automation member's print, put back when it ends.
class ZODPrintCtrl::RangeScope {
 public:
  // The old range and list are saved by the initialisers, before the body overwrites them. The
  // settings are held by reference and must outlive the scope.
  RangeScope(PrintJobSettings& settings, PrintRange range, std::vector<int> pages)
      : settings_(settings), range_(settings.range), pages_(settings.pages) {
    settings_.range = range;
    settings_.pages = std::move(pages);
  }
  ~RangeScope() {
    settings_.range = range_;
    settings_.pages = std::move(pages_);
  }
  // A copy would put the old values back a second time, after the first had already moved the list
  // away, so copying is disabled.
  RangeScope(const RangeScope&) = delete;
  RangeScope& operator=(const RangeScope&) = delete;

 private:
  PrintJobSettings& settings_;
  PrintRange range_;
  std::vector<int> pages_;
};

ZODPrintCtrl::ZODPrintCtrl(IPrintHost* host) : host_(host) {
  // This name is the baseline EnsureDefaultPrinter compares with to notice that the system's
  // default printer has changed.
  defaultPrinterName_ = ReadDefaultPrinterName();
  LoadPrintSettings();
}

void ZODPrintCtrl::LoadPrintSettings() {
  // The printer comes first because reading the options needs to know whether it is monochrome.
  // The layout comes after both, as it depends on paper and options.
  RefreshPrinterInfo();
  ReadPrintOptions();
  UpdateLayout();
  if (host_ != nullptr) jobName_ = host_->GetDocumentTitle();
}

void ZODPrintCtrl::RefreshPrinterInfo() {
  CDisplayListApp* app = host_ != nullptr ? host_->GetApp() : nullptr;
  // The fields are reset before the application is looked for, so without one the name stays empty
  // and HasPrinter reports that there is no printer.
  printerName_ = DLString();
  paper_ = PrintPaper();
  printerMonochrome_ = false;
  if (app == nullptr) return;
  ZODPrinterWrapper& printer = app->GetPrinterWrapper();
  char16_t name[kPrinterNameCharacters + 1] = {};
  printer.GetPrinterInfo(name, nullptr, &paper_.paperWidth, &paper_.paperHeight, &paper_.printableWidth,
                         &paper_.printableHeight, &printerMonochrome_);
  // The buffer has one character more than the name limit, and its last one is set to zero, so the
  // string ends even if a name fills the buffer.
  name[kPrinterNameCharacters] = u'\0';
  printerName_ = DLString(name);
  settings_.optimizeForPdf = printer.IsCompatibilityPrinter();
  // Original colours cannot be printed on a monochrome printer, so that mode becomes grayscale.
  // The other modes are kept.
  if (printerMonochrome_ && settings_.colourMode == PrintColourMode::kOriginal)
    settings_.colourMode = PrintColourMode::kGrayscale;
  UpdateLayout();
}

void ZODPrintCtrl::ReadPrintOptions() {
  CDisplayListApp* app = host_ != nullptr ? host_->GetApp() : nullptr;
  if (app == nullptr || app->GetSettings() == nullptr) return;
  // Emptied before the read, so the list does not mix in entries from an earlier one. Without a
  // settings store both the options and this list keep their contents.
  refused_.clear();
  settings_.Read(*app->GetSettings(), !printerMonochrome_, &refused_);
}

void ZODPrintCtrl::SavePrintOptions() {
  CDisplayListApp* app = host_ != nullptr ? host_->GetApp() : nullptr;
  if (app != nullptr && app->GetSettings() != nullptr) settings_.Save(*app->GetSettings());
}

// Expects exactly four corners, or null to keep the present ones. The layout is not recomputed
// here, and once the mode is off the next UpdateLayout replaces the corners with those of the
// visible area.
void ZODPrintCtrl::SetPrintRegion(bool on, const DLPoint* corners) {
  regionMode_ = on;
  if (corners != nullptr) std::copy_n(corners, 4, region_.corners);
}

void ZODPrintCtrl::UpdateLayout() {
  ZODDocument* document = host_ != nullptr ? host_->GetDocument() : nullptr;
  ZODView* view = host_ != nullptr ? host_->GetView() : nullptr;
  // Without a document or a view there is nothing to lay out, and the previous layout stays in
  // place.
  if (document == nullptr || view == nullptr) return;
  hasChangemarks_ = host_->HasChangemarks();
  hasRedactions_ = host_->HasPendingRedactions();
  region_.rotation = host_->GetViewRotation();
  // A region set by the caller must survive a refresh. Otherwise the corners follow what the view
  // shows now.
  if (!regionMode_) host_->GetVisibleCorners(region_.corners);
  // The area the print banners leave of the printable area, at their own size: the banners the
  // view merges from the document's and the application's, as the pages print them.
  const ZODIsoBanners* banners = view->GetScreenBanners();
  if (banners == nullptr) banners = &host_->GetApp()->GetIsoBanners();
  DLRect inside;
  banners->printSet.GetMargins(paper_.printableWidth, paper_.printableHeight, inside, 1.0f);
  paper_.bannerWidth = inside.GetWidth();
  paper_.bannerHeight = inside.GetHeight();
  ComputePageLayout(host_->GetCurrentPage());
}

// Runs for the current page when the settings change and again for each printed page, since pages
// can differ in size. If the page is out of range or its data cannot be had, the geometry and
// layout keep their previous values.
void ZODPrintCtrl::ComputePageLayout(int page) {
  ZODDocument* document = host_ != nullptr ? host_->GetDocument() : nullptr;
  if (document == nullptr || host_->GetView() == nullptr || !IsPageOf(*document, page)) return;
  // The page is loaded before its size and scale are asked for.
  document->LoadPage(page);
  PrintPageGeometry geometry;
  if (!document->GetPageInfo(page, geometry.baseScale, geometry.width, geometry.height, geometry.centreX,
                             geometry.centreY))
    return;
  geometry_ = geometry;
  // The list of raster-band printers follows the option.
  if (CDisplayListApp* app = host_->GetApp()) {
    if (settings_.optimizeForPdf) app->GetPrinterWrapper().AddCompatibilityPrinter();
    else app->GetPrinterWrapper().RemoveCompatibilityPrinter();
  }
  // The region is passed only when one applies; null means the whole page is laid out.
  layout_ = LayOutPage(settings_, paper_, geometry, IsRegionPath() ? &region_ : nullptr, host_->GetCalibratedFactor(page));
  settings_.ApplyColourMode();
}

// Printing the current view takes the same path as printing a chosen region: the visible corners
// then act as the region.
bool ZODPrintCtrl::IsRegionPath() const { return regionMode_ || settings_.range == PrintRange::kCurrentView; }

int ZODPrintCtrl::GetPageCount() {
  ZODDocument* document = host_ != nullptr ? host_->GetDocument() : nullptr;
  return document != nullptr ? document->GetPageCount() : 0;
}

int ZODPrintCtrl::GetCurrentPage() { return host_ != nullptr ? host_->GetCurrentPage() : 0; }

// The size before print scaling. The base scale turns document units into inches: a width of 1700
// at 0.005 is 8.5 inches, or 215.9 when millimetres are chosen.
void ZODPrintCtrl::GetActualSize(double& width, double& height) const {
  float w = geometry_.width;
  float h = geometry_.height;
  if (IsRegionPath()) region_.Extent(w, h);
  width = w;
  height = h;
  // Non-paperspace units are the document's own: neither scaled to inches nor converted.
  if (settings_.nonPaperspaceUnits) return;
  const double toUnit = geometry_.baseScale * (settings_.unitMillimetres ? 25.4 : 1.0);
  width *= toUnit;
  height *= toUnit;
}

// The size on paper, so it uses the scale of the layout instead of the page's base scale. A width
// of 500 at a layout scale of 0.01 is 5 inches, or 127 millimetres.
void ZODPrintCtrl::GetScaledSize(double& width, double& height) const {
  float w = geometry_.width;
  float h = geometry_.height;
  if (IsRegionPath()) region_.Extent(w, h);
  const double toUnit = layout_.scale * (settings_.unitMillimetres ? 25.4 : 1.0);
  width = w * toUnit;
  height = h * toUnit;
}

void ZODPrintCtrl::GetScaleRatio(double& numerator, double& denominator) {
  // Modes without a ratio of their own report 1 to 1. A calibrated scale replaces the first
  // number, a standard scale the second, and a custom ratio both.
  numerator = denominator = 1.0;
  if (settings_.scaleMode == PrintScaleMode::kCalibrated && host_ != nullptr)
    numerator = host_->GetCalibratedFactor(host_->GetCurrentPage());
  if (settings_.scaleMode == PrintScaleMode::kStandardScale) {
    // Inch and metric scales are kept as separate settings, so the unit decides both which one is
    // read and how it is interpreted.
    denominator = StandardScaleDenominator(settings_.unitMillimetres ? settings_.metricScale : settings_.inchScale,
                                           settings_.unitMillimetres);
  } else if (settings_.scaleMode == PrintScaleMode::kCustomRatio) {
    numerator = settings_.ratioOriginal;
    denominator = settings_.ratioOutput;
  }
}

DLString ZODPrintCtrl::ReadDefaultPrinterName() {
  PRINTDLGW dialog{};
  dialog.lStructSize = sizeof(PRINTDLGW);
  // With this flag PrintDlgW shows no dialog and just returns handles that describe the default
  // printer.
  dialog.Flags = PD_RETURNDEFAULT;
  DLString name;
  if (PrintDlgW(&dialog) && dialog.hDevNames != nullptr) {
    if (const auto* names = static_cast<const DEVNAMES*>(GlobalLock(dialog.hDevNames))) {
      // The offset counts characters from the start of the structure, not bytes, so the pointer is
      // cast before it is added: an offset of 12 lies 24 bytes in.
      name = DLString(reinterpret_cast<const char16_t*>(names) + names->wDeviceOffset);
      GlobalUnlock(dialog.hDevNames);
    }
  }
  // The handles are allocated by PrintDlgW but belong to the caller, so they are freed here. The
  // name was copied out before that.
  if (dialog.hDevMode != nullptr) GlobalFree(dialog.hDevMode);
  if (dialog.hDevNames != nullptr) GlobalFree(dialog.hDevNames);
  return name;
}

// Follows a change of the system's default printer. A printer the user picked is kept unless the
// call is forced. The result is true only when the printer was loaded again, not when nothing
// changed.
bool ZODPrintCtrl::EnsureDefaultPrinter(bool force) {
  if (printerChosenByUser_ && !force) return false;
  const DLString current = ReadDefaultPrinterName();
  const bool changed = !current.EqualsNoCase(defaultPrinterName_);
  // Remembered even when it is the same, so the next call compares with the latest name.
  defaultPrinterName_ = current;
  if (!changed && !force) return false;
  CDisplayListApp* app = host_ != nullptr ? host_->GetApp() : nullptr;
  if (app != nullptr) {
    ZODPrinterWrapper& printer = app->GetPrinterWrapper();
    printer.ResetToDefault();
    printer.EnsurePrinterLoaded();
  }
  RefreshPrinterInfo();
  return true;
}

bool ZODPrintCtrl::ShowPrinterSetup(HWND parent) {
  CDisplayListApp* app = host_ != nullptr ? host_->GetApp() : nullptr;
  if (app == nullptr) return false;
  const DLString before = printerName_;
  ZODPrinterWrapper& printer = app->GetPrinterWrapper();
  printer.EnsurePrinterLoaded();
  // This is the wrapper's own structure, not a copy, so the printer picked in the dialog is what
  // the wrapper holds afterwards.
  PRINTDLGW& dialog = printer.GetDialogData();
  dialog.hwndOwner = parent;
  dialog.Flags = PD_PRINTSETUP;
  PrintDlgW(&dialog);
  RefreshPrinterInfo();
  // The outcome is judged by the name before and after, so cancelling or confirming the same
  // printer does not count as a choice. The flag is not cleared here, so a true result can also
  // come from an earlier pick.
  if (!printerName_.EqualsNoCase(before)) printerChosenByUser_ = true;
  return printerChosenByUser_;
}

double ZODPrintCtrl::GetCalibratedFactor() { return host_ != nullptr ? host_->GetCalibratedFactor(GetCurrentPage()) : 1.0; }

// Tells the host when there is no printer, so callers simply return on false.
bool ZODPrintCtrl::HasPrinter() {
  if (printerName_.GetLength() > 0) return true;
  if (host_ != nullptr) host_->ReportNoPrinter();
  return false;
}

// Everything a job needs before it opens: the host's and the document's leave to print, and a
// page list that names only pages of the document, so that nothing prints half.
bool ZODPrintCtrl::CanPrintPages() {
  if (host_ == nullptr || host_->GetApp() == nullptr || host_->GetView() == nullptr || !host_->MayPrint()) return false;
  ZODDocument* document = host_->GetDocument();
  // The empty list needs its own test, because the check of all pages below would be true for it.
  if (document == nullptr || settings_.pages.empty() || settings_.copies < 1) return false;
  return std::all_of(settings_.pages.begin(), settings_.pages.end(),
                     [&](int page) { return IsPageOf(*document, page); });
}

void ZODPrintCtrl::DrawPreview(const RECT& area, HDC dc) {
  ZODView* view = host_ != nullptr ? host_->GetView() : nullptr;
  if (view == nullptr || host_->GetApp() == nullptr) return;
  ZODPreviewRequest request;
  request.area = area;
  request.paperWidth = paper_.paperWidth;
  request.paperHeight = paper_.paperHeight;
  request.printableWidth = paper_.printableWidth;
  request.printableHeight = paper_.printableHeight;
  float width = geometry_.width;
  float height = geometry_.height;
  if (IsRegionPath()) region_.Extent(width, height);
  request.contentWidth = width;
  request.contentHeight = height;
  request.monochrome = printerMonochrome_ || settings_.forceMonochrome;
  request.allBlack = settings_.allColoursBlack;
  request.outlineHides = settings_.outlineHides;
  request.minimumLineWeight = settings_.minimumLineWeight;
  request.page = host_->GetCurrentPage();
  // Scale, rotation and offsets come from the layout, as they do in PrintJobPage. A setting that
  // affects the page has to be passed in both places, or the preview and the print will differ.
  request.scale = layout_.scale;
  request.rotationDegrees = layout_.rotation;
  request.centreX = layout_.offsetX;
  request.centreY = layout_.offsetY;
  const COLORREF face = GetSysColor(COLOR_BTNFACE);
  request.red = GetRValue(face);
  request.green = GetGValue(face);
  request.blue = GetBValue(face);
  request.notes = hasChangemarks_ && settings_.printChangemarks;
  request.reasons = hasRedactions_ && settings_.printReasons;
  request.clip = layout_.clipToRegion;
  // The corners are copied into the request here, whereas a job page just points at them.
  if (request.clip) std::copy_n(region_.corners, 4, request.clipPoints);
  DrawPrintPreview(host_->GetApp()->GetPrinterWrapper(), view, dc, request);
}

void ZODPrintCtrl::InvalidatePreviewPage() {
  if (ZODView* view = host_ != nullptr ? host_->GetView() : nullptr) view->GetPreviewImage().inputs.reset();
}

void ZODPrintCtrl::PrintWithStatus(bool fromDialog) {
  // Cleared before the dialog opens: if no job gets to run, the count of an earlier one must not
  // make FinishJob report a completion. With a count of zero FinishJob also does not touch the
  // host, which may be null here.
  pagesPrinted_ = 0;
  CPrintStatusDlg dialog(*this, fromDialog, host_ == nullptr || !host_->ShowsStatusDialog());
  dialog.DoModal(host_ != nullptr ? host_->GetDialogParent() : nullptr);
  FinishJob(dialog.CancelRequested());
}

void ZODPrintCtrl::PrintWithProgress(IPrintProgress& progress) {
  pagesPrinted_ = 0;
  RunPrintJob(false, &progress);
  FinishJob(progress.CancelRequested());
}

// Reports one completion for the whole run, with the length of the page list and not the sheets of
// all copies: 3 pages in 2 copies count 6 printed pages but report 3.
void ZODPrintCtrl::FinishJob(bool cancelled) {
  if (pagesPrinted_ > 0 && !cancelled && allSent_)
    host_->OnPrintJobComplete(jobName_, static_cast<int>(settings_.pages.size()));
}

void ZODPrintCtrl::RunPrintJob(bool fromDialog, IPrintProgress* progress) {
  pagesPrinted_ = 0;
  // Stays false until the job may really start, so the early return below cannot pass for a
  // finished print.
  allSent_ = false;
  // The default printer may have changed since the settings were loaded. This comes before the
  // checks because it can refresh the printer's data and the layout.
  EnsureDefaultPrinter(false);
  // Options are stored only for a print started from the dialog, and not for a region print or
  // when they were already saved as defaults.
  if (fromDialog && !regionMode_ && !settings_.defaultsSaved) SavePrintOptions();
  abort_ = false;
  if (progress == nullptr || !CanPrintPages()) return;
  printing_ = true;
  allSent_ = true;
  ZODPrinterWrapper& printer = host_->GetApp()->GetPrinterWrapper();
  for (int copy = 1; copy <= settings_.copies; ++copy) {
    // After a cancel no later copy opens.
    if (progress->CancelRequested() || abort_) {
      allSent_ = false;
      break;
    }
    ZODPrintJob job(printer);
    HDC dc = job.StartJob(jobName_, settings_.pages);
    if (dc == nullptr) {
      // Each copy is a job of its own: a refused one prints nothing, and the next is tried.
      host_->ReportJobRefused(printerName_);
      allSent_ = false;
      continue;
    }
    // PrintJobPage finds the open job through these two members. They are cleared again below,
    // before the local job goes out of scope, so that they never point at a dead one.
    job_ = &job;
    jobDc_ = dc;
    for (int page : settings_.pages) {
      // Tested before each page because messages served during the previous one may have cancelled
      // the job or taken its document away.
      if (progress->CancelRequested() || abort_ || job.LostItsDocument()) break;
      // The count runs on across copies: with 3 pages, the first page of copy 2 is shown as 4.
      progress->ShowPage(pagesPrinted_ + 1, copy);
      PumpMessages();
      PrintJobPage(page);
    }
    // Asked again after the loop, since a cancel can also arrive during the last page, when the
    // loop ends without another test.
    const bool stopped = progress->CancelRequested() || abort_ || job.LostItsDocument();
    const bool sent = job.EndJob(dc, stopped);
    job_ = nullptr;
    jobDc_ = nullptr;
    if (!sent) {
      // A job that was stopped on purpose is not reported as refused, though it still counts as
      // not fully sent.
      if (!stopped) host_->ReportJobRefused(printerName_);
      allSent_ = false;
    }
  }
  abort_ = false;
  printing_ = false;
}

void ZODPrintCtrl::PrintJobPage(int page) {
  ZODView* view = host_->GetView();
  if (view == nullptr || job_ == nullptr) return;
  // Replaces the shared layout, so after a job the layout is that of the last page printed.
  ComputePageLayout(page);
  // The host is given a one-based page number, while the job works with zero-based ones.
  host_->OnPageOutput(page + 1, static_cast<int>(settings_.pages.size()));
  PumpMessages();
  ZODPrintJobPage request;
  request.page = page;
  request.monochrome = printerMonochrome_ || settings_.forceMonochrome;
  request.allBlack = settings_.allColoursBlack;
  request.outlineHides = settings_.outlineHides;
  request.minimumLineWeight = settings_.minimumLineWeight;
  request.scale = layout_.scale;
  request.rotationDegrees = layout_.rotation;
  request.centreX = layout_.offsetX;
  request.centreY = layout_.offsetY;
  request.notes = hasChangemarks_ && settings_.printChangemarks;
  request.reasons = hasRedactions_ && settings_.printReasons;
  // Points into the member instead of copying, so the corners have to stay unchanged until
  // PrintPage returns.
  request.clip = layout_.clipToRegion ? region_.corners : nullptr;
  job_->PrintPage(view, host_->GetMarkups(), jobDc_, request);
  ++pagesPrinted_;
  PumpMessages();
}

void ZODPrintCtrl::PrintCurrentView() {
  LoadPrintSettings();
  // This check also guards the use of the host below: without a host, loading the settings leaves
  // the printer name empty, and the print ends here.
  if (!HasPrinter()) return;
  RangeScope scope(settings_, PrintRange::kCurrentView, {host_->GetCurrentPage()});
  PrintWithStatus(false);
}

void ZODPrintCtrl::PrintPageRange(int first, int last) {
  ZODDocument* document = host_ != nullptr ? host_->GetDocument() : nullptr;
  // Takes one-based, inclusive numbers and refuses the whole call if either end is outside the
  // document, instead of printing the part that fits.
  if (document == nullptr || first < 1 || first > last || last > document->GetPageCount()) return;
  LoadPrintSettings();
  if (!HasPrinter()) return;
  std::vector<int> pages;
  // Pages 3 to 5 become the zero-based 2, 3 and 4.
  for (int page = first - 1; page < last; ++page) pages.push_back(page);
  // Created after the settings are loaded, so what it puts back afterwards is the loaded range and
  // not an older one.
  RangeScope scope(settings_, PrintRange::kDesignatedPages, std::move(pages));
  PrintWithStatus(false);
}

void ZODPrintCtrl::PrintDesignatedPages(const DLString& list) {
  ZODDocument* document = host_ != nullptr ? host_->GetDocument() : nullptr;
  std::vector<int> pages;
  // The list is parsed against the page count before anything is loaded, so a text that is refused
  // changes no settings.
  if (document == nullptr || !ParsePageRange(list, document->GetPageCount(), pages)) return;
  LoadPrintSettings();
  if (!HasPrinter()) return;
  RangeScope scope(settings_, PrintRange::kDesignatedPages, std::move(pages));
  PrintWithStatus(false);
}

void ZODPrintCtrl::SetStoredPrintRange(int range) {
  // Other numbers, 2 among them, are ignored: neither the store nor the current settings change.
  if (range != 0 && range != 1 && range != 3) return;
  CDisplayListApp* app = host_ != nullptr ? host_->GetApp() : nullptr;
  if (app != nullptr && app->GetSettings() != nullptr)
    app->GetSettings()->SetInt(PrintOption::kSection, PrintOption::kPrintRange, range);
  settings_.range = static_cast<PrintRange>(range);
}

void ZODPrintCtrl::SetStoredColourMode(int mode) {
  if (mode < 0 || mode > 2) return;
  CDisplayListApp* app = host_ != nullptr ? host_->GetApp() : nullptr;
  if (app != nullptr && app->GetSettings() != nullptr) {
    CSettings& store = *app->GetSettings();
    // The mode is stored as two flags: 0 sets the first, 1 the second, and 2 clears both.
    store.SetBool(PrintOption::kSection, PrintOption::kAllColorsBlack, mode == 0);
    store.SetBool(PrintOption::kSection, PrintOption::kForceMonochrome, mode == 1);
  }
  // A monochrome printer never keeps original colours.
  settings_.colourMode = printerMonochrome_ && mode == 2 ? PrintColourMode::kGrayscale : static_cast<PrintColourMode>(mode);
  settings_.ApplyColourMode();
}

int ZODPrintCtrl::GetStoredColourMode() {
  CDisplayListApp* app = host_ != nullptr ? host_->GetApp() : nullptr;
  if (app == nullptr || app->GetSettings() == nullptr) return 2;
  CSettings& store = *app->GetSettings();
  // This flag is tested first, so it wins if both are set in the store. With neither set, or
  // without a store, the answer is 2.
  if (store.GetBool(PrintOption::kSection, PrintOption::kForceMonochrome)) return 1;
  return store.GetBool(PrintOption::kSection, PrintOption::kAllColorsBlack) ? 0 : 2;
}

}  // namespace OXU
