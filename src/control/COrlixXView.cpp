/*
 * Builds the control's services, takes them down and answers the questions those services ask of
 * their owner. FinalConstruct makes the triad manager, parameters, error manager and the
 * measurement, export and print drivers; the destructor closes the document through the triad
 * manager before it lets them go. Many answers combine the parameters, the source names and the
 * active triad, and fall back to a fixed value when the service they need is absent. Requests to
 * the host leave through viewEvents.
 */
#include "control/COrlixXView.h"
#include "control/KeystrokeHandler.h"
#include "control/CFocusViewDlg.h"
#include "control/MarkupEntityTour.h"

#include "control/CDocumentDrawingWnd.h"
#include "control/ControlExportHost.h"
#include "control/ControlPrintHost.h"
#include "control/ControlMeasurementHost.h"
#include "control/ListenerRequests.h"
#include "compare/CTextCompareContainerCtrl.h"
#include "compare/CTextCompareResizeCtrl.h"
#include "export/CAdvPrintSettings.h"
#include "control/automation/FileRequestEvents.h"
#include "control/automation/OwnerEvents.h"
#include "control/services/CControlParameters.h"
#include "control/services/CDLOXErrorManager.h"
#include "control/services/ControlStringIds.h"
#include "control/services/ParameterKeyIndex.h"
#include "control/services/ZODFileIO.h"
#include "control/services/ZODTriadManager.h"
#include "foundation/LogEvents.h"
#include "foundation/VersionInfo.h"
#include "platform/crt16/runtime_locale.h"
#include "platform/kernel/modules.h"
#include "ui/markup/CMrkEntityManager.h"
#include "ui/markup/CMrkPropsCtrl.h"
#include "ui/markup/CMrkbarCtrl.h"
#include "ui/tasks/CMeasureResultsCtrl.h"
#include "ui/tasks/CMeasurebarCtrl.h"
#include "ui/tasks/CTakeoffbarCtrl.h"
#include "ui/markup/ZODBannerCtrl.h"
#include "ui/markup/ZODMarkupManager.h"
#include "ui/shell/CInfobarCtrl.h"
#include "ui/shell/CPanelContainerCtrl.h"
#include "ui/shell/CPanelToggleCtrl.h"
#include "ui/shell/CTaskbarCtrl.h"
#include "ui/tasks/CFindbarCtrl.h"
#include "ui/tasks/CRedactionbarCtrl.h"
#include "ui/tasks/ZODCompareCtrl.h"
#include "ui/shell/CNavToolsCtrl.h"
#include "ui/shell/ZODSplashCtrl.h"
#include "ui/shell/ZODHorScrollCtrl.h"
#include "ui/shell/ZODVertScrollCtrl.h"
#include "ui/tasks/MeasurementManager.h"
#include "ui/tasks/ZODExportManager.h"
#include "ui/tasks/ZODPrintCtrl.h"

namespace OXU {

namespace {

constexpr unsigned kNoErrorString = 382;
constexpr unsigned kLanguageString = 716;
// Asking for a network password is a command of its own, on only when the host allows it.

const char kModuleAnchor = 0;

// Who asks the host for a signature mark: the user and the document's id and version
// parameters.
SignatureRequester SignatureRequesterOf(const DLString& user, const CControlParameters& parameters) {
  return {user, parameters.GetValue(kKeyDocId).text, parameters.GetValue(kKeyDocVersion).text};
}

// The runtime locale that the resources' language asks for: the user's default unless the
// resources are Japanese, Korean or Spanish.
const char16_t* LocaleForLanguage(const DLString& language) {
  if (language.Compare(u"JP") == 0) return u"japanese";
  if (language.Compare(u"KO") == 0) return u"korean";
  if (language.Compare(u"ES") == 0) return u"esn";
  return u"";
}

}  // namespace

// Looks up the module by the address of a constant compiled into it, so the answer is this library
// and not the host's executable. The reference count is left unchanged, so callers must not free
// the handle.
HMODULE ControlModule() {
  HMODULE module = nullptr;
  GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                     reinterpret_cast<LPCWSTR>(&kModuleAnchor), &module);
  return module;
}

COrlixXView::COrlixXView() : source(*this), viewEvents(this), fileIOEvents(this) {}

