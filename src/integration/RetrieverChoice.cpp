/*
 * Maps a document's parameters to one of three retriever kinds and builds the matching object,
 * which the caller then owns. CreateDLRetriever relies on ChooseRetriever alone, so both give the
 * same decision.
 */
#include "integration/RetrieverChoice.h"

#include "integration/ClientConvertedDLRetriever.h"
#include "integration/ClientLoadedDLRetriever.h"
#include "integration/DocData.h"
#include "integration/ServerLoadedDLRetriever.h"

namespace integration {

RetrieverKind ChooseRetriever(DocData& doc) {
  const bool client = doc.ConvertOnClient() || doc.IsDisplayListFile();
  // Tested first, so a multi-source document that the client neither converts nor loads still goes
  // to the server.
  if (!client) return RetrieverKind::kServerLoaded;
  return doc.isMultiSourceDocument() ? RetrieverKind::kClientConverted : RetrieverKind::kClientLoaded;
}

std::unique_ptr<DLRetriever> CreateDLRetriever(DocData& doc) {
  switch (ChooseRetriever(doc)) {
    case RetrieverKind::kClientConverted:
      return std::make_unique<ClientConvertedDLRetriever>(&doc);
    case RetrieverKind::kClientLoaded:
      return std::make_unique<ClientLoadedDLRetriever>(&doc);
    case RetrieverKind::kServerLoaded:
      break;
  }
  return std::make_unique<ServerLoadedDLRetriever>(&doc);
}

}  // namespace integration
