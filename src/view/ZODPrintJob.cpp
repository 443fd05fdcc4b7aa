/*
 * Carries one print job from opening the spooler document to closing it, and puts the application
 * back as it was. The first page ties the job to a view and its document, burns the redactions and
 * sets the markup layer modes; later pages only check that view and document are still the same. A
 * lost document or a failed burn sets a flag that turns the remaining pages into no-ops and makes
 * EndJob abort. Reports are printed by EndJob, after which Forget undoes what the first page set
 * up.
 */
#include "view/ZODPrintJob.h"

#include <cmath>
#include <numbers>

#include "export/RedactedOutput.h"
#include "generator/ZODPrinterWrapper.h"
#include "markup/model/CRedlineableDisplayListApp.h"
#include "render/ChangemarkPrintReport.h"
#include "view/ZODPrintRequest.h"
#include "view/ZODView.h"

namespace OXU {
namespace {

constexpr int64_t kPrintPixelBudget = 0x400000;
constexpr float kLineWeightFactor = 2.0f;
// Display modes of markup layers while a job prints the reason report.
constexpr int kBurnedInMode = 3;
constexpr int kShownMode = 2;

// Null when the printer has no owner, so callers test the result.
CRedlineableDisplayListApp* RedlineableApp(ZODPrinterWrapper& printer) {
  return printer.GetOwner() != nullptr ? printer.GetOwner()->GetRedlineableApp() : nullptr;
}

}  // namespace

BOOL PrintAbortProc(HDC, int) {
  MSG message;
  // PeekMessageW does not wait, so the loop ends once the queue is empty. The handlers dispatched
  // here can close the view being printed, which is why PrintPage checks it again on each later
  // page.
  while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
  // A cancel does not stop the job here; it reaches it through the aborted argument of EndJob.
  return TRUE;
}

ZODPrintJob::ZODPrintJob(ZODPrinterWrapper& printer) : printer_(printer) {}

// Covers a job dropped without EndJob, but does not delete the device context. The printer must
// outlive the job, because Forget still uses it.
ZODPrintJob::~ZODPrintJob() { Forget(); }

HDC ZODPrintJob::StartJob(const DLString& name, const std::vector<int32_t>& pages) {
  burn_.reset();
  pages_ = pages;
  firstPage_ = true;
  savedLayers_ = nullptr;
  view_ = nullptr;
  document_ = nullptr;
  lost_ = false;
  refused_ = false;
  // The name is kept in a member because the reason report needs it again later.
  name_ = name;
  HDC dc = printer_.CreatePrinterDC(nullptr, nullptr);
  HDC result = nullptr;
  if (dc != nullptr && SetAbortProc(dc, PrintAbortProc) != SP_ERROR) {
    const DOCINFOW info{20, name_.GetData(), nullptr, nullptr, 0};
    if (StartDocW(dc, &info) > 0) {
      result = dc;
      // Tells the first page that gets that far to restart the changemark numbering.
      started_ = true;
    }
  }
  printNotes_ = false;
  printReasons_ = false;
  notes_.clear();
  // A context whose document did not start is deleted here, so a null result leaves the caller
  // nothing to release.
  if (dc != nullptr && result == nullptr) DeleteDC(dc);
  return result;
}

void ZODPrintJob::PrintPage(ZODView* view, IRedlineableDocument* markups, HDC dc, const ZODPrintJobPage& page) {
  if (view == nullptr || lost_ || refused_) return;
  CDisplayListApp* app = printer_.GetOwner();
  if (firstPage_) {
    firstPage_ = false;
    view_ = view;
    document_ = view->GetDocument();
    if (app != nullptr) app->SetOutputView(view);
    // What the paper shows of a page is what a burned page shows, as in every other output;
    // the open document is burnt for the paper only.
    if (document_ != nullptr) burn_ = std::make_unique<OutputBurnScope>(*document_, markups);
    // If the redactions cannot be burnt, the job is aborted before any page starts, so nothing is
    // printed without them.
    if (document_ != nullptr && !BurnRedactionsForOutput(*document_, markups)) {
      refused_ = true;
      if (dc != nullptr) AbortDoc(dc);
      return;
    }
    if (page.reasons && markups != nullptr) {
      savedLayers_ = markups;
      // The modes are saved before they are overwritten, for Forget to restore. Only the first
      // page's options decide whether this happens.
      layerStates_.Save(*markups);
      MarkupLayerStates::SetModes(*markups, IsActiveLayerBurnIn(*markups) ? kBurnedInMode : kShownMode);
    }
  } else if (view != view_ || (app != nullptr && app->GetOutputView() != view) || view->GetDocument() != document_) {
    // The messages handled while the spooler worked closed the view or its document.
    lost_ = true;
    // Keeps Forget from restoring modes into markup layers that may no longer exist.
    savedLayers_ = nullptr;
    // The document it burnt may be gone: nothing is left to give back.
    if (burn_ != nullptr) burn_->Abandon();
    if (dc != nullptr) AbortDoc(dc);
    return;
  }
  if (started_) {
    if (CRedlineableDisplayListApp* redlineable = RedlineableApp(printer_)) redlineable->ResetChangemarkNumber();
    started_ = false;
  }
  printer_.EnsurePrinterLoaded();
  if (dc == nullptr) return;
  // Mean of the horizontal and vertical resolution: 600 by 1200 dots per inch gives 900.
  const int resolution = (GetDeviceCaps(dc, LOGPIXELSX) + GetDeviceCaps(dc, LOGPIXELSY)) >> 1;
  StartPage(dc);
  // These flags are only ever raised here, so one page asking is enough for the report at the end.
  if (page.notes) printNotes_ = true;
  if (page.reasons) printReasons_ = true;
  // As in exports, the reason report needs the document's markup layers.
  if (printReasons_ && !reasonReport_ && markups != nullptr) {
    // Built once, at the first page that asks for it with markups, and given the job's whole page
    // list rather than the current page.
    reasonReport_ = std::make_unique<ReasonReportBuilder>();
    reasonReport_->Collect(markups, RedlineableApp(printer_), name_, pages_, true);
  }
  DLPoint clip[4];
  if (page.clip != nullptr) std::copy_n(page.clip, 4, clip);

  ZODPrintRequest request;
  request.area = RECT{0, 0, GetDeviceCaps(dc, HORZRES), GetDeviceCaps(dc, VERTRES)};
  request.page = page.page;
  request.blackAndWhite = page.monochrome;
  request.grey = page.allBlack;
  request.markupSwitch = page.outlineHides;
  request.banded = printer_.IsCompatibilityPrinter();
  request.printScale = page.minimumLineWeight;
  request.zoomFactor = page.scale;
  request.rotation = static_cast<float>(page.rotationDegrees * std::numbers::pi / 180.0);
  request.resolution = static_cast<float>(resolution);
  request.centre = DLPoint(page.centreX, page.centreY);
  // Points into a local array, so it is valid only during the PrintPage call below.
  request.pageCorners = page.clip != nullptr ? clip : nullptr;
  request.pixelBudget = kPrintPixelBudget;
  request.rendererValue = kLineWeightFactor;
  request.switch1 = page.notes ? 1 : 0;
  request.switch2 = page.reasons ? 1 : 0;
  request.switch3 = page.notes ? 1 : 0;
  // The same list is passed for every page, so notes can gather over the job until EndJob prints
  // them.
  request.notes = &notes_;
  request.secondPrintScale = 1.0f;
  view->PrintPage(dc, request);
  EndPage(dc);
}

bool ZODPrintJob::EndJob(HDC dc, bool aborted) {
  bool sent = false;
  if (dc != nullptr) {
    if (aborted || lost_ || refused_) {
      AbortDoc(dc);
    } else {
      printer_.EnsurePrinterLoaded();
      // The reports belong to the same spooler document, so they come before EndDoc, and before
      // Forget, which discards their contents.
      if (printReasons_ && reasonReport_) PrintReasonReport(dc);
      if (printNotes_ && !notes_.empty()) PrintNotes(dc);
      sent = EndDoc(dc) > 0;
    }
    DeleteDC(dc);
  }
  Forget();
  return sent;
}

// May run twice, from EndJob and then from the destructor; the pointers cleared the first time
// make the second harmless. The lost and refused flags are kept, so LostItsDocument still answers
// after EndJob.
void ZODPrintJob::Forget() {
  notes_.clear();
  reasonReport_.reset();
  if (CRedlineableDisplayListApp* redlineable = RedlineableApp(printer_)) redlineable->ResetChangemarkNumber();
  started_ = false;
  printNotes_ = false;
  printReasons_ = false;
  // The first page's steps are undone in reverse order: layer modes, then the burn, then the
  // output view.
  if (savedLayers_ != nullptr) layerStates_.Restore(*savedLayers_);
  savedLayers_ = nullptr;
  burn_.reset();
  CDisplayListApp* app = printer_.GetOwner();
  // The output view is cleared only if it is still this job's, so one set by others in the
  // meantime stays.
  if (app != nullptr && view_ != nullptr && app->GetOutputView() == view_) app->SetOutputView(nullptr);
  view_ = nullptr;
  document_ = nullptr;
}

}  // namespace OXU
