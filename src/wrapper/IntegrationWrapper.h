// One loaded integration plug-in: its module, its integration object and, when it offers one,
// its viewer event handler. Both objects are made and freed by the plug-in's own exports.
#pragma once

#include <string>

#include "control/services/CIntegration.h"
#include "integration/COrlixXViewEventHandler.h"
#include "platform/wintypes.h"
#include "wrapper/PackageSignature.h"

namespace wrapper {

class IntegrationWrapper {
 public:
  IntegrationWrapper() = default;
  // Frees the module; the objects must have been released before.
  virtual ~IntegrationWrapper();
  IntegrationWrapper(const IntegrationWrapper&) = delete;
  IntegrationWrapper& operator=(const IntegrationWrapper&) = delete;

  // Installs name_version.dll into the folder from the URL when its record asks for it, then
  // loads it. False with the reason in `error`.
  bool DownloadAndLoad(const std::u16string& name, const std::u16string& version, const std::u16string& folder,
                       const std::u16string& url, const std::u16string& baseUrl, const PackageTrust& trust,
                       std::u16string* error);
  bool LoadIntegrationDll(const std::u16string& path);

  OXU::CIntegration* GetIntegration() const { return integration_; }
  COrlixXViewEventHandler* GetEventHandler() const { return handler_; }
  // Shuts the object down and frees it through the plug-in.
  void ReleaseIntegration(OXU::CIntegration* integration);
  int ReleaseEventHandler(COrlixXViewEventHandler* handler);

 private:
  bool BindIntegration();
  bool BindEventHandler();

  OXU::CIntegration* integration_ = nullptr;
  COrlixXViewEventHandler* handler_ = nullptr;
  HMODULE module_ = nullptr;
  OXU::CIntegration* (*createIntegration_)() = nullptr;
  void (*freeIntegration_)(OXU::CIntegration*) = nullptr;
  COrlixXViewEventHandler* (*createHandler_)() = nullptr;
  void (*freeHandler_)(COrlixXViewEventHandler*) = nullptr;
};

}  // namespace wrapper
