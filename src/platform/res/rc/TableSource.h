// The C++ source of a module's resource table (ResourceTable.h): string blocks of 16, the
// resources' bytes, and the sorted entries, exported as `OxuResourceTable`.
#pragma once

#include <string>

#include "platform/res/rc/ResourceScript.h"

namespace rc {

std::string WriteTableSource(const ModuleResources& module, const std::string& origin);

}  // namespace rc
