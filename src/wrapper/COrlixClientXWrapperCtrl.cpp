#include "wrapper/COrlixClientXWrapperCtrl.h"

#include "http/HttpManager.h"
#include "http/Logger.h"
#include "platform/com/Runtime.h"
#include "platform/com/ole/ControlSite.h"
#include "platform/kernel/modules.h"
#include "platform/res/ResourceWindows.h"
#include "platform/win/Win.h"
#include "platform/win/dialogs/Dialogs.h"
#include "_IOrlixClientXViewEvents_1.h"
#include "wrapper/ViewerEventRelay.h"
#include "wrapper/WrapperModule.h"

namespace wrapper {

namespace {

void Trace(const std::u16string& text) { http::Logger::GetInstance().Log(http::kTrace, text); }

constexpr char16_t kHttpFailure[] = u"There was a failure initializing the Http Library!";
constexpr char16_t kPluginFailure[] =
    u"There was a failure downloading the Integration Dll! Please check the IntegrationUrl OrlixXParam.";
constexpr char16_t kCreationFailure[] = u"There was a failure creating the Orlix! ActiveX Control!";
constexpr char16_t kFolderFailure[] =
    u"There was a failure determining where the Orlix! ActiveX Control is registered!";

std::u16string Number(long value) {
  const std::string digits = std::to_string(value);
  return std::u16string(digits.begin(), digits.end());
}

}  // namespace

COrlixClientXWrapperCtrl::COrlixClientXWrapperCtrl() {
  Trace(u"COrlixClientXWrapperCtrl::COrlixClientXWrapperCtrl() begin");
  // Template 104's 100 by 100 dialog units at the shell font's 6 by 13 base units, in HIMETRIC.
  Extent() = SIZEL{100 * 6 / 4 * 2540 / 96, 100 * 13 / 8 * 2540 / 96};
}

COrlixClientXWrapperCtrl::~COrlixClientXWrapperCtrl() {
  Trace(u"COrlixClientXWrapperCtrl::~COrlixClientXWrapperCtrl() begin");
  if (Window()) DeactivateInPlace();
  if (m_pSelfUnknown) m_pSelfUnknown->Release();
  if (m_pView) m_pView->Release();
  // Also when no viewer ever appeared: the plug-in goes with the control.
  ReleaseIntegration();
}

HRESULT COrlixClientXWrapperCtrl::QueryInterface(REFIID riid, void** object) {
  if (object != nullptr && riid == IID_IOrlixClientXIntegrationFileIOEvents) {
    *object = static_cast<IOrlixClientXIntegrationFileIOEvents*>(this);
    AddRef();
    return S_OK;
  }
  return WrapperCtrlBase::QueryInterface(riid, object);
}

HRESULT COrlixClientXWrapperCtrl::FindEventPoint(REFIID riid, IConnectionPoint** point) {
  return com::FindConnectionPointIn({&events_}, riid, point);
}

// ---- the members with logic of their own

HRESULT COrlixClientXWrapperCtrl::put_OrlixXParams(BSTR text) {
  Trace(u"put_OrlixXParams(): ");
  m_params.SetParamString(std::u16string(com::BstrView(text)));
  if (!m_params.GetParamString().empty()) {
    ApplyParams();
    Trace(m_params.LoggableParamString() + u"\n");
  }
  return S_OK;
}

HRESULT COrlixClientXWrapperCtrl::SetOrlixXParam(BSTR name, BSTR value, LONG updateAll) {
  if (m_pView == nullptr) return S_FALSE;
  const HRESULT hr = m_pView->SetOrlixXParam(name, value, updateAll);
  if (hr == S_OK && m_pEventHandler != nullptr)
    m_pEventHandler->SetParam(std::u16string(com::BstrView(name)), std::u16string(com::BstrView(value)));
  return hr;
}

HRESULT COrlixClientXWrapperCtrl::IsControlReadyForEventBinding(LONG* ready) {
  Trace(u"IsControlReadyForEventBinding()");
  if (ready == nullptr) return E_POINTER;
  if (m_params.GetBoolParam(u"lateactivexeventbinding")) {
    Trace(u"IsControlReadyForEventBinding() : lateactivexeventbinding=true");
    *ready = m_controlInitializedPending ? 1 : 0;
  } else {
    Trace(u"IsControlReadyForEventBinding() : lateactivexeventbinding=false");
    *ready = 1;
  }
  return S_OK;
}

HRESULT COrlixClientXWrapperCtrl::FinishControlInitialization() {
  Trace(u"FinishControlInitialization()");
  if (!m_params.GetBoolParam(u"lateactivexeventbinding")) {
    Trace(u"FinishControlInitialization() : lateactivexeventbinding=false");
    return S_OK;
  }
  Trace(u"FinishControlInitialization() : lateactivexeventbinding=true");
  if (m_controlInitializedPending) {
    Trace(u"FinishControlInitializationHelper() invoked");
    Fire_ControlInitialized();
    m_controlInitializedPending = false;
  }
  return S_OK;
}

// ---- parameters and start-up

void COrlixClientXWrapperCtrl::ApplyParams() {
  const ParameterMap& map = m_params.Map();
  const http::LaunchParameters launch(map.begin(), map.end());
  http::ApplyLoggingParameters(launch);
  std::u16string error;
  if (!http::HttpManager::GetInstance().Initialize(launch, error)) {
    ShowFailureText(true, kHttpFailure);
    return;
  }
  if (m_pView == nullptr) {
    m_paramsPending = true;
    return;
  }
  ShowFailureText(false, u"");
  if (!LoadIntegrationPlugin()) {
    ShowFailureText(true, kPluginFailure);
    return;
  }
  DownloadResourceDll();
  ReportDownloadFailures();
  const std::u16string& text = m_params.GetParamString();
  com::Bstr copy{std::u16string_view(text)};
  m_pView->put_OrlixXParams(copy.Get());
  m_paramsApplied = true;
  m_paramsPending = false;
  events_.Fire_OrlixXParamsSet(nullptr);
  if (m_pEventHandler) m_pEventHandler->OrlixXParamsSet(nullptr);
}

bool COrlixClientXWrapperCtrl::DetermineRuntimeDllPathLocation(std::u16string& folder) {
  Trace(u"COrlixClientXWrapperCtrl::DetermineRuntimeDllPathLocation() called");
  HMODULE module = WrapperInstance();
  if (module == nullptr) {
    http::Logger::GetInstance().Log(http::kError, u"Call to GetModuleHandle failed with error code " + Number(GetLastError()));
    return false;
  }
  char16_t name[MAX_PATH] = {};
  const DWORD length = GetModuleFileNameW(module, name, MAX_PATH);
  if (length == 0 || length >= MAX_PATH) {
    http::Logger::GetInstance().Log(http::kError, u"Call to GetModuleFileName failed with error code " + Number(GetLastError()));
    return false;
  }
  const std::u16string path(name, length);
  const size_t slash = path.find_last_of(u"/\\");
  folder = slash == std::u16string::npos ? std::u16string() : path.substr(0, slash + 1);
  m_params.SetDllPath(folder);
  // The keys that packages must be signed with lie beside the module, never where a page says.
  trust_ = PackageTrust::FromSettingsFile(folder + kSettingsFileName);
  return true;
}

HRESULT COrlixClientXWrapperCtrl::CreateActiveXControls(int dialogId) {
  (void)dialogId;
  Trace(u"COrlixClientXWrapperCtrl::CreateActiveXControls() begin");
  if (!m_failureText.empty()) {
    ShowFailureText(true, m_failureText);
    return S_FALSE;
  }
  std::u16string folder;
  if (!DetermineRuntimeDllPathLocation(folder)) {
    ShowFailureText(true, kFolderFailure);
    return S_FALSE;
  }
  bool ok = true;
  if (!m_params.GetParamString().empty()) {
    ok = LoadIntegrationPlugin();
    if (ok) {
      DownloadResourceDll();
      ReportDownloadFailures();
    }
  }
  const HRESULT hr = com::CreateActiveXControls(dialog_);
  if (!ok) ShowFailureText(true, kPluginFailure);
  else if (hr != S_OK) ShowFailureText(true, kCreationFailure);
  else ShowFailureText(false, u"");
  return hr;
}

// ---- the window

HWND COrlixClientXWrapperCtrl::CreateControlWindow(HWND parent, const RECT& where) {
  com::RegisterActiveXItemClass();
  HWND dialog = CreateDialogParamW(WrapperInstance(), MAKEINTRESOURCEW(kDialogId), parent, &DialogProcedure,
                                   reinterpret_cast<LPARAM>(this));
  if (dialog == nullptr) {
    dialog_ = nullptr;
    return nullptr;
  }
  ShowWindow(dialog, SW_SHOWNA);
  BindViewerEvents(true);
  MoveWindow(dialog, where.left, where.top, where.right - where.left, where.bottom - where.top, TRUE);
  return dialog;
}

INT_PTR COrlixClientXWrapperCtrl::DialogProcedure(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_INITDIALOG) {
    auto* control = reinterpret_cast<COrlixClientXWrapperCtrl*>(lParam);
    SetWindowLongPtrW(dialog, DWLP_USER, lParam);
    control->dialog_ = dialog;
    if (FAILED(control->CreateActiveXControls(kDialogId))) {
      DestroyWindow(dialog);
      return FALSE;
    }
    control->OnInitDialog();
    return TRUE;
  }
  auto* control = reinterpret_cast<COrlixClientXWrapperCtrl*>(GetWindowLongPtrW(dialog, DWLP_USER));
  if (control == nullptr) return FALSE;
  switch (message) {
    case WM_ERASEBKGND:
      SetWindowLongPtrW(dialog, DWLP_MSGRESULT, 1);
      return TRUE;
    case WM_SIZE:
      control->OnSize(LOWORD(lParam), HIWORD(lParam));
      return TRUE;
    case WM_DESTROY:
      control->OnDestroy();
      return TRUE;
    case WM_NCDESTROY:
      SetWindowLongPtrW(dialog, DWLP_USER, 0);
      if (control->dialog_ == dialog) control->dialog_ = nullptr;
      return FALSE;
    default:
      (void)wParam;
      return FALSE;
  }
}

