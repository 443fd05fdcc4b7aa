/*
 * Fetches plug-in messages by id through the shared module-string loader.
 */
#include "integration/PluginStrings.h"

#include "http/HttpStrings.h"

namespace integration {

std::u16string LoadPluginString(unsigned id) { return http::LoadModuleString(id); }

}  // namespace integration
