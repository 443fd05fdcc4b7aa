/*
 * Drops the owner pointer on destruction and answers the loader-dependency question without
 * touching the caller's type set.
 */
#include "control/services/IntegrationFileIOProxy.h"

namespace OXU {

IntegrationFileIOProxy::~IntegrationFileIOProxy() { owner_ = nullptr; }

bool IntegrationFileIOProxy::Intg_GetIntegrationLoaderDependencies(const Text&, const Text&, IntegrationTypeSet&) {
  return false;
}

}  // namespace OXU
