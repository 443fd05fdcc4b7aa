// The `CIntegration` object that the integration manager and its documents call. It holds no
// logic of the integration: every call goes on to the control's file-I/O connection point,
// which hands it to the sinks the host advised there. Without a control it answers false, an
// empty text or nothing. The loader-dependency question is answered false here and never
// forwarded: only a host asks it, of its own integration.
//
// Calls arrive from the control's window thread, the document fetch worker and the package
// resolvers; they are serialised here, so an integration and the sinks behind the point never
// see two calls at once.
#pragma once

#include <mutex>

#include "control/services/CIntegrationForwarder.h"
#include "control/services/IIntegrationOwner.h"

namespace OXU {

class IntegrationFileIOProxy : public CIntegrationForwarder<IntegrationFileIOProxy> {
 public:
  explicit IntegrationFileIOProxy(IIntegrationOwner* owner) : owner_(owner) {}
  ~IntegrationFileIOProxy() override;
  IntegrationFileIOProxy(const IntegrationFileIOProxy&) = delete;
  IntegrationFileIOProxy& operator=(const IntegrationFileIOProxy&) = delete;

  bool Intg_GetIntegrationLoaderDependencies(const Text& docId, const Text& docVersion,
                                             IntegrationTypeSet& types) override;

 private:
  friend class CIntegrationForwarder<IntegrationFileIOProxy>;
  template <class Call>
  bool Forward(Call call) {
    std::lock_guard<std::recursive_mutex> serialised(calls_);
    CIntegration* target = owner_ != nullptr ? owner_->GetFileIOEvents() : nullptr;
    return target != nullptr && call(*target);
  }

  IIntegrationOwner* owner_;
  std::recursive_mutex calls_;
};

}  // namespace OXU
