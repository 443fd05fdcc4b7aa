// How a document's launch parameters reach its record and its compare document's record.
#pragma once

#include "integration/ServerProperties.h"

namespace integration {

class DocData;

// With a compare document, its record sees the main document as its own compare document:
// "compare..." names lose the prefix, the names of the main document's identity and sources
// gain it, every other name is copied as it is. Without `compareOnly` every parameter also goes
// unchanged into `record`.
void CopyLaunchParameters(const LaunchParameterMap& params, DocData* record, DocData* compareRecord, bool hasCompare,
                          bool compareOnly);

}  // namespace integration