HRESULT COrlixXView::FinalConstruct() {
  triadManager = std::make_unique<ZODTriadManager>(this);
  parameters = std::make_unique<CControlParameters>(this);
  errorManager = std::make_unique<CDLOXErrorManager>(this);
  customization = std::make_unique<CUICustomizationManager>(&commandFacts);
  viewStates = std::make_unique<COXViewStateManager>(&viewStateOwner);
  keystrokes = std::make_unique<KeystrokeHandler>(*this);
  activeFocusWindow = mainFocusWindow = nullptr;
  windowCreated = false;
  sidePanelShown = false;
  // No language library is loaded yet, so GetResourceModule answers the control's own module and
  // the language string is read from there, as are the texts below.
  ApplyResourceLocale();
  ResetNames();
  versionString = DLString(System::CVersionInfo(ControlModule()).GetVersionString().c_str());
  errorMessage = LoadResourceString(*this, kNoErrorString);
  hostPageAddress = hostPageFolder = helpUrl = DLString();
  hostFileEvents = integrationMode = false;
  acceptDroppedFiles = true;
  defaultSizes = {22.0f, 36.0f};
  // The rich edit control's library; the control goes on without it.
  richEditLibrary = LoadLibraryW(u"Riched20.dll");
  resourceLibrary = nullptr;
  // Each host is made before its driver, which receives only a plain pointer to it. The destructor
  // resets the drivers explicitly and leaves the hosts to the later member destruction, so the
  // pointers stay valid.
  measurementHost = std::make_unique<ControlMeasurementHost>(*this);
  measurementManager = std::make_unique<MeasurementManager>(nullptr, nullptr, measurementHost.get());
  exportHost = std::make_unique<ControlExportHost>(*this);
  exportManager = std::make_unique<ZODExportManager>(exportHost.get());
  printHost = std::make_unique<ControlPrintHost>(*this);
  printCtrl = std::make_unique<ZODPrintCtrl>(printHost.get());
  // Comes last, when the measurement, export and print drivers exist.
  parameters->BeginPersistedSettings();
  return S_OK;
}

COrlixXView::~COrlixXView() {
  // A host that releases the control without closing it: the window goes first, while the
  // control can still take its document down.
  DeactivateInPlace();
  // Null when FinalConstruct never ran. The triad goes before the application it belongs to is
  // shut down.
  if (triadManager) {
    triadManager->DestroyTriad();
    triadManager->GetApp().Shutdown();
  }
  // reset() stores null before it deletes the object, so owner answers that test parameters or
  // triadManager take their fallback if they are called during this teardown.
  errorManager.reset();
  measurementManager.reset();
  exportManager.reset();
  printCtrl.reset();
  parameters.reset();
  triadManager.reset();
  // The libraries are freed only after the services above are gone, since resource lookups go
  // through resourceLibrary while it is set.
  if (richEditLibrary) FreeLibrary(richEditLibrary);
  if (resourceLibrary) FreeLibrary(resourceLibrary);
  sessionLogEvent.reset();
}

// An unset name holds the "no file" text and not an empty string, so a test for emptiness does not
// tell whether a file is named. The kinds, in contrast, become empty.
void COrlixXView::ResetNames() {
  const DLString noFile = GetNoFileText();
  source.filename = source.compareFilename = source.mrkReviewFilename = source.mrkEditFilename = noFile;
  localSourceName = localCompareName = noFile;
  sourceKind = compareSourceKind = DLString();
}

void COrlixXView::ApplyResourceLocale() {
  _wsetlocale(LC_ALL, LocaleForLanguage(LoadResourceString(*this, kLanguageString)));
}

HINSTANCE COrlixXView::GetResourceModule() { return resourceLibrary ? resourceLibrary : ControlModule(); }

DLString COrlixXView::GetNoFileText() {
  DLString text = LoadResourceString(*this, ControlString::kNoFileLoaded);
  // The literal covers a resource module that lacks the string, so the names set by ResetNames are
  // never empty.
  return text.GetLength() > 0 ? text : DLString(u"No File Loaded");
}

// The name shown for the document: the host's display name, else the file's name as the host
// gave it; " - Appended" while files were appended; "%20" read as a blank.
DLString COrlixXView::GetDocumentTitle(bool evenWithoutDocument) {
  if (!documentOpen && !evenWithoutDocument) return DLString();
  const bool compareActive = GetCompareViewMode() == ZODCompareView::kCompareOnly;
  // The conditional yields a temporary DLString, whose life the reference extends to the end of
  // the method.
  const DLString& given = parameters ? parameters->GetValue(compareActive ? u"comparedisplayname" : u"displayname").text
                                     : DLString();
  // The error texts name the file by this title: without a display name it stays whole.
  DLString title = given.GetLength() > 0 ? given : compareActive ? source.compareFilename : source.filename;
  // With an appended file, "Plan%20A.dwg" becomes "Plan%20A.dwg - Appended" and then "Plan A.dwg -
  // Appended". The title is a copy, so the stored names keep their "%20". The compare document
  // never gets the suffix.
  if (!compareActive && appendedFlag) title += u" - Appended";
  title.Replace(u"%20", u" ");
  return title;
}

