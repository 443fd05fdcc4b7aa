// A control for the integration bridge's tests: the recording control with a parameter object, an
// error list, the file-I/O connection point that sinks are advised on, and a real window (the
// parent of the integration's dialogs) that counts its paints.
#pragma once

#include <atomic>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "ControlFixture.h"
#include "control/services/CControlParameters.h"
#include "control/services/CDLOXErrorManager.h"
#include "control/services/CProxy_IOrlixClientXIntegrationFileIOEvents.h"
#include "control/services/IIntegrationOwner.h"
#include "platform/win/Win.h"

namespace OXU::testing {

class IntegrationControl : public RecordingControl, public IIntegrationOwner, public IConnectionPointContainer {
 public:
  IntegrationControl();
  ~IntegrationControl();

  // Both owner interfaces ask for these.
  HWND GetControlWindow() override { return window; }
  HINSTANCE GetResourceModule() override { return nullptr; }  // this program's table
  void PutCurrentPageNumber(int page) override { currentPages.push_back(page); }

  CControlParameters* GetParameters() override { return &parameters; }
  CDLOXErrorManager* GetErrorManager() override { return &errors; }
  CIntegration* GetFileIOEvents() override { return &fileIO; }
  bool CallerUntrusted() override { return RecordingControl::CallerUntrusted(); }
  void PutSuppressInfoMessages(bool suppress) override { suppressInfoMessages = suppress; }
  int GetCurrentPageNumber() override { return currentPage; }
  void FireRequestInfoMessageDisplay(int code, const DLString& text, long& display) override {
    if (onInfoMessage) onInfoMessage();
    RecordingControl::FireRequestInfoMessageDisplay(code, text, display);
  }

  // The point's container: it lives as long as the test.
  HRESULT QueryInterface(REFIID riid, void** object) override;
  ULONG AddRef() override { return 2; }
  ULONG Release() override { return 1; }
  HRESULT EnumConnectionPoints(IEnumConnectionPoints** points) override;
  HRESULT FindConnectionPoint(REFIID riid, IConnectionPoint** point) override;

  // Advises a sink on the file-I/O point; its cookie.
  DWORD Advise(IUnknown* sink);

  // The markup members the transfers drive, recorded in `markupCalls`.
  void CloseMarkupTakeoffTemplate(int32_t, int32_t& canceled) override { Close("CloseMarkupTakeoffTemplate", canceled); }
  void CloseMarkupEdit(int32_t, int32_t& canceled) override { Close("CloseMarkupEdit", canceled); }
  void CloseMarkupStampTemplate(int32_t, int32_t& canceled) override { Close("CloseMarkupStampTemplate", canceled); }
  // Refused unless `enablemarkupnew` is on at the time, as the member's command gate does.
  void NewMarkup() override {
    markupCalls.push_back(parameters.GetValue(u"enablemarkupnew").flag ? "NewMarkup" : "NewMarkup refused");
  }
  void SaveMarkupAs(int32_t) override {
    markupCalls.push_back("SaveMarkupAs");
    if (onSaveMarkupAs) onSaveMarkupAs();
  }
  void MarkEditMarkupModified() override { markupCalls.push_back("MarkEditMarkupModified"); }
  void ForgetEditMarkupSaveName() override { markupCalls.push_back("ForgetEditMarkupSaveName"); }
  void NotifyListener(int32_t event, const DLString& file) override { notifications.emplace_back(event, file); }
  int GetOpenMarkupCount() override { return static_cast<int>(reviewFiles.size()); }
  DLString GetReviewMarkupFileName(int index) override {
    return index >= 0 && index < static_cast<int>(reviewFiles.size()) ? reviewFiles[index] : DLString();
  }
  void CloseMarkupReview(int16_t index) override { closedReviews.push_back(index); }
  void CloseAllMarkupReview() override { markupCalls.push_back("CloseAllMarkupReview"); }

  std::vector<std::string> markupCalls;
  // The close member whose file the user keeps open (Cancel at its prompt).
  std::string keptOpenBy;
  // What the control does to save a markup under a new name: ask, write, report.
  std::function<void()> onSaveMarkupAs;
  std::vector<std::pair<int32_t, DLString>> notifications;
  // The review markups open, by position.
  std::vector<DLString> reviewFiles;
  std::vector<int16_t> closedReviews;

  CControlParameters parameters{this};
  CDLOXErrorManager errors{this};
  CProxy_IOrlixClientXIntegrationFileIOEvents<IntegrationControl> fileIO{this};
  int currentPage = 1;
  HWND window = nullptr;
  std::atomic<int> paints{0};
  // The key of each package-completed message (WM_USER+103) the window got.
  std::vector<WPARAM> completedKeys;
  std::function<void()> onInfoMessage;
  std::function<void()> onPaint;

 private:
  void Close(const std::string& member, int32_t& canceled) {
    markupCalls.push_back(member);
    if (member == keptOpenBy) canceled = 1;
  }
};

// Serves the window thread's messages until `done` answers true or five seconds passed.
bool PumpUntil(const std::function<bool()>& done);

// The info requests of control error 28, as the host saw them.
int IntegrationErrorsShown(const RecordingControl& control);

}  // namespace OXU::testing