void COrlixClientXWrapperCtrl::OnInitDialog() {
  Trace(u"OnInitDialog() begin");
  for (HWND ancestor = GetParent(dialog_); ancestor != nullptr; ancestor = GetParent(ancestor)) {
    char16_t name[32] = {};
    GetClassNameW(ancestor, name, 32);
    if (std::u16string_view(name) == u"IEFrame") {
      m_hWndIEFrame = ancestor;
      break;
    }
  }
  m_dialogInitialized = true;
}

void COrlixClientXWrapperCtrl::OnSize(int width, int height) {
  Trace(u"COrlixClientXWrapperCtrl::OnSize() begin: " + Number(width) + u", " + Number(height));
  HWND viewer = GetDlgItem(dialog_, kViewerId);
  constexpr UINT kKeepOrder = SWP_NOZORDER | SWP_NOACTIVATE;
  if (viewer) {
    if (m_paramsApplied) SetWindowPos(viewer, nullptr, 0, 0, width, height, kKeepOrder);
    else SetWindowPos(viewer, nullptr, width / 2, height / 2, 0, 0, kKeepOrder);
  }
  if (HWND text = GetDlgItem(dialog_, kFailureTextId)) SetWindowPos(text, nullptr, 0, 0, width, height, kKeepOrder);
  if (m_dialogInitialized && viewer && m_pView == nullptr) SetOrlixClientXViewInterfacePtr();
}

