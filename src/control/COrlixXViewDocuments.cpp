// The road from a document name to an open, shown document and back: the file manager makes
// the source local and names its kind, the triad manager loads it, the error manager collects
// and shows what went wrong, and the host and the notification listener hear the outcome.
#include <cstdint>

#include "control/CDocumentDrawingWnd.h"
#include "control/COrlixXView.h"
#include "ui/shell/CPanelContainerCtrl.h"
#include "ui/tasks/CFindbarCtrl.h"
#include "ui/tasks/ZODCompareCtrl.h"
#include "ui/shell/CInfobarCtrl.h"
#include "ui/shell/CNavToolsCtrl.h"
#include "ui/shell/CTaskbarCtrl.h"
#include "ui/shell/ZODHorScrollCtrl.h"
#include "ui/shell/ZODVertScrollCtrl.h"
#include "control/MouseToolCommands.h"
#include "control/MarkupEntityTour.h"
#include "control/services/CControlParameters.h"
#include "control/services/ParameterKeyIndex.h"
#include "control/services/CDLOXErrorManager.h"
#include "control/services/LoadLimits.h"
#include "control/services/ZODFileIO.h"
#include "control/services/ZODTriadManager.h"
#include "foundation/Settings.h"
#include "view/DisplayOptionKeys.h"
#include "platform/com/Bstr.h"
#include "platform/gdi/Gdi.h"
#include "platform/kernel/debug_output.h"
#include "platform/win/Win.h"
#include "ui/markup/CMrkbarCtrl.h"
#include "ui/markup/CMrkEntityManager.h"
#include "ui/markup/ZODBannerCtrl.h"
#include "ui/markup/ZODMarkupManager.h"
#include "ui/tasks/MeasureTools.h"

