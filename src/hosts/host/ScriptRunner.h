// Runs oxu-host scripts against one control: creating it and activating it in a host window,
// setting and reading its properties, calling its methods, listening to and answering its
// events, acting on its window as a user does and answering the dialogs it opens.
#pragma once

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "hosts/host/EventPrinter.h"
#include "hosts/host/PluginIntegration.h"
#include "hosts/host/ScriptLine.h"
#include "platform/com/dispatch/ConnectionPoint.h"
#include "platform/com/ole/ControlSite.h"
#include "platform/win/testing/Driver.h"

namespace host {

struct HostOptions {
  std::u16string pageUrl;  // the web page the control is shown in; empty: none
};

class ScriptRunner {
 public:
  ScriptRunner(std::ostream& out, HostOptions options);
  ~ScriptRunner();
  ScriptRunner(const ScriptRunner&) = delete;
  ScriptRunner& operator=(const ScriptRunner&) = delete;

  // Runs one line of the script; prints "error line N: ..." and answers false when it fails.
  bool Run(const std::string& line, int number);
  // At the end of the script (answers never used are failures too): whether it all went well.
  bool Finish();
  bool QuitRequested() const { return quit_; }

 private:
  bool RunLine(const std::string& text);
  bool Fail(const std::string& reason);
  bool NeedControl();
  bool NeedWindow(HWND& window);
  bool Create(const ScriptLine& line);
  bool Bag(const ScriptLine& line);
  bool Put(const ScriptLine& line);
  bool Get(const ScriptLine& line);
  bool Call(const ScriptLine& line);
  bool Sinks(int count);
  bool Reply(const ScriptLine& line);
  bool Expect(const ScriptLine& line);
  bool Members();
  bool Pointer(const ScriptLine& line);
  bool Drag(const ScriptLine& line);
  // A drag's moves are bounded, so that a script cannot hold the host for ever.
  static constexpr int kMaxDragSteps = 10000;
  bool Key(const ScriptLine& line);
  bool Answer(const ScriptLine& line);
  // The menus that opened since the last print, as they showed.
  void PrintMenus();
  bool Render(const ScriptLine& line);
  bool Integration(const ScriptLine& line);
  bool Resolve(const std::string& name, DISPID& id);
  // Runs a get, put or call line that must fail with the named result, printing its failure.
  bool Fails(const ScriptLine& line);
  // Invoke on the control, with what a failed member said kept for Failed.
  HRESULT Invoke(DISPID id, WORD flags, DISPPARAMS* params, VARIANT* result, UINT* argumentError);
  // A failed member line: printed and accepted when a `fails` line expects exactly that
  // result, else the script's error.
  bool Failed(const std::string& what, HRESULT hr, const std::string& detail = {});
  void Release();

  std::ostream& out_;
  HostOptions options_;
  std::unique_ptr<oxu::win::testing::Driver> driver_;
  size_t menusPrinted_ = 0;
  int lineNumber_ = 0;
  bool quit_ = false;
  bool failed_ = false;
  std::u16string bagText_;
  bool bagGiven_ = false;
  com::ComPtr<com::ControlSite> site_;
  com::ComPtr<IUnknown> control_;
  com::ComPtr<IDispatch> dispatch_;
  com::ComPtr<IConnectionPoint> events_;
  com::ComPtr<ITypeInfo> eventInfo_;
  std::vector<DWORD> cookies_;
  PluginIntegration plugin_;
  EventBook book_;
  std::string expectedFailure_;  // the result a `fails` line waits for, or empty
  std::string failureText_;      // what the last failed member said of its failure
};

// "S_OK", "REGDB_E_CLASSNOTREG" ... or the number in hexadecimal.
std::string ResultName(HRESULT hr);

}  // namespace host
