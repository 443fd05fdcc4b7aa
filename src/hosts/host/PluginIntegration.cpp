/*
 * Loads a plug-in library, has it create its integration object, and connects that object to the
 * control's file-I/O events through a sink. Attach builds the chain step by step, and Detach takes
 * it down in reverse, also serving as the clean-up for an Attach that fails halfway.
 */
#include "hosts/host/PluginIntegration.h"

#include "control/services/CIntegrationForwarder.h"
#include "control/services/IOrlixClientXIntegrationFileIOEvents.h"
#include "platform/com/dispatch/ConnectionPoint.h"
#include "platform/kernel/modules.h"

namespace host {

class PluginIntegration::Sink final
    : public OXU::CIntegrationForwarder<PluginIntegration::Sink, IOrlixClientXIntegrationFileIOEvents> {
 public:
  explicit Sink(OXU::CIntegration* target) : target_(target) {}

  // Owned by the host: references are only counted.
  HRESULT QueryInterface(REFIID riid, void** object) override {
    if (riid == IID_IUnknown || riid == IID_IOrlixClientXIntegrationFileIOEvents) {
      *object = static_cast<IOrlixClientXIntegrationFileIOEvents*>(this);
      AddRef();
      return S_OK;
    }
    *object = nullptr;
    return E_NOINTERFACE;
  }
  ULONG AddRef() override { return 1; }
  // The count is a constant 1, so no Release destroys the sink; it lives until sink_ is reset.
  ULONG Release() override { return 1; }

 private:
  friend class OXU::CIntegrationForwarder<PluginIntegration::Sink, IOrlixClientXIntegrationFileIOEvents>;
  template <class Call>
  bool Forward(Call call) {
    return call(*target_);
  }

  OXU::CIntegration* target_;
};

PluginIntegration::PluginIntegration() = default;

PluginIntegration::~PluginIntegration() { Detach(); }

bool PluginIntegration::Attach(const std::u16string& library, IUnknown* control, std::string* reason) {
  // An earlier plug-in goes first, even if the new one then fails to attach.
  Detach();
  auto container = com::ComPtr<IConnectionPointContainer>::QueryFrom(control);
  if (!container || FAILED(container->FindConnectionPoint(IID_IOrlixClientXIntegrationFileIOEvents, point_.Receive()))) {
    *reason = "the control has no file-I/O connection point";
    return false;
  }
  module_ = LoadLibraryW(library.c_str());
  OXU::CIntegration* (*create)() = nullptr;
  // Both entry points are bound before create() runs, so an object that exists can be given back
  // through free_.
  if (module_ == nullptr || !BindProcAddress(module_, "CreateIntegration", create) ||
      !BindProcAddress(module_, "FreeIntegration", free_) || (integration_ = create()) == nullptr) {
    *reason = "is not an integration plug-in (CreateIntegration and FreeIntegration)";
    Detach();
    return false;
  }
  sink_ = std::make_unique<Sink>(integration_);
  DWORD cookie = 0;
  // On failure cookie_ is still 0, and Detach skips Unadvise.
  if (FAILED(point_->Advise(static_cast<IOrlixClientXIntegrationFileIOEvents*>(sink_.get()), &cookie))) {
    *reason = "the control refused the integration sink";
    Detach();
    return false;
  }
  cookie_ = cookie;
  return true;
}

// The order matters: events stop before the sink goes, the sink goes before the object it points
// to, and the library is unloaded last because free_ and the object's code lie in it.
void PluginIntegration::Detach() {
  if (point_ && cookie_ != 0) point_->Unadvise(static_cast<DWORD>(cookie_));
  cookie_ = 0;
  point_.Reset();
  sink_.reset();
  if (integration_ != nullptr) {
    integration_->Intg_Shutdown();
    free_(integration_);
    integration_ = nullptr;
  }
  if (module_ != nullptr) FreeLibrary(module_);
  module_ = nullptr;
}

}  // namespace host