void COrlixClientXWrapperCtrl::SetOrlixClientXViewInterfacePtr() {
  if (m_pView) return;
  Trace(u"SetOrlixClientXViewInterfacePtr() view interface ptr setup begin");
  if (FAILED(com::GetDlgControl(dialog_, kViewerId, IID_IOrlixClientXView_1, reinterpret_cast<void**>(&m_pView))) ||
      m_pView == nullptr) {
    m_pView = nullptr;
    return;
  }
  try {
    if (SUCCEEDED(WrapperCtrlBase::QueryInterface(IID_IUnknown, reinterpret_cast<void**>(&m_pSelfUnknown)))) {
      Trace(u"SetOrlixClientXViewInterfacePtr() view advise setup begin");
      auto container = com::ComPtr<IConnectionPointContainer>::QueryFrom(m_pView);
      com::ComPtr<IConnectionPoint> point;
      if (container &&
          SUCCEEDED(container->FindConnectionPoint(IID_IOrlixClientXIntegrationFileIOEvents, point.Receive())))
        point->Advise(m_pSelfUnknown, &m_dwFileIOCookie);
    }
    // The handler hears of the viewer once there is one.
    if (m_pEventHandler) m_pEventHandler->SetViewerInterface(m_pView);
    if (m_params.GetBoolParam(u"lateactivexeventbinding")) {
      Trace(u"NOT Fire_ControlInitialized() YET");
      m_controlInitializedPending = true;
    } else {
      Fire_ControlInitialized();
    }
  } catch (...) {
    m_pView->Release();
    m_pView = nullptr;
  }
}

