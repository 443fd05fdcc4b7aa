// Runs oxu-host scripts against one control: creating it, setting and reading its properties,
// calling its methods, listening to and answering its events.
#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "hosts/host/EventPrinter.h"
#include "hosts/host/ScriptLine.h"
#include "platform/com/dispatch/ConnectionPoint.h"

namespace host {

class ScriptRunner {
 public:
  explicit ScriptRunner(std::ostream& out) : out_(out) {}
  ~ScriptRunner();
  ScriptRunner(const ScriptRunner&) = delete;
  ScriptRunner& operator=(const ScriptRunner&) = delete;

  // Runs one line of the script; prints "error line N: ..." and answers false when it fails.
  bool Run(const std::string& line, int number);
  bool QuitRequested() const { return quit_; }

 private:
  bool Fail(const std::string& reason);
  bool NeedControl();
  bool Create(const ScriptLine& line);
  bool Bag(const ScriptLine& line);
  bool Put(const ScriptLine& line);
  bool Get(const ScriptLine& line);
  bool Call(const ScriptLine& line);
  bool Sinks(int count);
  bool Reply(const ScriptLine& line);
  bool Expect(const ScriptLine& line);
  bool Members();
  bool Resolve(const std::string& name, DISPID& id);
  void Release();

  std::ostream& out_;
  int lineNumber_ = 0;
  bool quit_ = false;
  std::u16string bagText_;
  bool bagGiven_ = false;
  com::ComPtr<IUnknown> control_;
  com::ComPtr<IDispatch> dispatch_;
  com::ComPtr<IConnectionPoint> events_;
  com::ComPtr<ITypeInfo> eventInfo_;
  std::vector<DWORD> cookies_;
  EventBook book_;
};

// "S_OK", "REGDB_E_CLASSNOTREG" ... or the number in hexadecimal.
std::string ResultName(HRESULT hr);

}  // namespace host
