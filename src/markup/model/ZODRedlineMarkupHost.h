// The markup host of a redlineable base document: the two element managers (creation order and
// position order) in which every registered markup of its open markup documents is indexed by
// GUID, and the list of GUID clashes met while registering.
#pragma once

#include <utility>
#include <vector>

#include "markup/model/IRedlineableDocument.h"
#include "markup/model/ZODRedlineElementManager.h"

namespace OXU {

class ZODRedlineableDocument;

class ZODRedlineMarkupHost : public IRedlineableDocument {
 public:
  // The base document is not owned; it may be null for a host without one.
  explicit ZODRedlineMarkupHost(ZODRedlineableDocument* baseDocument);
  ZODRedlineMarkupHost(const ZODRedlineMarkupHost&) = delete;
  ZODRedlineMarkupHost& operator=(const ZODRedlineMarkupHost&) = delete;
  virtual ~ZODRedlineMarkupHost() = default;

  void AddToManagers(const GUID* guid, CRedlineElement* element) override;
  void RemoveFromManagers(const GUID* guid) override;
  void ReplaceGuidInManagers(const GUID* oldGuid, const GUID* newGuid, CRedlineElement* element) override;
  CRedlineElement* FindElementByGuid(const GUID* guid) override;
  void ReportDuplicateGuid(const DLString& documentName, const DLString& guidText) override;
  ZODRedlineElementManager* GetCreationOrderManager() override { return &creationOrder_; }
  ZODRedlineElementManager* GetPositionOrderManager() override { return &positionOrder_; }

  ZODRedlineableDocument* GetBaseDocument() const { return baseDocument_; }
  // (document name, GUID text) of every clash in the order met.
  const std::vector<std::pair<DLString, DLString>>& GetDuplicateGuids() const { return duplicateGuids_; }

 private:
  ZODRedlineableDocument* baseDocument_;
  ZODRedlineElementManager creationOrder_;
  ZODRedlineElementManager positionOrder_;
  std::vector<std::pair<DLString, DLString>> duplicateGuids_;
};

}  // namespace OXU