void COrlixClientXWrapperCtrl::Fire_ControlInitialized() {
  Trace(u"Fire_ControlInitialized()");
  events_.Fire_ControlInitialized(0);
  RECT client{};
  GetClientRect(dialog_, &client);
  if (HWND viewer = GetDlgItem(dialog_, kViewerId)) MoveWindow(viewer, 0, 0, client.right, client.bottom, TRUE);
  if (m_paramsPending) ApplyParams();
  if (m_pEventHandler) m_pEventHandler->ControlInitialized(0);
}

void COrlixClientXWrapperCtrl::ShowFailureText(bool show, const std::u16string& text) {
  m_failureText = text;
  if (dialog_ == nullptr) return;
  SetDlgItemTextW(dialog_, kFailureTextId, show ? text.c_str() : u"");
  if (HWND viewer = GetDlgItem(dialog_, kViewerId)) ShowWindow(viewer, show ? SW_HIDE : SW_SHOW);
  if (HWND label = GetDlgItem(dialog_, kFailureTextId)) ShowWindow(label, show ? SW_SHOW : SW_HIDE);
}

// ---- teardown

HRESULT COrlixClientXWrapperCtrl::InPlaceDeactivate() {
  if (dialog_) {
    if (HWND viewer = GetDlgItem(dialog_, kViewerId)) DestroyWindow(viewer);
  }
  BindViewerEvents(false);
  return DeactivateInPlace();
}

void COrlixClientXWrapperCtrl::BindViewerEvents(bool bind) {
  if (!bind) {
    if (viewerEvents_ && relayCookie_) viewerEvents_->Unadvise(relayCookie_);
    relayCookie_ = 0;
    viewerEvents_.Reset();
    if (relay_) relay_->Disconnect();
    relay_.Reset();
    return;
  }
  com::ComPtr<IConnectionPointContainer> container;
  if (relayCookie_ || dialog_ == nullptr ||
      FAILED(com::GetDlgControl(dialog_, kViewerId, IID_IConnectionPointContainer,
                                reinterpret_cast<void**>(container.Receive()))) ||
      FAILED(container->FindConnectionPoint(IID__IOrlixClientXViewEvents_1, viewerEvents_.Receive())))
    return;
  relay_ = com::Make<ViewerEventRelay>(nullptr, this);
  if (!relay_ || FAILED(viewerEvents_->Advise(static_cast<IDispatch*>(relay_.Get()), &relayCookie_))) {
    relayCookie_ = 0;
    viewerEvents_.Reset();
    relay_.Reset();
  }
}

void COrlixClientXWrapperCtrl::OnDestroy() {
  Trace(u"COrlixClientXWrapperCtrl::OnDestroy() begin");
  if (m_hWndIEFrame) {
    ShowWindow(m_hWndIEFrame, SW_SHOW);
    SetForegroundWindow(m_hWndIEFrame);
  }
  BindViewerEvents(false);
  if (m_pView == nullptr) return;
  if (HWND viewer = GetDlgItem(dialog_, kViewerId)) DestroyWindow(viewer);
  if (auto container = com::ComPtr<IConnectionPointContainer>::QueryFrom(m_pView)) {
    com::ComPtr<IConnectionPoint> point;
    if (m_dwFileIOCookie &&
        SUCCEEDED(container->FindConnectionPoint(IID_IOrlixClientXIntegrationFileIOEvents, point.Receive())))
      point->Unadvise(m_dwFileIOCookie);
  }
  m_dwFileIOCookie = 0;
  if (m_pSelfUnknown) m_pSelfUnknown->Release();
  m_pSelfUnknown = nullptr;
  ReleaseIntegration();
  m_pView->Release();
  m_pView = nullptr;
  CoFreeUnusedLibraries();
}

}  // namespace wrapper
