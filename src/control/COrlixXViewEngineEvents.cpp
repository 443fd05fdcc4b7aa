// Engine events: the engine's NotifyEvent becomes the private message WM_USER+101 to the
// control window and is acted on there, once the engine has returned; and the other private
// messages of the control's own parts (WM_USER+103, +107, +108).
#include <cstring>
#include <utility>


#include "control/CDocumentDrawingWnd.h"
#include "control/CFocusViewDlg.h"
#include "compare/CTCUserInterface.h"
#include "compare/CTextCompareContainerCtrl.h"
#include "control/COrlixXView.h"
#include "ui/shell/CPanelContainerCtrl.h"
#include "ui/shell/CThumbnailPanel.h"
#include "ui/shell/CNavToolsCtrl.h"
#include "ui/shell/CTaskbarCtrl.h"
#include "control/services/ZODFileIO.h"
#include "control/services/ZODIntegrationManager.h"
#include "control/services/ZODTriadManager.h"
#include "foundation/Guid.h"
#include "markup/model/CMeasureCategoryRecord.h"
#include "markup/model/CRedlineElement.h"
#include "markup/model/ZODRedlinePage.h"
#include "platform/res/ResourceWindows.h"
#include "platform/win/Accessibility.h"
#include "platform/win/Win.h"
#include "platform/win/dialogs/Dialogs.h"
#include "ui/markup/ZODMarkupManager.h"
#include "ui/tasks/CMeasureResultsCtrl.h"
#include "ui/tasks/CMeasurementPanel.h"
#include "ui/tasks/CRedactionbarCtrl.h"
#include "ui/tasks/ZODCompareCtrl.h"

