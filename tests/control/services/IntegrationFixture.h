// A control for the integration bridge's tests: the recording control with a parameter object, an
// error list, the file-I/O connection point that sinks are advised on, and a real window (the
// parent of the integration's dialogs) that counts its paints.
#pragma once

#include <atomic>
#include <functional>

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
};

// Serves the window thread's messages until `done` answers true or five seconds passed.
bool PumpUntil(const std::function<bool()>& done);

// The info requests of control error 28, as the host saw them.
int IntegrationErrorsShown(const RecordingControl& control);

}  // namespace OXU::testing