// Decided by the compareMode flag, whereas the title goes by the view mode; the two are separate
// tests.
DLString COrlixXView::GetActiveDocumentFileKind() { return compareMode ? compareSourceKind : sourceKind; }

DLString COrlixXView::GetExpiryText() {
  const int64_t expiry = rightsOwner.GetDocumentExpiryTime();
  // Zero and negative times both count as no expiry.
  if (expiry <= 0) return u"Never";
  DLString text;
  FormatTime(expiry, text, false);
  return text;
}

int COrlixXView::GetCompareViewMode() { return triadManager ? triadManager->compareViewMode : 5; }

std::array<uint8_t, 16> COrlixXView::GetInitialViewRecord() { return {}; }

bool COrlixXView::GetForceDocViewBehavior() {
  return parameters && parameters->GetValue(DLString(u"forcedocviewbehavior")).flag;
}

bool COrlixXView::GetSuppressInfoMessages() { return suppressInfoMessages; }

void COrlixXView::FireRequestInfoMessageDisplay(int code, const DLString& text, long& display) {
  FireInfoMessageDisplay(viewEvents, code, text, display);
}

bool COrlixXView::FireRequestInfoMessageDisplayEx(int code, const DLString& text, bool& answer) {
  return FireInfoMessageDisplayEx(viewEvents, code, text, answer);
}

// Needs the customization manager made in FinalConstruct; unlike the answers that use parameters,
// it has no fallback.
bool COrlixXView::IsCommandAvailable(int command) { return customization->IsCommandEnabled(command); }

void COrlixXView::FireFileIsPasswordProtected(int passwordType, long& prompt) {
  FirePasswordProtected(viewEvents, passwordType, source.filename, prompt);
}

bool COrlixXView::FireRequestNetworkCSFPassword(DLString& password) {
  return FireNetworkPasswordRequest(viewEvents, password);
}

void COrlixXView::FireFileRequest(int kind) { FireFileRequestEvent(viewEvents, kind); }

bool COrlixXView::FireTempOutputFileCreated(int kind, const DLString& fileName, bool& cancel) {
  // The qualifier is needed: the member of the same name hides the namespace function, and an
  // unqualified call would find only the member.
  return OXU::FireTempOutputFileCreated(viewEvents, kind, fileName, cancel);
}

bool COrlixXView::FireRequestRasterFileForSignatureMarkup(int type, DLString& fileName, bool& handled) {
  // Without parameters the request is not sent: the answer is false, and fileName and handled keep
  // the caller's values.
  return parameters && OXU::FireRequestRasterFileForSignatureMarkup(viewEvents, SignatureRequesterOf(GetUserName(), *parameters),
                                                                    type, fileName, handled);
}

bool COrlixXView::FireRequestSignatureStrings(std::array<DLString, 5>& marks, bool& handled, bool& suppressDialog) {
  return parameters &&
         OXU::FireRequestSignatureStrings(viewEvents, SignatureRequesterOf(GetUserName(), *parameters), marks, handled, suppressDialog);
}

void COrlixXView::FireReportSignatureStringsUpdate(const std::array<DLString, 5>& marks) {
  if (parameters)
    OXU::FireReportSignatureStringsUpdate(viewEvents, SignatureRequesterOf(GetUserName(), *parameters), marks);
}

int COrlixXView::GetTotalPages() {
  const ZODController* controller = triadManager ? triadManager->GetActiveController() : nullptr;
  // The count is the active controller's, and 0 once no document is open even if a controller
  // remains.
  return documentOpen && controller ? controller->GetPageCount() : 0;
}

HRESULT COrlixXView::FindEventPoint(REFIID riid, IConnectionPoint** point) {
  // The interface id selects between the viewer's events and the file I/O integration events; both
  // are offered here.
  return com::FindConnectionPointIn({&viewEvents, &fileIOEvents}, riid, point);
}

// ---- IAppController: the active triad's parts.

IRedlineableDocument* COrlixXView::GetActiveMarkupLayer() {
  if (!triadManager) return nullptr;
  CDLOXElaborateDocument* document = triadManager->GetCurrentDocument();
  // Borrowed from the current document, so the pointer must not be kept past its closing; null
  // when there is no document.
  return document ? &document->GetMarkupHost() : nullptr;
}

IRedlineableController* COrlixXView::GetMarkupController() {
  return triadManager ? triadManager->GetActiveController() : nullptr;
}

// Always null here, so callers must do without a navigator.
CChangemarkNavigator* COrlixXView::GetChangemarkNavigator() { return nullptr; }

IRedlineableView* COrlixXView::GetActiveViewPart() { return triadManager ? triadManager->GetView() : nullptr; }

}  // namespace OXU
