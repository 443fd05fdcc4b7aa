// Which road a document's files take, from two facts of its parameters: whether it is a
// multi-source document and whether the client converts or loads it.
#pragma once

#include <memory>

namespace integration {

class DocData;
class DLRetriever;

enum class RetrieverKind { kClientConverted, kClientLoaded, kServerLoaded };

RetrieverKind ChooseRetriever(DocData& doc);
std::unique_ptr<DLRetriever> CreateDLRetriever(DocData& doc);

}  // namespace integration
