/*
 * Keeps the list of markup documents attached to one base document and passes each markup
 * registration on to two differently sorted managers. Attaching links a document to the base
 * document and to this host, and an edit document also becomes the active one, which merging and
 * the collecting of redaction ranges work on. The host registers itself for page loads on
 * construction and withdraws on destruction. DXF export walks the attached documents twice, first
 * for layer names and then for entities.
 */
#include "markup/model/ZODRedlineMarkupHost.h"

#include <algorithm>

#include "displaylist/document/ZODRedlineableDocument.h"
#include "displaylist/elements/CDLUICallback.h"
#include "foundation/VirtualFile.h"
#include "markup/model/DxfWriter.h"
#include "markup/model/ZODRedlineDocument.h"

namespace OXU {

namespace {

// Engine event: attached markup documents were merged into the active one.
constexpr int kMarkupDocumentsMergedEvent = 38;

DLString FileTitle(const DLString& path) {
  DLString copy(path);
  return DLString(copy.GetFileTitle());
}

}  // namespace

ZODRedlineMarkupHost::ZODRedlineMarkupHost(ZODRedlineableDocument* baseDocument) : baseDocument_(baseDocument) {
  creationOrder_.SetSortOrder(ZODRedlineElementManager::kCreationOrder);
  creationOrder_.ApplySortOrder();
  positionOrder_.SetSortOrder(ZODRedlineElementManager::kPositionOrder);
  positionOrder_.ApplySortOrder();
  // From here the base document holds a bare pointer to this host, so it must still exist when the
  // destructor withdraws it.
  if (baseDocument_ != nullptr) baseDocument_->SetPageLoadObserver(this);
}

ZODRedlineMarkupHost::~ZODRedlineMarkupHost() {
  if (baseDocument_ != nullptr) baseDocument_->SetPageLoadObserver(nullptr);
}

// Add, remove and replace each go to both managers, so the two hold the same markups and differ
// only in order.
void ZODRedlineMarkupHost::AddToManagers(const GUID* guid, CRedlineElement* element) {
  creationOrder_.Add(guid, element);
  positionOrder_.Add(guid, element);
}

void ZODRedlineMarkupHost::RemoveFromManagers(const GUID* guid) {
  creationOrder_.Remove(guid);
  positionOrder_.Remove(guid);
}

void ZODRedlineMarkupHost::ReplaceGuidInManagers(const GUID* oldGuid, const GUID* newGuid,
                                                 CRedlineElement* element) {
  creationOrder_.ReplaceGuid(oldGuid, newGuid, element);
  positionOrder_.ReplaceGuid(oldGuid, newGuid, element);
}

// Asking one manager is enough, because the calls above keep both filled alike.
CRedlineElement* ZODRedlineMarkupHost::FindElementByGuid(const GUID* guid) { return creationOrder_.FindByGuid(guid); }

void ZODRedlineMarkupHost::ReportDuplicateGuid(const DLString& documentName, const DLString& guidText) {
  duplicateGuids_.emplace_back(documentName, guidText);
}

// --- Attached documents ---

void ZODRedlineMarkupHost::Attach(ZODRedlineDocument* document) {
  if (document == nullptr || document->GetKind() != ZODRedlineDocument::kKind) return;
  // Attaching a document again does not list it twice, but it still sets the links and refreshes
  // the views.
  if (std::find(documents_.begin(), documents_.end(), document) == documents_.end()) documents_.push_back(document);
  if (baseDocument_ != nullptr) document->SetBaseDocument(baseDocument_);
  document->SetMarkupHost(this);
  if (baseDocument_ != nullptr) baseDocument_->RefreshViews(true);
}

void ZODRedlineMarkupHost::AttachReviewDocument(ZODRedlineDocument* document) { Attach(document); }

void ZODRedlineMarkupHost::AttachEditDocument(ZODRedlineDocument* document) {
  Attach(document);
  if (document == nullptr) return;
  document->MarkActive();
  active_ = document;
}

// Only the pointer leaves the list and the document itself is not deleted. A document that is not
// attached is ignored.
void ZODRedlineMarkupHost::DetachRedlineDocument(ZODRedlineDocument* document) {
  const auto found = std::find(documents_.begin(), documents_.end(), document);
  if (found == documents_.end()) return;
  documents_.erase(found);
  // Cleared so that later calls do not work on a document that has left the host.
  if (active_ == document) active_ = nullptr;
  document->SetBaseDocument(nullptr);
}

bool ZODRedlineMarkupHost::MergeAttachedDocuments(bool /*takeOwnership*/) {
  if (active_ == nullptr) return false;
  // The documents are gathered first because DetachRedlineDocument erases from documents_, which
  // would break a loop running over that list. With A active, B embedded and C neither, only C is
  // merged.
  std::vector<ZODRedlineDocument*> merging;
  for (ZODRedlineDocument* document : documents_) {
    if (document != active_ && !document->IsEmbedded()) merging.push_back(document);
  }
  bool merged = false;
  for (ZODRedlineDocument* document : merging) {
    DetachRedlineDocument(document);
    if (active_->MergeDocument(document, false)) merged = true;
  }
  CDLUICallback* callback = baseDocument_ != nullptr ? baseDocument_->GetUICallback() : nullptr;
  // Sent once after the loop, however many documents were merged.
  if (merged && callback != nullptr) callback->NotifyEvent(kMarkupDocumentsMergedEvent, 0);
  return merged;
}

void ZODRedlineMarkupHost::CollectRedactionRanges(std::vector<std::vector<int32_t>>& ranges) {
  // The list only grows: with 5 pages, 2 entries become 5, while 8 entries stay 8.
  if (baseDocument_ != nullptr && ranges.size() < static_cast<size_t>(baseDocument_->GetPageCount()))
    ranges.resize(baseDocument_->GetPageCount());
  if (active_ != nullptr) active_->CollectRedactionRanges(ranges);
}

int ZODRedlineMarkupHost::FindSourceFirstPage(const DLString& source) {
  return baseDocument_ != nullptr ? baseDocument_->FindSourceFirstPage(source) : -1;
}

void ZODRedlineMarkupHost::OnPageLoaded(int page) {
  // Every attached document takes part here, not just the active one.
  for (ZODRedlineDocument* document : documents_) document->ApplyRedactionsToPage(page);
}

// --- DXF ---

bool ZODRedlineMarkupHost::ExportMarkupsDXF(const DLString& path, int page) {
  if (documents_.empty()) return false;
  OXU_FILE* file = VFileOpen(path.GetData(), u"wt");
  if (file == nullptr) return false;
  DLRect extents;
  if (baseDocument_ != nullptr) baseDocument_->GetPageExtentsCopy(extents, page);
  // A page from 0 to 500 gets a top of 510.
  extents.maxY += 0.02f * (extents.maxY - extents.minY);
  DxfWriteHeader(file, extents);
  std::vector<DLString> layers;
  for (ZODRedlineDocument* document : documents_) {
    const DLString title = FileTitle(document->GetFileName());
    std::vector<DLString> authors;
    document->GetPageAuthors(page, authors);
    for (DLString& author : authors) {
      DLString layer(title);
      // A document without a file title gives a layer named by the author alone, with no leading
      // dash.
      if (layer.GetLength() != 0) layer += u"-";
      layer += author;
      layers.push_back(layer);
    }
  }
  // The layer table precedes the entities in the file, so all names are collected before any
  // markup is written.
  DxfWriteLayerTable(file, layers);
  DxfGroupText(file, 0, DLString(u"ENDSEC"));
  // In DXF, group 0 opens the section and group 2 gives its name.
  DxfGroupText(file, 0, DLString(u"SECTION"));
  DxfGroupText(file, 2, DLString(u"ENTITIES"));
  for (ZODRedlineDocument* document : documents_) document->WritePageDxf(page, file);
  DxfGroupText(file, 0, DLString(u"ENDSEC"));
  DxfGroupText(file, 0, DLString(u"EOF"));
  VFileClose(file);
  return true;
}

}  // namespace OXU
