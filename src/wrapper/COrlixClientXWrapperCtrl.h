// The wrapper control a web page embeds. Its window is a dialog (template 104) that hosts the
// viewer control as item 201 and shows a failure text in item 202 in its place. Around the
// viewer it takes one launch parameter string, installs and loads the integration plug-in the
// parameters name, installs the components they name, serves the viewer's integration calls by
// handing them to the plug-in (its CIntegration part), mirrors the viewer's interface member for
// member and relays the viewer's events to the page and the plug-in's event handler.
#pragma once

#include <memory>
#include <string>

#include "IOrlixClientXView_1.h"
#include "IOrlixClientXWrapperCtrl_1.h"
#include "OrlixClientXWrapperCtrl_1.h"
#include "_IOrlixClientXWrapperCtrlEvents_1.h"
#include "control/services/CIntegrationForwarder.h"
#include "control/services/IOrlixClientXIntegrationFileIOEvents.h"
#include "platform/com/ole/ControlBase.h"
#include "wrapper/IntegrationWrapper.h"
#include "wrapper/LoaderPackages.h"
#include "wrapper/PackageSignature.h"
#include "wrapper/WrapperParameters.h"

namespace wrapper {

class COrlixClientXWrapperCtrl;
class ViewerEventRelay;
using WrapperCtrlBase = com::ControlBase<COrlixClientXWrapperCtrl, IOrlixClientXWrapperCtrl_1Forwarding<COrlixClientXWrapperCtrl>,
                                         &OrlixClientXWrapperCtrl_1ClassInfo>;
using IntegrationPart = OXU::CIntegrationForwarder<COrlixClientXWrapperCtrl, IOrlixClientXIntegrationFileIOEvents>;

class COrlixClientXWrapperCtrl final : public WrapperCtrlBase, public IntegrationPart {
 public:
  static constexpr int kDialogId = 104, kViewerId = 201, kFailureTextId = 202;

  COrlixClientXWrapperCtrl();
  ~COrlixClientXWrapperCtrl() override;

  // One identity for the control and its file-I/O sink part.
  HRESULT QueryInterface(REFIID riid, void** object) override;
  ULONG AddRef() override { return WrapperCtrlBase::AddRef(); }
  ULONG Release() override { return WrapperCtrlBase::Release(); }

  // The viewer every mirrored member is handed to; null while there is none.
  IOrlixClientXView_1* Target() const { return m_pView; }

  // The members with logic of their own.
  HRESULT put_OrlixXParams(BSTR text) override;
  HRESULT SetOrlixXParam(BSTR name, BSTR value, LONG updateAll) override;
  HRESULT IsControlReadyForEventBinding(LONG* ready) override;
  HRESULT FinishControlInitialization() override;

  // The control's window: the dialog with the viewer.
  void OnDraw(HDC, const RECT&) override {}
  HWND CreateControlWindow(HWND parent, const RECT& where) override;
  HRESULT InPlaceDeactivate() override;
  HRESULT FindEventPoint(REFIID riid, IConnectionPoint** point);

  // The CIntegration operations the wrapper adds to.
  Text Intg_GetIntegrationDescr() override;
  bool Intg_GetServerParams(OXU::IntegrationParameterMap& params) override;
  bool Intg_Initialize(const OXU::IntegrationParameterMap& params, HWND parent, IUnknown* viewer) override;
  bool Intg_GetFile(const Text& docId, const Text& docVersion, int32_t index, Text& localPath, const uint8_t*& data,
                    uint64_t& size, Text& extension, bool& byteRanges) override;

  // What the event relay reaches.
  CProxy_IOrlixClientXWrapperCtrlEvents_1& Events() { return events_; }
  COrlixXViewEventHandler* EventHandler() const { return m_pEventHandler; }
  OXU::CIntegration* Integration() const { return m_pIntegration; }

  const CWrapperParameters& Params() const { return m_params; }
  const std::u16string& FailureText() const { return m_failureText; }

 private:
  friend IntegrationPart;
  template <class Call>
  bool Forward(Call call) {
    OXU::CIntegration* to = m_pIntegration;
    return to != nullptr && call(*to);
  }

  static INT_PTR DialogProcedure(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

  void ApplyParams();
  HRESULT CreateActiveXControls(int dialogId);
  bool DetermineRuntimeDllPathLocation(std::u16string& folder);
  void SetOrlixClientXViewInterfacePtr();
  void Fire_ControlInitialized();
  void ShowFailureText(bool show, const std::u16string& text);
  void OnInitDialog();
  void OnSize(int width, int height);
  void OnDestroy();
  void BindViewerEvents(bool bind);

  // The plug-in (WrapperPlugin.cpp).
  bool LoadIntegrationPlugin();
  bool IsSameIntegration(const std::u16string& url, const std::u16string& version) const;
  bool LoadIntegration(const std::u16string& name, const std::u16string& version, const std::u16string& folder,
                       const std::u16string& url, const std::u16string& baseUrl, std::u16string* error);
  void ReleaseIntegration();
  bool DownloadResourceDll();
  void ReportDownloadFailures();
  bool LoadersOnDemand_DownloadRequiredLoaders(const OXU::IntegrationTypeSet& extensions);

  bool m_paramsApplied = false;
  bool m_dialogInitialized = false;
  bool m_paramsPending = false;
  bool m_controlInitializedPending = false;
  IOrlixClientXView_1* m_pView = nullptr;
  IUnknown* m_pSelfUnknown = nullptr;
  DWORD m_dwFileIOCookie = 0;
  CWrapperParameters m_params;
  std::unique_ptr<IntegrationWrapper> m_pIntegrationWrapper;
  OXU::CIntegration* m_pIntegration = nullptr;
  COrlixXViewEventHandler* m_pEventHandler = nullptr;
  HWND m_hWndIEFrame = nullptr;
  std::u16string m_loadedIntegrationUrl, m_loadedIntegrationVersion;
  Bandaid_LoadersOnDemand_FileLoaderMapping m_loaderMapping{&m_params};
  std::u16string m_failureText;

  HWND dialog_ = nullptr;
  PackageTrust trust_;
  CProxy_IOrlixClientXWrapperCtrlEvents_1 events_{this};
  com::ComPtr<ViewerEventRelay> relay_;
  com::ComPtr<IConnectionPoint> viewerEvents_;
  DWORD relayCookie_ = 0;
};

}  // namespace wrapper
