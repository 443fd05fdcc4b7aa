// An integration plug-in loaded by path for the control a script made: its object serves the
// control's file-I/O connection point through a sink in the wrapper's layout (IUnknown, then the
// `CIntegration` part) that hands every operation on unchanged, as the wrapper control does.
#pragma once

#include <memory>
#include <string>

#include "control/services/CIntegration.h"
#include "platform/com/Unknown.h"
#include "platform/wintypes.h"

struct IConnectionPoint;

namespace host {

class PluginIntegration {
 public:
  PluginIntegration();
  ~PluginIntegration();
  PluginIntegration(const PluginIntegration&) = delete;
  PluginIntegration& operator=(const PluginIntegration&) = delete;

  // False with the reason when the library is no plug-in or the control has no such point.
  bool Attach(const std::u16string& library, IUnknown* control, std::string* reason);
  // Unadvised, shut down, freed and unloaded; nothing when none is attached.
  void Detach();

 private:
  class Sink;

  HMODULE module_ = nullptr;
  OXU::CIntegration* integration_ = nullptr;
  void (*free_)(OXU::CIntegration*) = nullptr;
  std::unique_ptr<Sink> sink_;
  com::ComPtr<IConnectionPoint> point_;
  unsigned long cookie_ = 0;
};

}  // namespace host
