#include "generator/DLLoaderContext.h"

namespace OXU {

DLLoaderContext::DLLoaderContext(void* instance, const void* memory, const DLString& file, const DLString& type,
                                 const OXUSmartPtr<CLoader2DLDLL>& loader, IDLInsertInterface* target)
    : instance_(instance),
      memory_(memory),
      file_(file),
      type_(type),
      loaderName_(loader ? loader->GetName() : DLString()),
      target_(target),
      loader_(loader) {}

DLLoaderContext::~DLLoaderContext() { SetInstance(nullptr); }

void DLLoaderContext::SetInstance(void* instance) {
  if (instance_ && loader_) {
    loader_->CloseFile(instance_);
    loader_->DestroyInstance(instance_);
  }
  instance_ = instance;
}

}  // namespace OXU
