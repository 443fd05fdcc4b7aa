// A stand-in of the viewer control until the control class is assembled: the control's
// automation interface (the members that name what it shows; the rest answer with their
// defaults), its event point, and the owner of the control services. It opens documents through
// a real triad manager, so the password road and the open events run as in the control.
//
// Test hooks a host reaches as a user would: moving the pointer over the window fires
// OQMVMouseMove while a document is open; the key M asks whether a markup that does not fit may
// open (MarkupExtentsMismatched, whose answer object travels as VT_UNKNOWN).
#pragma once

#include "ViewerTestControl.h"
#include "control/automation/CDocumentSource.h"
#include "control/automation/COxAnswers.h"
#include "control/services/IControlOwner.h"
#include "control/services/ZODTriadManager.h"
#include "displaylist/elements/CDLUIDoNothingCallback.h"
#include "generator/CGeneratorDoNothingCallback.h"
#include "generator/IDLInsertInterface.h"
#include "platform/com/ole/ControlBase.h"

class ViewerTestControlObject;

// The control's engine callback for passwords: a loader's request goes to the triad manager.
class EnginePasswordCallback final : public OXU::CGeneratorDoNothingCallback {
 public:
  explicit EnginePasswordCallback(ViewerTestControlObject& control)
      : CGeneratorDoNothingCallback(GetInsertHostModule()), control_(control) {}
  bool GetPassword(char16_t* buffer, int capacity) override;

 private:
  ViewerTestControlObject& control_;
};

class ViewerTestControlObject final
    : public com::ControlBase<ViewerTestControlObject, IOrlixClientXView_1Defaults, &ViewerTestControlClassInfo>,
      public OXU::IControlOwner,
      public OXU::IDocumentSourceControl {
 public:
  ViewerTestControlObject();
  ~ViewerTestControlObject();

  // ---- the document source members
  HRESULT get_Filename(BSTR* result) override;
  HRESULT put_Filename(BSTR value) override;
  HRESULT get_SRC(BSTR* result) override;
  HRESULT put_SRC(BSTR value) override;
  HRESULT get_DocID(BSTR* result) override;
  HRESULT put_DocID(BSTR value) override;
  HRESULT CloseFile() override;
  HRESULT get_VersionString(BSTR* result) override;
  HRESULT get_MrkReviewFilename(BSTR* result) override;
  HRESULT put_MrkReviewFilename(BSTR value) override;
  HRESULT get_MrkEditFilename(BSTR* result) override;
  HRESULT put_MrkEditFilename(BSTR value) override;
  HRESULT get_CompareFilename(BSTR* result) override;
  HRESULT put_CompareFilename(BSTR value) override;
  HRESULT CloseCompareFile() override;
  // ---- what the password road needs of the host-facing side
  HRESULT get_EnableNetworkCSF(VARIANT_BOOL* result) override;
  HRESULT put_EnableNetworkCSF(VARIANT_BOOL value) override;
  HRESULT FireGenericIntegrationEvent(BSTR eventID, BSTR params, IOxStringAnswer* response) override;

  // ---- the window
  void OnDraw(HDC dc, const RECT& bounds) override;
  bool OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;
  HRESULT FindEventPoint(REFIID riid, IConnectionPoint** point);

  // ---- IControlOwner
  HWND GetControlWindow() override { return Window(); }
  HINSTANCE GetResourceModule() override;
  bool IsDocumentLoaded() override { return source_.documentLoaded; }
  OXU::DLString GetDocumentTitle(bool evenWithoutDocument) override;
  OXU::DLString GetActiveDocumentFileKind() override;
  OXU::DLString GetExpiryText() override { return u"Never"; }
  int GetXRefWarningLevel(int) override { return 0; }
  int GetCompareViewMode() override { return 5; }
  std::array<uint8_t, 16> GetInitialViewRecord() override { return {}; }
  bool GetForceDocViewBehavior() override { return false; }
  bool GetSuppressInfoMessages() override { return false; }
  void FireRequestInfoMessageDisplay(int code, const OXU::DLString& text, long& display) override;
  bool FireRequestInfoMessageDisplayEx(int code, const OXU::DLString& text, bool& answer) override;
  void DisplayHelpTopic(int topic) override;
  void CreateFocusViewDialog() override {}
  bool IsCommandAvailable(int command) override;
  void StopBusyAnimation() override {}
  void FireFileIsPasswordProtected(int passwordType, long& prompt) override;
  bool FireRequestNetworkCSFPassword(OXU::DLString& password) override;
  void FireFileRequest(int kind) override;
  bool FireTempOutputFileCreated(int kind, const OXU::DLString& fileName, bool& cancel) override;
  OXU::CDLUICallback* GetUICallback() override { return &uiCallback_; }
  OXU::IGeneratorReport_Callback* GetGeneratorReportCallback() override { return &engineCallback_; }
  OXU::CSCFReadingCallback* GetReadingCallback() override { return nullptr; }

  // ---- IDocumentSourceControl
  bool CloseDocument(bool forced) override;
  void OpenDocument() override;
  void OpenCompareFile() override;
  bool IsCompareActive() override { return triad_.IsCompareActive(); }
  void LeaveCompareMode() override { triad_.CloseCompareDocument(); }
  OXU::DLString GetReviewMarkupNames() override { return {}; }
  OXU::DLString GetEditMarkupName() override { return {}; }
  void OpenMarkupReview(const OXU::DLString&) override {}
  void OpenMarkupEdit(const OXU::DLString&) override {}
  void FireCompareFileClosed(const OXU::DLString& name) override;
  OXU::DLString GetNoFileText() override;

  CProxy_IOrlixViewEvents& Events() { return events_; }
  OXU::ZODTriadManager& Triad() { return triad_; }
  // The control error code of the last open (0: it opened).
  int LastOpenError() const { return lastOpenError_; }

 private:
  HRESULT Answer(const OXU::DLString& text, BSTR* result);

  CProxy_IOrlixViewEvents events_;
  OXU::CDLUIDoNothingCallback uiCallback_;
  EnginePasswordCallback engineCallback_;
  OXU::ZODTriadManager triad_;
  OXU::CDocumentSource source_;
  bool networkCsf_ = false;
  int lastOpenError_ = 0;
};
