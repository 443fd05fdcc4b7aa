// The markup host of a redlineable base document: the markup documents attached to it (at most
// one active), the two element managers (creation order and position order) in which every
// registered markup of those documents is indexed by GUID, and the list of GUID clashes met
// while registering. It watches the base document's page loads, so that a page loaded while a
// document's redactions are applied is burnt before anything draws, searches or exports it.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "displaylist/document/ZODDocument.h"
#include "markup/model/IRedlineableDocument.h"
#include "markup/model/ZODRedlineElementManager.h"

namespace OXU {

class CXMLTree;
class ZODRedlineableDocument;

class ZODRedlineMarkupHost : public IRedlineableDocument, private IPageLoadObserver {
 public:
  // The base document is not owned; it may be null for a host without one.
  explicit ZODRedlineMarkupHost(ZODRedlineableDocument* baseDocument);
  ZODRedlineMarkupHost(const ZODRedlineMarkupHost&) = delete;
  ZODRedlineMarkupHost& operator=(const ZODRedlineMarkupHost&) = delete;
  // The host outlives the documents attached to it: each detaches itself when it goes.
  virtual ~ZODRedlineMarkupHost();

  void AddToManagers(const GUID* guid, CRedlineElement* element) override;
  void RemoveFromManagers(const GUID* guid) override;
  void ReplaceGuidInManagers(const GUID* oldGuid, const GUID* newGuid, CRedlineElement* element) override;
  CRedlineElement* FindElementByGuid(const GUID* guid) override;
  void ReportDuplicateGuid(const DLString& documentName, const DLString& guidText) override;
  ZODRedlineElementManager* GetCreationOrderManager() override { return &creationOrder_; }
  ZODRedlineElementManager* GetPositionOrderManager() override { return &positionOrder_; }

  const std::vector<ZODRedlineDocument*>& GetRedlineDocuments() const override { return documents_; }
  ZODRedlineDocument* GetActiveRedlineDocument() const override { return active_; }
  void AttachReviewDocument(ZODRedlineDocument* document) override;
  void AttachEditDocument(ZODRedlineDocument* document) override;
  void DetachRedlineDocument(ZODRedlineDocument* document) override;
  void SetMarkupModified(bool modified) override { markupModified_ = modified; }
  bool IsMarkupModified() const { return markupModified_; }
  bool MergeAttachedDocuments(bool takeOwnership) override;
  void CollectRedactionRanges(std::vector<std::vector<int32_t>>& ranges) override;
  int FindSourceFirstPage(const DLString& source) override;
  // The markup view's services (ZODRedlineMarkupHostViews.cpp).
  void DrawMarkups(ZODRenderer& renderer, int page, bool onlyMarkedForOutput) override;
  void SetCurrentPage(int page) override;
  void CopyMarkups(int page) override;
  void PasteMarkups(int page, DLPoint& point, std::vector<GUID>& pasted) override;
  int FindMarkupPage(int direction, int page) override;
  int CreateMarkups(int page, const DLString& block, bool keepGuids, std::vector<GUID>& created) override;
  void SetActiveUndoView(IRedlineEventView* view) override;
  // Whether any attached document shows markups on the page.
  bool PageHasMarkups(int page) const;
  // The page's markups of every attached document as a DXF drawing: the base page's extents
  // (raised by 2 % of its height at the top), one "Markup-" layer per author of each document
  // (named "<file title>-<author>"), then the entities. False, writing nothing, without an
  // attached document; false when the file cannot be opened.
  bool ExportMarkupsDXF(const DLString& path, int page) override;

  ZODRedlineableDocument* GetBaseDocument() const { return baseDocument_; }
  // (document name, GUID text) of every clash in the order met.
  const std::vector<std::pair<DLString, DLString>>& GetDuplicateGuids() const { return duplicateGuids_; }

 private:
  void OnPageLoaded(int page) override;
  void Attach(ZODRedlineDocument* document);
  // The pages of the base document (of the markup documents without one).
  int GetPageCount() const;
  // The markups of a parsed block onto the page of the active document: their GUIDs, and the
  // middle of what they cover in `middle`.
  std::vector<GUID> ReadOntoPage(const CXMLTree& block, int page, bool keepGuids, DLPoint& middle);

  ZODRedlineableDocument* baseDocument_;
  std::vector<ZODRedlineDocument*> documents_;
  ZODRedlineDocument* active_ = nullptr;
  bool markupModified_ = false;
  ZODRedlineElementManager creationOrder_;
  ZODRedlineElementManager positionOrder_;
  std::vector<std::pair<DLString, DLString>> duplicateGuids_;
};

}  // namespace OXU