namespace OXU {

namespace {

constexpr unsigned kNoErrorString = 382;
// Control errors of the open road.
constexpr int kErrorSourceNotLocal = 6;
constexpr int kErrorUnsupportedKind = 15;
constexpr int kErrorUnreadableFile = 21;
// The application setting that the load runs with off (section 1, key 19).
constexpr int32_t kLoadSettingSection = 1;
constexpr int32_t kLoadSettingKey = 19;
constexpr int kPanTool = 2;
// The command that opening a document needs.
constexpr int kOpenCommand = 102;

}  // namespace

bool COrlixXView::IsFileNameSet(const DLString& name) { return !source.IsNoFile(name); }

void COrlixXView::PutFilename(const DLString& name) { source.PutFilename(name); }

bool COrlixXView::OpenDocument(bool) {
  DLString name = source.filename;
  if (!IsFileNameSet(name)) return false;
  sessionLogEvent.reset();
  // An open starts with no error; one that fails leaves its error here for the host to read.
  errorMessage = LoadResourceString(*this, kNoErrorString);
  const uint64_t reportsBefore = errorManager->ReportMark();
  const HCURSOR previousCursor = SetCursor(LoadCursorW(nullptr, IDC_WAIT));
  pageLoadOk = true;
  documentOpen = false;
  calibrationChanged = false;
  if (initialised) {
    // The about panel gives way to the document; the control is grey while it loads, below the
    // frame's top rows.
    HideSplash();
    RECT client{};
    GetClientRect(Window(), &client);
    client.top += 2;
    if (HDC dc = GetDC(Window())) {
      FillRect(dc, &client, static_cast<HBRUSH>(GetStockObject(GRAY_BRUSH)));
      ReleaseDC(Window(), dc);
    }
  }

  bool opened = false;
  DLString kind;
  DLString title;
  const uint8_t* buffer = nullptr;
  uint64_t size = 0;
  bool streamFlag = false;
  if (!IsCommandAvailable(kOpenCommand)) {
    // A customisation that takes opening away opens nothing.
  } else if (ResolveSourceFile(name, kind, buffer, size, title, streamFlag)) {
    localSourceName = name;
    if (!integrationMode) name = source.filename;
    CSettings* settings = triadManager->GetApp().GetSettings();
    const bool previousSetting = settings->GetBool(kLoadSettingSection, kLoadSettingKey);
    settings->SetBool(kLoadSettingSection, kLoadSettingKey, false);
    ApplyLoadLimits(*settings);
    const int code = triadManager->OpenDocument(name, kind, buffer, static_cast<int32_t>(size), streamFlag);
    settings->SetBool(kLoadSettingSection, kLoadSettingKey, previousSetting);
    if (code != 0) {
      if (code != kErrorUnreadableFile || !errorManager->HasFatalError()) errorManager->AddErrorCode(code);
    } else if (CDLOXElaborateDocument* document = triadManager->GetCurrentDocument()) {
      document->SetFileName(source.filename);
      opened = true;
    }
  } else {
    // No source to load: nothing is busy any more.
    StopBusyAnimation();
  }
  errorManager->CollectEngineErrors();
  if (errorManager->HasFatalError()) opened = false;
  SetCursor(previousCursor);

  if (opened) {
    documentOpen = true;
    UpdateClipboardChain();
    SetMouseTool(kPanTool);
    ApplyDocumentSettings();
    DetectHtmlHost();
    ReadHostPageAddress();
    OnDocumentOpened();
    sessionLogEvent = std::make_unique<CUserSession_LogEvent>(GetUserName().GetData());
  } else {
    // The name the host gave travels with the failure; clearing the state forgets it.
    const DLString failedName = source.filename;
    const DLString failure = errorManager->GetFailureMessage(reportsBefore);
    if (failure.GetLength() > 0) errorMessage = failure;
    triadManager->DestroyTriad();
    ClearDocumentState();
    viewEvents.Fire_FileLoadFailure(failedName.GetData());
    if (initialised) InvalidateRect(Window(), nullptr, TRUE);
  }
  if (errorManager->HasErrorsToShow()) {
    errorManager->DisplayErrors();
    errorManager->Clear();
  }
  return opened;
}

bool COrlixXView::ResolveSourceFile(DLString& name, DLString& kind, const uint8_t*& buffer, uint64_t& size,
                                    DLString& title, bool& streamFlag) {
  if (!fileIO) return false;
  // A document handed over in memory is read by 32-bit lengths.
  if (!fileIO->GetLocalSourceFile(name, kind, buffer, size, title, streamFlag) || size > INT32_MAX) {
    errorManager->AddErrorCode(kErrorSourceNotLocal);
    return false;
  }
  if (buffer == nullptr || streamFlag) GetSourceExtension(name, kind);
  if (fileIO->IsSupportedFileKind(kind)) return true;
  errorManager->AddErrorForFile(kErrorUnsupportedKind, source.filename);
  return false;
}

void COrlixXView::GetSourceExtension(const DLString& name, DLString& kind) {
  kind = fileIO->KindOfLocalSource(ControlModule(), name);
  (compareMode ? compareSourceKind : sourceKind) = kind;
}

// The parameters that act on a freshly opened document, in their fixed order.
void COrlixXView::ApplyDocumentSettings() {
  CDLOXElaborateDocument* document = triadManager->GetCurrentDocument();
  if (document == nullptr) return;
  RefreshLayerList();
  UpdateScreenCaptureProtection();
  ZODCompareController* controller = OpenDocumentController();
  if (controller != nullptr && parameters)
    controller->SetPageScrollMode(parameters->GetValue(u"enablepagechangeonscroll").flag);
  document->SetForceDocViewBehavior(GetForceDocViewBehavior());
  // The view takes its background from the settings by its page's kind; the control keeps the
  // mode it took.
  if (CSettings* settings = DisplaySettings(); settings != nullptr && triadManager->GetView() != nullptr)
    backgroundMode = settings->GetInt(DisplayOption::kSection, triadManager->GetView()->BackgroundModeKey());
  ApplyDefaultBackground();
  ApplyDefaultMonochrome();
  if (findBar) findBar->ResetSearch();
  if (triadManager->GetView() != nullptr) {
    RunStartupSearch();
    HighlightTerms();
    ApplyFitMode();
    fitOnFirstPage = true;
  }
  OpenNamedChangemark();
}

void COrlixXView::ApplyFitMode() {
  if (!parameters) return;
  constexpr int kFitWidthMode = 1, kFitAllMode = 2;
  const int mode = parameters->GetValue(u"fitmode").number;
  if (parameters->GetValue(u"loadfitwidth").flag || mode == kFitWidthMode) FitWidth();
  else if (mode == kFitAllMode) FitAll();
}

// A changemark the parameters name opens in the changemark panel, a checkview in the view; the
// panels are brought up to date first.
void COrlixXView::OpenNamedChangemark() {
  if (panelContainer) panelContainer->Refresh();
  if (!parameters) return;
  constexpr LONG kByMarkupId = 2, kCheckview = 3;
  const auto named = [](const DLString& value) {
    return !value.EqualsNoCase(u"<|void|>") && !value.EqualsNoCase(u"<|suppress|>");
  };
  const DLString changemark = parameters->GetValue(u"autoloadchangemark").text;
  const DLString checkview = parameters->GetValue(u"autoloadcheckview").text;
  IOrlixClientXView_1* self = this;
  if (parameters->GetValue(u"autoloadchangemarkpanel").flag || named(changemark))
    self->ExecuteChangemark(com::Bstr(changemark.GetData()).Get(), kByMarkupId);
  else if (named(checkview))
    self->ExecuteChangemark(com::Bstr(checkview.GetData()).Get(), kCheckview);
}

void COrlixXView::RunStartupSearch() {
  const DLString text = parameters ? parameters->GetValue(u"searchtextatstartup").text : DLString();
  if (!findBar || !documentOpen || text.GetLength() == 0) return;
  findBar->SetSearchText(text);
  findBar->Search(true);
}

void COrlixXView::HighlightTerms() {
  if (!findBar || !documentOpen || !parameters || OpenDocumentController() == nullptr) return;
  const DLString& terms = parameters->GetValue(u"highlightterms").text;
  DLString warning;
  // Terms longer than the find box holds are no query of the user's: none is highlighted.
  if (terms.GetLength() > CFindbarCtrl::kMaxSearchText) {
    warning.Format(u"The highlight terms were not applied: %d characters, more than the %d a search holds\n",
                   terms.GetLength(), CFindbarCtrl::kMaxSearchText);
    OutputDebugStringW(warning.GetData());
    return;
  }
  DLString reason;
  if (findBar->ShowTerms(terms, reason)) return;
  warning.Format(u"The highlight terms were not applied: %s\n", reason.GetData());
  OutputDebugStringW(warning.GetData());
}

void COrlixXView::ReadHostPageAddress() {
  hostPageAddress = hostPageFolder = DLString();
  if (!htmlDocument) return;
  BSTR url = nullptr;
  if (FAILED(htmlDocument->get_URL(&url)) || url == nullptr) return;
  hostPageAddress = DLString(url, static_cast<int>(SysStringLen(url)));
  SysFreeString(url);
  // The folder of the page: the address before its query, up to its last '/'.
  int end = hostPageAddress.Find(u"?");
  if (end < 0) end = hostPageAddress.GetLength();
  const char16_t* text = hostPageAddress.GetData();
  while (end > 0 && text[end - 1] != u'/') --end;
  hostPageFolder = hostPageAddress.Left(end);
}

void COrlixXView::OnDocumentOpened() {
  ++documentSerial;
  viewStates->Clear();
  viewStates->ClearViewPins();
  if (parameters) parameters->ApplyOnDocumentOpened();
  if (documentDrawingWnd) {
    const HWND drawing = documentDrawingWnd->GetHwnd();
    documentDrawingWnd->OnDocumentLoaded();
    if (IsWindowVisible(drawing) && IsWindowEnabled(drawing)) SetFocus(drawing);
  }
  if (markupManager) markupManager->OnDocumentLoaded();
  RefreshScrollBars();
  if (navigationBar) navigationBar->OnDocumentLoaded();
  if (taskBar) taskBar->Refresh();
  if (markupToolsBar) markupToolsBar->OnDocumentLoaded();
  if (panelContainer) panelContainer->OnDocumentLoaded();
  if (bannerBar) UpdateControlVisibility();
  ShowStartupSidePanel();
  viewEvents.Fire_FileLoaded(source.filename.GetData());
  NotifyListener(kListenerDocLoaded, DLString());
}

bool COrlixXView::CloseDocument(bool forced) {
  if (!initialised || !documentOpen) return false;
  // An edited markup or stamp template with changes asks first; Cancel keeps the document.
  // A forced close (the control going away) does not ask.
  if (!forced) {
    IOrlixClientXView_1* self = this;
    LONG cancelled = 0;
    self->CloseMarkupEdit(1, &cancelled);
    self->CloseMarkupStampTemplate(1, &cancelled);
    if (cancelled != 0) return false;
  }
  hostPageAddress = DLString();
  inHtmlPage = false;
  sessionLogEvent.reset();  // ends the user session in the activity log
  appendedFlag = false;
  hasTextIndex = false;
  OnDocumentClosed();
  sidePanelShown = false;
  return true;
}

void COrlixXView::OnDocumentClosed() {
  // The collection stops while its document is still there.
  if (findBar) findBar->ResetSearch();
  const bool compareLoaded = triadManager->GetCompareDocument() != nullptr;
  const DLString compareName = source.compareFilename;
  // The markups go while the document they are attached to is still there, and the tours that
  // stood on them before.
  entityTour.reset();
  if (panelContainer) panelContainer->OnMarkupClosed();
  if (markupManager) markupManager->OnDocumentClosed();
  documentOpen = false;
  viewStates->Clear();
  viewStates->ClearViewPins();
  errorMessage = LoadResourceString(*this, kNoErrorString);
  if (documentDrawingWnd) documentDrawingWnd->OnDocumentClosed();
  if (horizontalScrollBar) horizontalScrollBar->OnDocumentClosed();
  if (verticalScrollBar) verticalScrollBar->OnDocumentClosed();
  if (navigationBar) navigationBar->OnDocumentClosed();
  if (taskBar) taskBar->Refresh();
  if (panelContainer) panelContainer->OnDocumentClosed();
  if (infoBar) infoBar->Refresh();
  if (bannerBar) bannerBar->Refresh();
  CloseTextCompare();
  ClearDocumentState();
  if (compareLoaded) viewEvents.Fire_CompareFileClosed(compareName.GetData());
  viewEvents.Fire_FileClosed();
  NotifyListener(kListenerDocClosed, DLString());
  if (fileIO) fileIO->ClearDownloads();
}

void COrlixXView::ClearDocumentState() {
  // The panel that was open opens at the next start; the panels close with the document.
  StoreSidePanelSetting();
  if (sidePanelShown) SetDisplayPanel(1, 0);
  ResetNames();
  calibrationChanged = false;
  compareShown = false;
  reportedPage = 0;
  if (initialised) {
    LayoutChildWindows();
    InvalidateRect(Window(), nullptr, TRUE);
    UpdateWindow(Window());
  }
  triadManager->DestroyTriad();
}

void COrlixXView::OpenCompareFile() {
  const DLString name = source.compareFilename;
  compareMode = true;
  DLString local = name;
  DLString kind;
  DLString title;
  const uint8_t* buffer = nullptr;
  uint64_t size = 0;
  bool streamFlag = false;
  int code = kErrorSourceNotLocal;
  if (ResolveSourceFile(local, kind, buffer, size, title, streamFlag)) {
    localCompareName = local;
    code = triadManager->OpenCompareDocument(local, kind, buffer, static_cast<int32_t>(size), streamFlag);
  }
  compareMode = false;
  if (code == 0) {
    ShowCompareDocument();
    viewEvents.Fire_CompareFileLoadSuccess(name.GetData());
  } else {
    triadManager->CloseCompareDocument();
    RefreshCompareBar();
    viewEvents.Fire_CompareFileLoadFailure(name.GetData());
  }
  errorManager->Clear();
}

// The compare bar follows whether a compare document is attached, and the rows make room for it.
void COrlixXView::RefreshCompareBar() {
  if (compareBar) compareBar->Refresh();
  if (initialised) LayoutChildWindows();
}

bool COrlixXView::IsCompareActive() { return triadManager && triadManager->IsCompareActive(); }

void COrlixXView::LeaveCompareMode() {
  closingCompare = true;
  put_CompareViewMode(ZODCompareView::kPrimaryOnly);
  CloseTextCompare();
  triadManager->CloseCompareDocument();
  localCompareName = GetNoFileText();
  compareSourceKind = DLString();
  closingCompare = false;
  RefreshCompareBar();
}

void COrlixXView::FireCompareFileClosed(const DLString& name) { viewEvents.Fire_CompareFileClosed(name.GetData()); }

void COrlixXView::OpenMarkupReview(const DLString& names) {
  const com::Bstr value(std::u16string_view(names.GetData(), static_cast<size_t>(names.GetLength())));
  static_cast<IOrlixClientXView_1*>(this)->OpenMarkupReview(value.Get());
}

void COrlixXView::OpenMarkupEdit(const DLString& name) {
  const com::Bstr value(std::u16string_view(name.GetData(), static_cast<size_t>(name.GetLength())));
  static_cast<IOrlixClientXView_1*>(this)->OpenMarkupEdit(value.Get());
}

DLString COrlixXView::GetUserName() {
  DLString user = parameters ? parameters->GetValue(kKeyUserName).text : DLString();
  if (user.GetLength() == 0 && parameters) user = parameters->GetMachineUserName();
  return user.GetLength() > 0 ? user : DLString(u"Unknown");
}

bool COrlixXView::CanUseMouseTool(int tool) {
  // The stamp tool's command is available once a stamp template was chosen. The signature tool
  // places the user's mark of the chosen type.
  if (!IsCommandAvailable(MouseToolCommand(tool))) return false;
  constexpr int kSignatureTool = 55;
  return tool != kSignatureTool || PrepareSignatureTool();
}

bool COrlixXView::IsMeasureToolActive() {
  SHORT tool = 0;
  static_cast<IOrlixClientXView_1*>(this)->get_MouseTool(&tool);
  return MeasureTools::IsMeasureTool(tool);
}

void COrlixXView::SetMouseTool(int tool) {
  if (!CanUseMouseTool(tool)) return;
  storedMouseTool = tool;
  ZODController* controller = documentOpen && triadManager ? triadManager->GetActiveController() : nullptr;
  if (controller != nullptr && controller->GetMouseTool() != tool) controller->SetMouseTool(tool);
}

}  // namespace OXU
