// The markup document: its life, its pages and the operations on the markups of its pages.
#include "markup/model/ZODRedlineDocument.h"

#include <atomic>

#include "displaylist/document/ZODRedlineableDocument.h"
#include "markup/model/BaseDocumentPageText.h"
#include "markup/model/CMeasureCategoryList.h"
#include "displaylist/elements/CDLUICallback.h"
#include "foundation/LogEvents.h"
#include "geometry/CPointList.h"
#include "markup/model/IRedlineableDisplayListApp.h"
#include "markup/model/IRedlineableDocument.h"
#include "markup/model/RedlineElementTypes.h"
#include "markup/model/ZODRedlineRasterRecord.h"
#include "render/ZODRenderer.h"

namespace OXU {

namespace {

// Engine event: the set or content of markup documents changed.
constexpr int kMarkupDocumentsChangedEvent = 32;

// The counter is shared by all documents and atomic, so two made at once on different threads
// still get different numbers. The first gets 1; a fresh counter never hands out 0.
uint64_t NextInstanceNumber() {
  static std::atomic<uint64_t> made{0};
  return ++made;
}

}  // namespace

ZODRedlineDocument::ZODRedlineDocument()
    : ownCategories_(std::make_unique<CMeasureCategoryList>(this)), instanceNumber_(NextInstanceNumber()) {}

// The order matters: the host lets go first, then the undo history goes, then the markups, the
// pages and the image records. The callback is reached through owner_, so an owner that is set
// must still be alive here.
ZODRedlineDocument::~ZODRedlineDocument() {
  // A document that goes while attached leaves its host's list first.
  if (host_ != nullptr) host_->DetachRedlineDocument(this);
  ClearUndoHistory();
  CRedline_Close_LogEvent event(fileName_.GetData());
  // All pages give up their authors before the first page is destroyed, so markups go while every
  // page and the document still exist.
  for (std::unique_ptr<ZODRedlinePage>& page : pages_) page->SetAuthors({});
  pages_.clear();
  DeleteImageRecords();
  if (CDLUICallback* callback = GetUICallback()) callback->NotifyEvent(kMarkupDocumentsChangedEvent, 0);
  ownCategories_->Clear();
}

// A list set from outside wins; otherwise the document's own list, made in the constructor,
// answers.
IMeasureCategoryList* ZODRedlineDocument::GetMeasureCategoryList() const {
  return measureCategories_ != nullptr ? measureCategories_ : ownCategories_.get();
}

// --- Owner, base document and host ---

IRedlinePageTextSource* ZODRedlineDocument::BaseText() const { return baseText_.get(); }

// A new base document gets a new text source, while passing the same one again keeps the existing
// source. The comparison has to come before baseDocument_ is assigned, or a change would go
// unnoticed. Null does not unset anything: it only tells every author on every page that its
// markups are modified.
void ZODRedlineDocument::SetBaseDocument(ZODRedlineableDocument* document) {
  if (document != nullptr) {
    if (document != baseDocument_) baseText_ = std::make_unique<BaseDocumentPageText>(*document);
    baseDocument_ = document;
    return;
  }
  for (std::unique_ptr<ZODRedlinePage>& page : pages_) {
    for (const std::unique_ptr<ZODRedlineAuthor>& author : page->GetAuthors()) author->NotifyAllModified();
  }
}

// Null is ignored, so a host once set stays until another replaces it through this method.
void ZODRedlineDocument::SetMarkupHost(IRedlineableDocument* host) {
  if (host != nullptr) host_ = host;
}

// Null while the document has no owner, so callers test the result, as the destructor does.
CDLUICallback* ZODRedlineDocument::GetUICallback() const { return owner_ != nullptr ? owner_->GetHostCallback() : nullptr; }

const CRedlineElementProperties* ZODRedlineDocument::GetElementManager() const {
  return owner_ != nullptr ? owner_->GetMarkupDefaults() : nullptr;
}

// --- State ---

void ZODRedlineDocument::SetModified() {
  // Only ever raises the flags, here and at the host; neither is cleared by this method.
  modified_ = true;
  if (host_ != nullptr) host_->SetMarkupModified(true);
}

void ZODRedlineDocument::SetRedactAllRasters(bool redact) {
  // Marks the document modified and asks for a refresh even when the value is the one already set.
  redactAllRasters_ = redact;
  SetModified();
  SetRefreshPending(true);
}

// The flag is kept apart from the list, so an empty list still counts as a filter that is on. Only
// ClearExportGuidFilter turns it off.
void ZODRedlineDocument::SetExportGuidFilter(const std::vector<GUID>& guids) {
  exportFilter_ = guids;
  exportFilterOn_ = true;
}

void ZODRedlineDocument::ClearExportGuidFilter() {
  exportFilter_.clear();
  exportFilterOn_ = false;
}

// The three numbers are written whatever the result; false means only that versionRead_ is not
// set.
bool ZODRedlineDocument::GetVersion(int& major, int& minor, int& revision) const {
  major = majorVersion_;
  minor = minorVersion_;
  revision = revision_;
  return versionRead_;
}

void ZODRedlineDocument::SetVersion(int major, int minor, int revision, bool read) {
  majorVersion_ = major;
  minorVersion_ = minor;
  revision_ = revision;
  versionRead_ = read;
}

// The array parameter is really a pointer, so the caller must supply at least four numbers.
void ZODRedlineDocument::SetDriverInfo(const DLString& name, const int version[4]) {
  driverName_ = name;
  for (int i = 0; i < 4; ++i) driverVersion_[i] = version[i];
}

// --- Pages ---

void ZODRedlineDocument::SetPageCount(int count) {
  while (GetPageCount() < count) pages_.push_back(std::make_unique<ZODRedlinePage>(this, GetPageCount()));
}

// Never fails on a bad index: a negative one means page 0, and one past the end grows the
// document. With 2 pages, GetPage(4) calls SetPageCount(5) and makes pages 2, 3 and 4. Pages are
// held by unique_ptr, so page pointers handed out earlier stay valid when the list grows.
ZODRedlinePage* ZODRedlineDocument::GetPage(int page) {
  if (page < 0) page = 0;
  if (page >= GetPageCount()) SetPageCount(page + 1);
  return pages_[page].get();
}

// The current author's markups on a page, found or added under authorName_. Unlike GetPage it does
// not grow the document but gives null outside the range. Loops from 0 to GetPageCount() can
// therefore use the result without a test.
ZODRedlineAuthor* ZODRedlineDocument::OwnAuthor(int page) {
  return IsPageInRange(page) ? pages_[page]->FindOrAddAuthor(authorName_) : nullptr;
}

// Runs one drawing pass with line weights off and then puts back the setting the renderer had, so
// a pass leaves no trace in the render state. A negative page is turned away first, because
// GetPage would draw page 0 instead.
template <class Pass>
void ZODRedlineDocument::RenderPass(ZODRenderer& renderer, int page, Pass pass) {
  if (page < 0) return;
  const bool lineWeights = renderer.GetRenderState().lineWeightEnabled;
  renderer.EnableLineWeight(false);
  // An active document makes the missing page, an inactive one draws nothing. With 2 pages and
  // page 5 asked for, the active document grows to 6 pages.
  if (page < GetPageCount() || active_) pass(*GetPage(page));
  renderer.EnableLineWeight(lineWeights);
}

void ZODRedlineDocument::RenderPageOpenShapes(ZODRenderer& renderer, int page) {
  RenderPass(renderer, page, [&renderer](ZODRedlinePage& p) { p.DrawOpenShapes(renderer); });
}

void ZODRedlineDocument::RenderPageClosedShapes(ZODRenderer& renderer, int page) {
  RenderPass(renderer, page, [&renderer](ZODRedlinePage& p) { p.DrawClosedShapes(renderer); });
}

void ZODRedlineDocument::RenderPageMarks(ZODRenderer& renderer, int page) {
  RenderPass(renderer, page, [&renderer](ZODRedlinePage& p) { p.DrawMarks(renderer); });
}

// Names are appended and the vector is not cleared, so the caller empties it if it wants this page
// alone.
void ZODRedlineDocument::GetPageAuthors(int page, std::vector<DLString>& names) const {
  if (!IsPageInRange(page)) return;
  for (const std::unique_ptr<ZODRedlineAuthor>& author : pages_[page]->GetAuthors()) names.push_back(author->GetName());
}

void ZODRedlineDocument::WritePageDxf(int page, OXU_FILE* file) const {
  if (!IsPageInRange(page)) return;
  DLString name(fileName_);
  pages_[page]->WriteDxf(file, DLString(name.GetFileTitle()));
}

// The range test is against this document's own pages. A page the base document has but which was
// not yet made here gives 0.
int ZODRedlineDocument::ForwardToBaseDocument(CPointList& quads, int page, int first, int last) const {
  if (baseDocument_ == nullptr || !IsPageInRange(page)) return 0;
  return baseDocument_->ForwardPageCall(quads, page, first, last);
}

// --- Markups ---

CRedlineElement* ZODRedlineDocument::CreateElement(int page, int32_t typeId) {
  // A page that does not exist yet gives null; it is not made here, so GetPage or SetPageCount has
  // to come first.
  ZODRedlineAuthor* author = OwnAuthor(page);
  if (author == nullptr) return nullptr;
  return author->CreateElement(typeId, GetElementManager(), pages_[page].get(), nullptr, 0, 0, false);
}

// Suppose a change moves the generation from 6 to 7. The first lookup notes 7 in lookedUpAt and
// searches, the second builds the table and sets builtAt to 7, and the third only reads it. The
// table holds bare pointers, so whatever adds, removes or destroys a markup or alters its GUID
// must also change the generation. The method is const yet writes guidHolders_, so concurrent
// lookups need a lock.
CRedlineElement* ZODRedlineDocument::FindElementByGuid(const GUID& guid) const {
  const uint64_t now = MarkupPlacementGeneration();
  if (guidHolders_.builtAt != now) {
    // The first lookup after a change searches the pages; a second one before the next change
    // builds the table, which the lookups after it read: a run of lookups costs one search of
    // every markup, lookups between changes what they cost without a table.
    if (guidHolders_.lookedUpAt != now) {
      guidHolders_.lookedUpAt = now;
      return SearchElementByGuid(guid);
    }
    guidHolders_.byGuid.clear();
    for (const std::unique_ptr<ZODRedlinePage>& page : pages_) {
      for (const std::unique_ptr<ZODRedlineAuthor>& author : page->GetAuthors()) {
        for (const std::unique_ptr<CRedlineElement>& element : author->GetElements()) {
          // try_emplace keeps the first holder of a duplicate GUID, so across pages and authors
          // the table agrees with SearchElementByGuid, which stops at the first author that has
          // it.
          if (element != nullptr) guidHolders_.byGuid.try_emplace(element->GetGuid(), element.get());
        }
      }
    }
    guidHolders_.builtAt = now;
  }
  const auto holder = guidHolders_.byGuid.find(guid);
  return holder != guidHolders_.byGuid.end() ? holder->second : nullptr;
}

CRedlineElement* ZODRedlineDocument::SearchElementByGuid(const GUID& guid) const {
  for (const std::unique_ptr<ZODRedlinePage>& page : pages_) {
    for (const std::unique_ptr<ZODRedlineAuthor>& author : page->GetAuthors()) {
      if (CRedlineElement* element = author->FindByGuid(guid)) return element;
    }
  }
  return nullptr;
}

// Ids are looked up within the current author's list on that page; other authors are not searched.
CRedlineElement* ZODRedlineDocument::FindOwnElementById(int page, int32_t id) {
  ZODRedlineAuthor* author = OwnAuthor(page);
  return author != nullptr ? author->FindById(id) : nullptr;
}

CRedlineElement* ZODRedlineDocument::FindChangemarkByGuid(const GUID& guid) const {
  for (const std::unique_ptr<ZODRedlinePage>& page : pages_) {
    for (const std::unique_ptr<ZODRedlineAuthor>& author : page->GetAuthors()) {
      CRedlineElement* element = author->FindByGuid(guid);
      if (element == nullptr) continue;
      if (element->GetTypeId() == kRedlineChangemark) return element;
      // Leaves the author loop only: after a markup of another type with this GUID, the page's
      // remaining authors are passed over and the search goes on with the next page.
      break;
    }
  }
  return nullptr;
}

// Selection works on the current author's markups alone, here and in the selection methods below
// that go through OwnAuthor. Since that may add an author to a page, they are not const.
bool ZODRedlineDocument::SelectInRect(int page, const RECT& rect) {
  ZODRedlineAuthor* author = OwnAuthor(page);
  return author != nullptr && author->SelectInRect(rect);
}

void ZODRedlineDocument::DeselectAll() {
  for (int page = 0; page < GetPageCount(); ++page) {
    for (const std::unique_ptr<CRedlineElement>& element : OwnAuthor(page)->GetElements()) {
      if (element != nullptr) element->Deselect();
    }
  }
}

// The bounds stay as the caller passed them when the page is out of range or nothing is selected,
// so they need a starting value.
void ZODRedlineDocument::GetSelectionBounds(int page, RECT& bounds) {
  ZODRedlineAuthor* author = OwnAuthor(page);
  if (author == nullptr) return;
  RECT found{};
  bool have = false;
  author->GetSelectionBounds(found, have);
  if (have) bounds = found;
}

int ZODRedlineDocument::CountSelected() {
  int count = 0;
  for (int page = 0; page < GetPageCount(); ++page) count += OwnAuthor(page)->CountSelected();
  return count;
}

int ZODRedlineDocument::CountSelectedMovableOnPage(int page) {
  ZODRedlineAuthor* author = OwnAuthor(page);
  return author != nullptr ? author->CountSelectedMovable() : 0;
}

// First means the lowest page that has a selection, then the order the author's own list gives.
CRedlineElement* ZODRedlineDocument::GetFirstSelected() {
  for (int page = 0; page < GetPageCount(); ++page) {
    if (CRedlineElement* element = OwnAuthor(page)->GetFirstSelected()) return element;
  }
  return nullptr;
}

void ZODRedlineDocument::CollectSelected(std::vector<CRedlineElement*>& out) {
  for (int page = 0; page < GetPageCount(); ++page) OwnAuthor(page)->CollectSelected(out);
}

void ZODRedlineDocument::VisitSelectedGuids(int page, const GuidVisitor& visitor) {
  if (ZODRedlineAuthor* author = OwnAuthor(page)) author->VisitSelectedGuids(visitor);
}

bool ZODRedlineDocument::GetSelectionProperties(int page, RedlineSelectionProperties& out) {
  return IsPageInRange(page) && pages_[page]->GetSelectionProperties(authorName_, out);
}

int ZODRedlineDocument::CountPageElements(int page, bool all) const {
  return IsPageInRange(page) ? pages_[page]->CountElements(all) : 0;
}

// Counts the markups of every author, unlike CountSelected, which sees only the current one.
int ZODRedlineDocument::CountMatchingElements(int32_t typeId, bool selectableOnly, bool includeDeleted) const {
  int count = 0;
  for (const std::unique_ptr<ZODRedlinePage>& page : pages_) {
    for (const std::unique_ptr<ZODRedlineAuthor>& author : page->GetAuthors())
      count += author->CountElements(typeId, selectableOnly, includeDeleted);
  }
  return count;
}

// Tests the type alone, adding 1 for each match. Unlike CountMatchingElements it has no say over
// deleted markups, so any still in a list are counted.
int ZODRedlineDocument::CountChangemarks() const {
  int count = 0;
  for (const std::unique_ptr<ZODRedlinePage>& page : pages_) {
    for (const std::unique_ptr<ZODRedlineAuthor>& author : page->GetAuthors()) {
      for (const std::unique_ptr<CRedlineElement>& element : author->GetElements())
        count += element != nullptr && element->GetTypeId() == kRedlineChangemark;
    }
  }
  return count;
}

// Includes the image records as well as the markups and adds to the set without clearing it, so
// several documents can be gathered into one.
void ZODRedlineDocument::CollectGuids(GuidSet& out) const {
  for (const std::unique_ptr<ZODRedlineRasterRecord>& record : images_) {
    if (record != nullptr) out.insert(record->GetGuid());
  }
  for (const std::unique_ptr<ZODRedlinePage>& page : pages_) {
    for (const std::unique_ptr<ZODRedlineAuthor>& author : page->GetAuthors()) author->CollectAllGuids(out);
  }
}

bool ZODRedlineDocument::HasLiveBlockouts() const {
  for (const std::unique_ptr<ZODRedlinePage>& page : pages_) {
    for (const std::unique_ptr<ZODRedlineAuthor>& author : page->GetAuthors()) {
      if (author->HasVisibleBlockout()) return true;
    }
  }
  return false;
}

bool ZODRedlineDocument::HasChangemarkCategory() const {
  for (const std::unique_ptr<ZODRedlinePage>& page : pages_) {
    for (const std::unique_ptr<ZODRedlineAuthor>& author : page->GetAuthors()) {
      if (author->HasChangemarkCategory()) return true;
    }
  }
  return false;
}

void ZODRedlineDocument::CollectPageHyperlinkAreas(int page, std::vector<RedlineHyperlinkArea>& out) const {
  if (IsPageInRange(page)) pages_[page]->CollectHyperlinkAreas(out);
}

// Replies are ignored, so a page with nothing visible but replies answers false, while
// HasVisibleMarkups(false) takes them into account.
bool ZODRedlineDocument::PageHasVisibleMarkups(int page) const {
  if (!IsPageInRange(page)) return false;
  for (const std::unique_ptr<ZODRedlineAuthor>& author : pages_[page]->GetAuthors()) {
    if (author->HasVisibleMarkups(true)) return true;
  }
  return false;
}

bool ZODRedlineDocument::HasVisibleMarkups(bool ignoreReplies) const {
  for (const std::unique_ptr<ZODRedlinePage>& page : pages_) {
    for (const std::unique_ptr<ZODRedlineAuthor>& author : page->GetAuthors()) {
      if (author->HasVisibleMarkups(ignoreReplies)) return true;
    }
  }
  return false;
}

// Blockouts of other authors are left out, although HasLiveBlockouts looks at all of them.
void ZODRedlineDocument::CollectBlockoutsInRect(const DLRect& rect, int page, std::vector<CRedlineElement*>& out) {
  if (ZODRedlineAuthor* author = OwnAuthor(page)) author->CollectBlockoutsInRect(rect, out);
}

// The page number counts only when onePage is set. With onePage true and page 3 in a document of 2
// pages, every index is skipped and nothing is added.
void ZODRedlineDocument::CollectElementGuids(int32_t typeId, std::vector<GUID>& out, bool selectedOnly,
                                             bool movableOnly, bool skipDeleted, bool onePage, int page) const {
  for (int index = 0; index < GetPageCount(); ++index) {
    if (onePage && index != page) continue;
    for (const std::unique_ptr<ZODRedlineAuthor>& author : pages_[index]->GetAuthors())
      author->CollectGuids(typeId, out, selectedOnly, movableOnly, skipDeleted);
  }
}

// False also covers a page that does not exist; the set is then left untouched.
bool ZODRedlineDocument::CollectPageColours(int page, RedlineColorSet& colours) const {
  return IsPageInRange(page) && pages_[page]->CollectColours(colours);
}

bool ZODRedlineDocument::PageHasHighlighting(int page) const {
  if (!IsPageInRange(page)) return false;
  for (const std::unique_ptr<ZODRedlineAuthor>& author : pages_[page]->GetAuthors()) {
    if (author->HasVisibleHighlighting()) return true;
  }
  return false;
}

// The visitor runs inside the loops over pages and authors, so it must not add or remove either.
// Even a GetPage call past the end would grow pages_ while it is being walked.
void ZODRedlineDocument::VisitElementGuids(const ZODRedlineElementFilter* filter, const GuidVisitor& visitor) const {
  for (const std::unique_ptr<ZODRedlinePage>& page : pages_) {
    for (const std::unique_ptr<ZODRedlineAuthor>& author : page->GetAuthors()) author->VisitElementGuids(filter, visitor);
  }
}

}  // namespace OXU
