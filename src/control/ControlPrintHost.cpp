/*
 * Gives the print code what it needs of the control and passes its progress back to the host.
 * Before a job it supplies the document, view, markups, visible area and print permission; during
 * and after it, the page and completion events. Document, view and markups are null unless a
 * document is open, so callers must test them. Page indexes asked for here start at 0, while the
 * control counts its current page from 1.
 */
#include "control/ControlPrintHost.h"

#include "control/CDocumentDrawingWnd.h"
#include "control/COrlixXView.h"
#include "control/services/CControlParameters.h"
#include "control/services/CDLOXElaborateDocument.h"
#include "control/services/CDLOXErrorManager.h"
#include "control/services/ZODTriadManager.h"
#include "ui/tasks/MeasurementManager.h"
#include "view/ZODController.h"

namespace OXU {
namespace {

constexpr int kErrorNoPrinter = 17;
constexpr int kErrorPrinter = 309;
constexpr LONG kOutputPrint = 100;

}  // namespace

// Needs the triad manager but no open document, unlike the view and document getters below.
CDisplayListApp* ControlPrintHost::GetApp() {
  return view_.triadManager != nullptr ? &view_.triadManager->GetApp() : nullptr;
}

ZODView* ControlPrintHost::GetView() {
  return view_.documentOpen && view_.triadManager != nullptr ? view_.triadManager->GetView() : nullptr;
}

ZODDocument* ControlPrintHost::GetDocument() {
  return view_.documentOpen && view_.triadManager != nullptr ? view_.triadManager->GetDocument() : nullptr;
}

IRedlineableDocument* ControlPrintHost::GetMarkups() {
  CDLOXElaborateDocument* document =
      view_.documentOpen && view_.triadManager != nullptr ? view_.triadManager->GetDocument() : nullptr;
  return document != nullptr ? &document->GetMarkupHost() : nullptr;
}

DLString ControlPrintHost::GetDocumentTitle() { return view_.GetDocumentTitle(false); }

// Turns the control's one-based number into an index: page 1 becomes 0, and a number of 0 would
// come out as -1.
int ControlPrintHost::GetCurrentPage() { return view_.GetCurrentPageNumber() - 1; }

float ControlPrintHost::GetViewRotation() {
  ZODController* controller = view_.triadManager != nullptr ? view_.triadManager->GetController() : nullptr;
  return controller != nullptr ? controller->GetRotation() : 0.0f;
}

// Maps the client area's corners to page coordinates, starting at the bottom left and going by way
// of bottom right and top right to top left. For an 800 by 600 window that is (0,600), (800,600),
// (800,0), (0,0), as client y grows downwards. All four are kept because under a rotated view they
// need not form an upright rectangle on the page. On false the array is untouched.
bool ControlPrintHost::GetVisibleCorners(DLPoint corners[4]) {
  ZODView* shown = GetView();
  CDocumentDrawingWnd* window = view_.GetDocumentDrawingWindow();
  RECT client{};
  if (shown == nullptr || window == nullptr || !GetClientRect(window->GetHwnd(), &client)) return false;
  const DLMatrix& toPage = shown->GetViewState().GetDeviceToPage();
  const float left = static_cast<float>(client.left), right = static_cast<float>(client.right);
  const float top = static_cast<float>(client.top), bottom = static_cast<float>(client.bottom);
  corners[0] = toPage.TransformPoint(DLPoint(left, bottom));
  corners[1] = toPage.TransformPoint(DLPoint(right, bottom));
  corners[2] = toPage.TransformPoint(DLPoint(right, top));
  corners[3] = toPage.TransformPoint(DLPoint(left, top));
  return true;
}

// A factor of 1 stands in when there is no measurement manager, leaving lengths unscaled.
double ControlPrintHost::GetCalibratedFactor(int page) {
  return view_.measurementManager != nullptr ? view_.measurementManager->GetPageScaleFactor(page) : 1.0;
}

bool ControlPrintHost::HasChangemarks() {
  return view_.documentOpen && view_.triadManager != nullptr && view_.triadManager->GetApp().GetChangemarkCount() > 0;
}

bool ControlPrintHost::HasPendingRedactions() {
  LONG pending = 0;
  view_.get_RedactionsExist(&pending);
  return pending != 0;
}

// Two permissions must agree: the "enableprinting" parameter and the document's print right as the
// view reports it. Missing parameters count as consent, but a missing view refuses.
bool ControlPrintHost::MayPrint() {
  ZODView* shown = GetView();
  const bool allowed = view_.parameters == nullptr || view_.parameters->GetValue(u"enableprinting").flag;
  return allowed && shown != nullptr && shown->IsRightGranted(ZODController::kRightPrint);
}

bool ControlPrintHost::ShowsStatusDialog() {
  return view_.parameters == nullptr || view_.parameters->GetValue(u"allowprintstatusdialog").flag;
}

// Prefers the calling thread's active window, so a dialog opened from another dialog is owned by
// that one. GetActiveWindow gives null when this thread has no active window, and the control's
// window is used then.
HWND ControlPrintHost::GetDialogParent() {
  HWND active = GetActiveWindow();
  return active != nullptr ? active : view_.GetControlWindow();
}

// The code is queued first and then shown, since DisplayErrors takes no error of its own. Without
// an error manager nothing is reported.
void ControlPrintHost::ReportNoPrinter() {
  if (!view_.errorManager) return;
  view_.errorManager->AddErrorCode(kErrorNoPrinter);
  view_.errorManager->DisplayErrors();
}

void ControlPrintHost::ReportJobRefused(const DLString& printer) {
  if (!view_.errorManager) return;
  view_.errorManager->AddErrorForFile(kErrorPrinter, printer);
  view_.errorManager->DisplayErrors();
}

void ControlPrintHost::OnPageOutput(int pageNumber, int totalPages) {
  view_.viewEvents.Fire_PageOutput(kOutputPrint, pageNumber, totalPages, u"");
}

// Hosts see a fixed order: the job's completion event, then the listener notice, then the end of
// page output. Moving these calls changes what a host can rely on.
void ControlPrintHost::OnPrintJobComplete(const DLString& jobName, int totalPages) {
  view_.viewEvents.Fire_PrintJobComplete(jobName.GetData());
  view_.NotifyListener(kListenerDocSentToPrinter, DLString());
  view_.viewEvents.Fire_PageOutputComplete(kOutputPrint, totalPages, u"");
}

void ControlPrintHost::EditPrintBanners() { view_.EditIsoBanners(1); }

void ControlPrintHost::ShowHelpTopic(int topic) { view_.DisplayHelpTopic(topic); }

// Modes 5 and 6 show one document's pages; the others show the compared documents together.
bool ControlPrintHost::PrintsComparedPages() {
  // The mode counts only while a comparison is active; otherwise the answer is false whatever mode
  // is set.
  if (!view_.triadManager || !view_.triadManager->IsCompareActive()) return false;
  const int mode = view_.GetCompareViewMode();
  return mode != 5 && mode != 6;
}

}  // namespace OXU