namespace OXU {

namespace {

// Engine event codes the control acts on.
constexpr int kMarkupsChanged = 1;
constexpr int kPageChanged = 2;
constexpr int kViewChanged = 3;
constexpr int kChangemarkExecuted = 5;
constexpr int kRedrawWanted = 6;
constexpr int kEditDone = 7;
constexpr int kEditStateChanged = 8;
constexpr int kEditModeOn = 11;
constexpr int kEditModeOff = 12;
constexpr int kChangemarkOpened = 13;
constexpr int kMeasurementChanged = 14;
constexpr int kMouseToolChanged = 15;
constexpr int kCalibrationPicked = 16;
constexpr int kChangemarkCreated = 17;
// The print-region tool finished a region, whose corners it handed over first.
constexpr int kPrintRegion = 18;
constexpr int kMarkupsSelected = 19;
// The align tool took its second point: the documents compared lie over each other anew.
constexpr int kCompareAligned = 27;
constexpr int kViewStateChanged = 28;
constexpr int kMarkupModified = 29;
constexpr int kRegionCopied = 30;
// Markup documents were opened into or closed from the document.
constexpr int kMarkupDocumentsChanged = 32;
constexpr int kStateChanged = 34;
constexpr int kBlockoutDrawn = 35;
// A measurement markup was made or changed; its identifier comes with the code.
constexpr int kMeasureModifiedA = 36;
constexpr int kMeasureModifiedB = 37;
// The measure categories of a markup changed (made, edited, shown, hidden, deleted, merged).
constexpr int kMeasureCategoriesChanged = 38;
// A checkview was drawn, or one is to have its instructions edited.
constexpr int kCheckviewCreated = 42;
constexpr int kCheckviewOpened = 43;
// The view went to a checkview without opening it for editing.
constexpr int kCheckviewShown = 44;
// The tools during whose drawing a markup's changes show in the markup properties bar.
constexpr int kTextTool = 13, kCloudTool = 10;

// The panels' refresh after a change of measurements: every panel.
constexpr int kRefreshAllPanels = 1;

// The codes whose parameter is a markup element's 16-byte identifier.
bool CarriesElementId(int code) {
  return code == kMarkupModified || code == kMeasureModifiedA || code == kMeasureModifiedB;
}

// The accessible value of the drawing window: the label of the page it shows.
const std::u16string kAccessibleValue = u"Value";

}  // namespace

int COrlixXView::NotifyEvent(int code, intptr_t parameter) {
  if (code == kStateChanged) containersNeedViewUpdate = true;
  if (Window() == nullptr) return 0;
  // The text compare panes changed: they are painted again.
  if (code >= kEventPane1 && code <= kEventLegend2) {
    if (textCompare) textCompare->RepaintPanes();
    return 0;
  }
  // The host hears of tool changes of an open document. The view picks a tool for the first page
  // while the document is still loading; the tool it opens with comes once it is open.
  if (code == kMouseToolChanged && !documentOpen) return 0;
  // The identifier is the caller's own, gone once it returns: the checkview is shown at once.
  if (code == kCheckviewShown && parameter != 0) markupOwner.ShowCheckviewInPanel(*reinterpret_cast<const GUID*>(parameter));
  const bool sent = code == kMarkupsChanged || code == kEditModeOn || code == kEditModeOff ||
                    (code == kMarkupModified && batchMarkupRunning);
  if (sent) return static_cast<int>(SendMessageW(Window(), kEngineEventMessage, code, parameter));
  // A posted identifier travels as the control's own copy: the element that owns the original
  // may be gone before the message is handled.
  if (CarriesElementId(code) && parameter != 0)
    return PostElementId(kEngineEventMessage, code, reinterpret_cast<const void*>(parameter)) ? TRUE : FALSE;
  // A redraw that waits in the queue paints the view as it is when it is handled, so a later
  // one of the same view adds nothing: an opening and closing ask some ninety, which would
  // otherwise pile up, 5 KB a document, in a host that does not pump between documents.
  if (code == kRedrawWanted && !pendingRedraws.insert(parameter).second) return TRUE;
  if (PostMessageW(Window(), kEngineEventMessage, code, parameter)) return TRUE;
  if (code == kRedrawWanted) pendingRedraws.erase(parameter);
  return FALSE;
}

bool COrlixXView::PostElementId(UINT message, WPARAM wParam, const void* elementId) {
  auto copy = std::make_unique<GUID>();
  std::memcpy(copy.get(), elementId, sizeof(GUID));
  const auto parameter = reinterpret_cast<LPARAM>(copy.get());
  postedElementIds.push_back(std::move(copy));
  if (PostMessageW(Window(), message, wParam, parameter)) return true;
  postedElementIds.pop_back();
  return false;
}

std::unique_ptr<GUID> COrlixXView::TakePostedElementId(intptr_t parameter) {
  for (auto it = postedElementIds.begin(); it != postedElementIds.end(); ++it) {
    if (reinterpret_cast<intptr_t>(it->get()) != parameter) continue;
    std::unique_ptr<GUID> copy = std::move(*it);
    postedElementIds.erase(it);
    return copy;
  }
  return nullptr;
}

LRESULT COrlixXView::OnEngineEvent(UINT, WPARAM wParam, LPARAM parameter, BOOL&) {
  const int code = static_cast<int>(wParam);
  if (code == kRedrawWanted) pendingRedraws.erase(parameter);
  // Freed when the event is done; null for a sent event, whose identifier its element owns.
  const std::unique_ptr<GUID> ownId = CarriesElementId(code) ? TakePostedElementId(parameter) : nullptr;
  const bool withDocument = documentOpen && triadManager && triadManager->GetCurrentDocument() != nullptr;
  // While the focused review runs, its view's events are its own.
  if (focusMode && focusDialog && focusDialog->FilterEngineEvent(code, parameter)) return 0;
  CThumbnailPanel* thumbnails = panelContainer ? panelContainer->GetThumbnailPanel() : nullptr;
  switch (code) {
    case kMarkupsChanged:
      // The markups of any page may have changed: every thumbnail is drawn again.
      if (thumbnails != nullptr) thumbnails->MarkAllThumbnailsDirty();
      OnMarkupPropertiesChanged();
      if (markupManager) markupManager->OnMarkupChanged();
      if (CMeasurementPanel* takeoff = TakeoffPanelOf(panelContainer.get())) takeoff->OnMarkupChanged();
      break;
    case kMarkupsSelected:
      // A measurement selected alone makes its category the current one.
      if (markupManager) markupManager->OnMarkupChanged();
      break;
    case kPageChanged:
      OnPageChanged();
      OnMarkupPropertiesChanged();
      break;
    case kBlockoutDrawn:
      if (withDocument) OnBlockoutDrawn();
      break;
    case kViewChanged:
      HideMarkupBarPopup();
      if (navigationBar) navigationBar->UpdateZoomAccName();
      break;
    case kRedrawWanted:
      // A view that is drawn again is wanted on the screen: the about panel gives way.
      HideSplash();
      if (documentDrawingWnd) documentDrawingWnd->Redraw();
      RecordViewHistory();
      break;
    case kEditDone:
    case kEditStateChanged:
    case kEditModeOn:
    case kEditModeOff:
      if (code == kEditModeOn || code == kEditModeOff) editModeActive = code == kEditModeOn;
      viewEvents.Fire_QivEvent(code);
      break;
    case kMouseToolChanged:
      if (withDocument && triadManager->GetController() != nullptr) {
        lastMouseTool = triadManager->GetController()->GetMouseTool();
        // The redaction bar's tool buttons check the new tool.
        if (redactionBar && redactionBar->IsShown()) redactionBar->Refresh();
        // The markup tools bar checks the new tool's button.
        UpdateControlVisibility();
        viewEvents.Fire_QivEvent(code);
      }
      // The bars show or hide for the new tool.
      RefreshMarkupPropsBar();
      RefreshMeasureResultsBar();
      break;
    case kMeasurementChanged:
      if (measureResultsBar) measureResultsBar->OnMeasurementChanged();
      break;
    case kCalibrationPicked:
      if (withDocument) RunCalibration();
      break;
    case kChangemarkExecuted:
      OnChangemarkExecuted();
      break;
    case kChangemarkOpened:
      if (markupManager) markupManager->EditChangemarkNote();
      break;
    case kChangemarkCreated:
      if (markupManager) markupManager->EditNewChangemarkNote();
      break;
    case kCheckviewCreated:
    case kCheckviewOpened:
      // Asked once the engine has returned: the dialog's own loop must not run inside the
      // pointer gesture that drew or opened the checkview.
      if (markupManager) {
        if (code == kCheckviewCreated) markupManager->EditCheckview();
        else markupManager->EditCheckviewTitle();
      }
      UpdateControlVisibility();
      break;
    case kPrintRegion:
      ShowPrintDialog(true);
      break;
    case kCompareAligned:
      if (compareBar) compareBar->Refresh();
      break;
    case kMarkupDocumentsChanged:
      // Their markups are on every page's thumbnail.
      if (thumbnails != nullptr && documentOpen) {
        thumbnails->MarkAllThumbnailsDirty();
        thumbnails->Refresh();
      }
      break;
    case kViewStateChanged:
    case kRegionCopied:
      if (code == kRegionCopied || withDocument) viewEvents.Fire_QivEvent(code);
      break;
    case kMeasureModifiedA:
    case kMeasureModifiedB:
      if (withDocument) OnMeasurementMarkupChanged(ownId.get());
      break;
    case kMeasureCategoriesChanged:
      markupOwner.RefreshPanels(kRefreshAllPanels);
      if (markupManager) markupManager->RecomputeMeasurements();
      break;
    case kMarkupModified:
      // A markup of the page shown changed: its thumbnail is drawn again.
      if (thumbnails != nullptr && withDocument && triadManager->GetController() != nullptr)
        thumbnails->MarkThumbnailDirty(triadManager->GetController()->GetCurrentPage(), true);
      // A text or cloud being drawn changes what the bar shows as it goes.
      if (withDocument && (lastMouseTool == kTextTool || lastMouseTool == kCloudTool)) RefreshMarkupPropsBar();
      if (withDocument && parameter != 0)
        viewEvents.Fire_MarkupEntityModified(
            com::Bstr(System::GuidToHexString(*reinterpret_cast<const GUID*>(parameter)).GetData()).Get());
      break;
    default:
      break;
  }
  return 0;
}

// Handled once the gesture that made the measurement is over: the takeoff bar's refresh may
// choose another tool, which must not happen inside the tool's own release.
void COrlixXView::OnMeasurementMarkupChanged(const GUID* id) {
  CMeasureCategoryRecord* current = markupManager ? markupManager->GetCurrentMeasureCategory() : nullptr;
  // A measurement drawn into a hidden category would not show.
  if (current != nullptr && !current->IsVisible()) panelOwner.SetCategoryVisible(current, true);
  CThumbnailPanel* thumbnails = panelContainer ? panelContainer->GetThumbnailPanel() : nullptr;
  const CRedlineElement* markup =
      id != nullptr ? triadManager->GetCurrentDocument()->GetMarkupHost().FindElementByGuid(id) : nullptr;
  if (thumbnails != nullptr && markup != nullptr && markup->GetPage() != nullptr)
    thumbnails->MarkThumbnailDirty(markup->GetPage()->GetPageIndex(), true);
  // The task bar's save state, the takeoff panel's counts and totals, the takeoff bar's tools.
  if (taskBar) taskBar->Refresh();
  markupOwner.RefreshPanels(kRefreshAllPanels);
}

void COrlixXView::OnPageChanged() {
  ZODController* controller = triadManager ? triadManager->GetController() : nullptr;
  if (!documentOpen || controller == nullptr) return;
  const int page = controller->GetCurrentPage() + 1;
  if (page == reportedPage) return;
  reportedPage = page;
  // The view fits its first page to the window when it first shows it; a fit the parameters
  // ask for comes after that.
  if (std::exchange(fitOnFirstPage, false)) ApplyFitMode();
  if (navigationBar) navigationBar->OnPageChanged();
  // The thumbnails mark the page now shown.
  if (panelContainer) panelContainer->Refresh();
  if (documentDrawingWnd) {
    // Assistive tools read the page the document window shows as its value.
    DLString label;
    controller->GetPageLabel(page - 1, label);
    const HWND drawing = documentDrawingWnd->GetHwnd();
    oxu::win::SetAccessibleProperty(drawing, kAccessibleValue, label.GetData());
    NotifyWinEvent(EVENT_OBJECT_VALUECHANGE, drawing, 0, 0);
  }
  viewEvents.Fire_QivEvent(kPageChanged);
}

LRESULT COrlixXView::OnXdlPartArrived(UINT, WPARAM partNumber, LPARAM, BOOL&) {
  // The resolver names the document by its key; the completed package replaces the parts that
  // have not been read yet.
  ZODIntegrationManager* manager = fileIO && fileIO->IsIntegrationRouting() ? fileIO->GetIntegrationManager() : nullptr;
  if (manager != nullptr && triadManager) {
    DLString key;
    key += static_cast<int>(partNumber);
    DLString path;
    if (CDLOXElaborateDocument* document = triadManager->FindDocumentByFileName(key);
        document != nullptr && manager->GetCompletedPackagePath(path, static_cast<int32_t>(partNumber)))
      document->SetArrivedFile(path);
  }
  LONG complete = 0;
  if (FAILED(get_XDLIsComplete(&complete)) || !complete) return 0;
  if (waitDialogWindow != nullptr) {
    SendMessageW(waitDialogWindow, kMessageWaitDialogEnd, 0, 0);
    waitDialogWindow = nullptr;
  }
  viewEvents.Fire_XDLIsComplete();
  return 0;
}

HRESULT COrlixXView::get_XDLIsComplete(LONG* result) {
  if (result == nullptr) return S_OK;  // built members answer S_OK on every path
  ZODIntegrationManager* manager = fileIO && fileIO->IsIntegrationRouting() ? fileIO->GetIntegrationManager() : nullptr;
  *result = manager != nullptr && manager->IsActive() && !manager->IsXDLComplete() ? 0 : 1;
  return S_OK;
}

void COrlixXView::WaitForCompleteXDL(bool& cancelled) {
  waitDialogWindow = nullptr;
  cancelled = false;
  CWaitOnCompleteXDLDlg dialog(Window());
  const INT_PTR result = dialog.DoModal(GetActiveWindow(), GetResourceModule());
  cancelled = result == IDCANCEL;
  waitDialogWindow = nullptr;
}

void COrlixXView::BeginBatchMarkupProcess() {
  batchMarkupRunning = true;
  viewEvents.Fire_BatchMrkProcess(1, com::Bstr(u"").Get());
}

void COrlixXView::EndBatchMarkupProcess() {
  batchMarkupRunning = false;
  batchChangedPages.clear();
  viewEvents.Fire_BatchMrkProcess(0, com::Bstr(u"").Get());
}

}  // namespace OXU
