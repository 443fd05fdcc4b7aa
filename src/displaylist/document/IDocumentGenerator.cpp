/*
 * Holds one factory for the whole process; a later registration replaces it for generators made
 * afterwards.
 */
#include "displaylist/document/IDocumentGenerator.h"

#include <atomic>

namespace OXU {

namespace {

std::atomic<DocumentGeneratorFactory> gFactory{nullptr};

}  // namespace

void RegisterDocumentGeneratorFactory(DocumentGeneratorFactory factory) { gFactory.store(factory); }

std::unique_ptr<IDocumentGenerator> MakeDocumentGenerator(IDocLoadingInterface& document) {
  // Loaded once, so the null test and the call use the same pointer.
  const DocumentGeneratorFactory factory = gFactory.load();
  return factory ? factory(document) : nullptr;
}

}  // namespace OXU
