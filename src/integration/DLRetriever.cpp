#include "integration/DLRetriever.h"

#include "http/Logger.h"
#include "integration/DMSDataAccessor.h"
#include "integration/DocData.h"

namespace integration {

bool DLRetriever::HasPermission(DocData& doc) {
  bool allowed = false;
  return doc.Accessor().HasPermission(&allowed) && allowed;
}

bool DLRetriever::Deprecated(const char16_t* retriever) {
  http::Logger::GetInstance().Log(http::kWarning, std::u16string(retriever) + u"::RetrieveDoc() is deprecated");
  return false;
}

}  // namespace integration
