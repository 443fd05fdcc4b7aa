/*
 * Manages a table of page slots whose content comes and goes while their names, files and geometry
 * stay. LoadPage makes a slot's page resident, from a loader's source or from a page file, and
 * AdoptLoadedPage then brings its links and geometry up to date. UnloadPage and
 * DropLeastUsedLoaderPages take content away again. Insertions go through InsertPageSlots, which
 * keeps slots, bookmarks, page links and the text index in step. The text index fetches its text
 * back through ProvidePageText, so asking for text can load a page.
 */
#include "displaylist/document/ZODDocument.h"

#include <algorithm>
#include <iterator>

#include "displaylist/document/DocumentWarnings.h"
#include "displaylist/document/PackageIndex.h"
#include "displaylist/document/ZODPageFile.h"
#include "displaylist/elements/CDLUICallback.h"
#include "render/ZODIsoBanners.h"
#include "foundation/VirtualFile.h"
#include "foundation/WarningList.h"

namespace OXU {

namespace {

// The getters that answer by reference return these when there is nothing to show, so they must
// outlive every call.
const DLString kNoText;
const std::vector<DLString> kNoFiles;

bool IsIndexName(const DLString& path) {
  DLString copy(path);
  return copy.EndsWith(u".xdl") || copy.EndsWith(u".XDL");
}

bool Exists(const DLString& path) { return VFileAccess(path.GetData(), 0) == 0; }

}  // namespace

namespace {

// A document keeps only the fonts its pages hold, except while it builds pages (then a font
// that no page holds yet may be about to be used).
std::unique_ptr<ZODFontManager> NewFontManager() {
  auto fonts = std::make_unique<ZODFontManager>();
  fonts->SetKeepAll(false);
  return fonts;
}

}  // namespace

ZODDocument::ZODDocument()
    : fonts_(NewFontManager()),
      isoBanners_(std::make_unique<ZODIsoBanners>()),
      mergedBanners_(std::make_unique<ZODIsoBanners>()) {
  // The text index keeps no text of its own accord: it asks this document, through
  // ProvidePageText, for the pages it needs.
  TextIndex().SetSource(this);
}

// Defined here because the header only declares ZODIsoBanners, and destroying the banners needs
// the complete type.
ZODDocument::~ZODDocument() = default;

// Accepts indexes from 0 to kMaxPackagePages - 1. A page already in the slot keeps its content and
// just gets the new name and source; slots skipped over by the growth stay without a page.
int ZODDocument::CreatePage(const DLString& name, const DLString& source, int index) {
  if (index < 0 || index >= kMaxPackagePages) return -1;
  if (index >= GetPageCount()) slots_.resize(static_cast<size_t>(index) + 1);
  // Taken after the resize, which can move the slots and would leave an earlier reference
  // dangling.
  PageSlot& slot = slots_[index];
  if (!slot.page) slot.page = NewPage(index);
  slot.name = name;
  slot.sourceName = SourceNameEntry(source);
  TextIndex().SetPageCount(GetPageCount());
  return 0;
}

// The answer is an index into sourceNames_. It stays valid because names are only appended, until
// ResetPages clears the list together with the slots that refer to it.
int ZODDocument::SourceNameEntry(const DLString& source) {
  if (source.GetLength() == 0) return -1;
  // Pages come source by source: the newest name is the likeliest.
  for (size_t i = sourceNames_.size(); i-- > 0;)
    if (sourceNames_[i].Compare(source.GetData()) == 0) return static_cast<int>(i);
  sourceNames_.push_back(source);
  return static_cast<int>(sourceNames_.size() - 1);
}

bool ZODDocument::LoadPage(int page) {
  PageSlot* slot = GetSlot(page);
  if (!slot) return false;
  // Stamped before any loading, so that the page asked for is the newest when
  // DropLeastUsedLoaderPages runs below. With its old stamp it could be dropped at once, and
  // GetPage would answer null after a successful load.
  slot->lastUse = ++pageUses_;
  if (slot->page) {
    // Words may have been burnt since the page was loaded, so its links are brought up to date at
    // each request.
    BurnPageLinks(*slot);
    return true;
  }
  // A loader's page is read from its source unless it was written out to a page file.
  if (slot->sourcePage >= 0 && (slot->file.GetLength() == 0 || !Exists(slot->file))) {
    // Read into a page of its own: if that fails, the slot is unchanged and a later call tries
    // again.
    std::unique_ptr<ZODPage> generated = NewPage(page);
    if (!ReadSourcePage(page, *generated)) {
      DLString message;
      message.Format(u"Can't load page: %d", page);
      GetWarningList().AddWarning(kWarningCantReadPage, message);
      return false;
    }
    AdoptLoadedPage(page, std::move(generated));
    DropLeastUsedLoaderPages();
    return true;
  }
  if (slot->file.GetLength() == 0) {
    GetWarningList().AddWarning(kWarningCantReadPage, DLString(u"Can't Read Page"));
    return false;
  }
  // The host is asked only when the file is not there. LocateMissingFile may point the slot at
  // another file and give it other package files, so the steps below read them from the slot
  // afterwards.
  if (!Exists(slot->file) && !LocateMissingFile(page)) {
    DLString message;
    message.Format(u"Can't load page: %d", page);
    GetWarningList().AddWarning(kWarningCantReadPage, message);
    return false;
  }
  std::unique_ptr<ZODPage> loaded = NewPage(page);
  // Raster files lie beside the page file, also inside a container ("...|name").
  loaded->GetRasterManager().SetFolder(PackagePartPath(slot->file, DLString()));
  // The package's font file goes into the manager before the page that is read with it.
  if (slot->packageFiles && slot->packageFiles->fontFile.GetLength() > 0) {
    fonts_->LoadFontFile(slot->packageFiles->fontFile);
    slot->packageFiles->fontFile.Empty();  // read once: its fonts stay with the manager
  }
  if (!LoadPageFile(*loaded, slot->file, fonts_.get())) {
    GetWarningList().AddWarning(kWarningInvalidDocument, DLString(u"Could not load page"));
    return false;
  }
  AdoptLoadedPage(page, std::move(loaded));
  return true;
}

void ZODDocument::AdoptLoadedPage(int page, std::unique_ptr<ZODPage> content) {
  PageSlot& slot = slots_[page];
  slot.page = std::move(content);
  // The steps are applied in the order they were recorded, as each counts from the numbering the
  // one before left. With (3, 2) then (6, 1), a link to page 4 goes to 6 and then to 7; in the
  // other order it would end at 6. They stay in the slot, because the file still holds the old
  // numbers for the next read.
  for (const auto& [from, by] : slot.linkShifts) slot.page->GetDisplayList().ShiftPageLinks(from, by);
  // Freshly read links may hold any of the burnt words, so the count starts again from none.
  slot.linksBurntTo = 0;
  BurnPageLinks(slot);
  // The page's own extents replace what the index said. The unit scale is replaced only if the
  // page sets one; otherwise the slot's earlier value stands.
  slot.extents = slot.page->GetExtents();
  slot.hasExtents = true;
  if (slot.page->IsScaleSet()) slot.unitScale = slot.page->GetScale();
  // Told last, when the slot holds the page with its links and geometry settled.
  if (pageLoadObserver_) pageLoadObserver_->OnPageLoaded(page);
}

void ZODDocument::ShiftPageNumbers(int from, int by) {
  if (by == 0) return;
  bookmarks_.ShiftPages(from, by);
  for (PageSlot& slot : slots_) {
    // A resident page with a file is shifted now and has the step recorded too: once it is
    // unloaded, the shifted links are gone and the next read starts from the file's old numbers.
    if (slot.page) slot.page->GetDisplayList().ShiftPageLinks(from, by);
    // A page read from its file again takes the step then; a loader's page gets the numbers
    // of where its targets stand when it is read.
    if (slot.file.GetLength() > 0) slot.linkShifts.emplace_back(from, by);
  }
}

// Inserting 2 slots at 1 in a document of 3 pages turns old page 1 into 3 and old page 2 into 4. A
// position equal to the page count appends.
void ZODDocument::InsertPageSlots(int at, int count) {
  if (count <= 0 || at < 0 || at > GetPageCount()) return;
  // Runs before the table changes, so the step goes to the pages that were there and not to the
  // new slots.
  ShiftPageNumbers(at, count);
  if (at < GetPageCount()) TextIndex().InsertPages(at, count);
  // A slot owns its page and cannot be copied, hence the moved-in vector instead of an insert of
  // repeated values.
  std::vector<PageSlot> fresh(static_cast<size_t>(count));
  slots_.insert(slots_.begin() + at, std::make_move_iterator(fresh.begin()), std::make_move_iterator(fresh.end()));
  // A resident page knows its own index, which has to follow its slot.
  for (int page = at + count; page < GetPageCount(); ++page) {
    if (slots_[page].page) slots_[page].page->SetPageIndex(page);
  }
  TextIndex().SetPageCount(GetPageCount());
}

// A page of a package delivered one by one may not have arrived: the host may know where it
// is, as a page file or as an index (of that page alone or of the whole package).
bool ZODDocument::LocateMissingFile(int page) {
  if (!callback_) return false;
  char16_t answer[kVFileNameSize] = {};
  if (!callback_->FindPageFile(fileName_.GetData(), page, answer, kVFileNameSize) || !answer[0]) return false;
  // Ends the text inside the buffer even if the host filled it completely.
  answer[kVFileNameSize - 1] = 0;
  const DLString found(answer);
  PageSlot& slot = slots_[page];
  if (!IsIndexName(found)) {
    slot.file = found;
    return Exists(found);
  }
  PackageIndex index;
  if (!ReadPackageIndex(found, index) || index.pages.empty()) return false;
  // A single-page index carries only the page it delivers; a full index lists every page.
  const size_t entry = index.IsSinglePage() ? (index.singlePage.ToInt() == page ? 0 : index.pages.size())
                                            : static_cast<size_t>(page);
  if (entry >= index.pages.size()) return false;
  BindSlot(slot, index, entry, found);
  return Exists(slot.file);
}

// The page gets the callback set at this moment; SetUICallback does not reach pages already made.
// It also holds a plain pointer to the font manager, which therefore has to outlive it.
std::unique_ptr<ZODPage> ZODDocument::NewPage(int index) {
  auto page = std::make_unique<ZODPage>();
  page->SetUICallback(callback_);
  page->SetFontManager(fonts_.get());
  page->SetPageIndex(index);
  return page;
}

bool ZODDocument::IsPageLoaded(int page) const { return IsValidPage(page) && slots_[page].page != nullptr; }

// A page without a file is refused, since nothing here could bring it back by this path. The slot
// keeps name, extents and unit scale, so geometry can still be answered without loading.
bool ZODDocument::UnloadPage(int page) {
  PageSlot* slot = GetSlot(page);
  if (!slot || !slot->page || slot->file.GetLength() == 0) return false;
  slot->page.reset();
  // Comes after the reset, because the page holds its fonts until it is gone.
  fonts_->ReleaseUnusedFonts();
  return true;
}

void ZODDocument::KeepPageLoaded(int page) {
  if (PageSlot* slot = GetSlot(page)) slot->keptLoaded = true;
}

bool ZODDocument::IsPageKeptLoaded(int page) const {
  return page >= 0 && page < GetPageCount() && slots_[static_cast<size_t>(page)].keptLoaded;
}

// Considers resident pages that come from a loader, have no page file and are not marked as kept.
void ZODDocument::DropLeastUsedLoaderPages() {
  std::vector<std::pair<uint64_t, int>> droppable;
  for (int page = 0; page < GetPageCount(); ++page) {
    const PageSlot& slot = slots_[page];
    if (slot.page && slot.sourcePage >= 0 && slot.file.GetLength() == 0 && !slot.keptLoaded)
      droppable.emplace_back(slot.lastUse, page);
  }
  if (droppable.size() <= static_cast<size_t>(kLoaderPagesKept)) return;
  // The pairs compare by last use first, so nth_element moves the oldest in front of the cut
  // without sorting everything. With 18 candidates the cut lies at position 2, and the two least
  // recently used pages go.
  const auto cut = droppable.end() - kLoaderPagesKept;
  std::nth_element(droppable.begin(), cut, droppable.end());
  for (auto dropped = droppable.begin(); dropped != cut; ++dropped) slots_[dropped->second].page.reset();
  fonts_->ReleaseUnusedFonts();
}

// The slot goes on owning the page. The pointer ends when the page is unloaded, when the pages are
// reset, or when loading another page drops this one as least recently used.
ZODPage* ZODDocument::GetPage(int page) { return LoadPage(page) ? slots_[page].page.get() : nullptr; }

const DLString& ZODDocument::GetPageFile(int page) const {
  return IsValidPage(page) ? slots_[page].file : kNoText;
}

// A slot with a file can be unloaded and read again, gets later page shifts recorded, and no
// longer counts among the loader pages that may be dropped.
void ZODDocument::SetPageFile(int page, const DLString& file) {
  if (PageSlot* slot = GetSlot(page)) slot->file = file;
}

const std::vector<DLString>& ZODDocument::GetPageRasterFiles(int page) const {
  return IsValidPage(page) && slots_[page].packageFiles ? slots_[page].packageFiles->rasterFiles : kNoFiles;
}

// A resident page is asked each time, as its extents may have changed; otherwise the slot's stored
// ones serve, and the page is loaded only if there are none. The pointer leads into the page table
// and does not survive its growth.
const DLRect* ZODDocument::GetPageExtents(int page) {
  PageSlot* slot = GetSlot(page);
  if (!slot) return nullptr;
  if (slot->page) {
    slot->extents = slot->page->GetExtents();
    slot->hasExtents = true;
  }
  if (!slot->hasExtents && !LoadPage(page)) return nullptr;
  return &slot->extents;
}

bool ZODDocument::GetPageExtentsCopy(DLRect& out, int page) {
  const DLRect* extents = GetPageExtents(page);
  out = extents ? *extents : DLRect();
  return extents != nullptr;
}

bool ZODDocument::GetPageExtents(DLRect& out, int page) const {
  if (!IsPageLoaded(page)) return false;
  out = slots_[page].page->GetExtents();
  return true;
}

bool ZODDocument::GetPageContentExtents(int page, DLRect& out) {
  ZODPage* content = GetPage(page);
  return content && content->GetDisplayList().GetExtents(out, nullptr);
}

bool ZODDocument::GetPageVisibleExtents(int page, const ZODLayerVisibilityTable* layers, DLRect& out) const {
  if (!IsPageLoaded(page)) return false;
  ZODPage& content = *slots_[page].page;
  return content.GetDisplayList().GetVisibleExtents(out, content.GetExtents(), layers);
}

bool ZODDocument::GetPageInfo(int page, float& scale, float& width, float& height, float& centreX, float& centreY) {
  // Asked first because it may load the page, and loading can change the unit scale read next. On
  // failure the outputs stay untouched.
  const DLRect* extents = GetPageExtents(page);
  if (!extents) return false;
  scale = GetPageUnitScale(page);
  width = extents->GetWidth();
  height = extents->GetHeight();
  centreX = (extents->minX + extents->maxX) / 2.0f;
  centreY = (extents->minY + extents->maxY) / 2.0f;
  return true;
}

// Never loads the page: without a resident page that sets a scale it answers what the slot holds,
// 1.0 unless an index or an earlier load gave another.
float ZODDocument::GetPageUnitScale(int page) {
  PageSlot* slot = GetSlot(page);
  if (!slot) return 1.0f;
  if (slot->page && slot->page->IsScaleSet()) slot->unitScale = slot->page->GetScale();
  return slot->unitScale;
}

void ZODDocument::GetPageLabel(DLString& out, int page) const {
  if (!IsValidPage(page)) return;
  out = GetPageName(page);
  // The first of 12 pages without a name is labelled "1/12". A name left empty by the removal of
  // burnt words ends up here too.
  if (out.GetLength() == 0) out.Format(u"%d/%d", page + 1, GetPageCount());
}

DLString ZODDocument::GetPageName(int page) const {
  if (!IsValidPage(page)) return DLString();
  // Works on a copy, so the stored name stays whole and words burnt later are taken out at the
  // next call.
  DLString name = slots_[page].name;
  burntWords_.RemoveFrom(name);
  return name;
}

bool ZODDocument::SetArrivedFile(const DLString& indexPath) {
  PackageIndex index;
  if (!ReadPackageIndex(indexPath, index)) return false;
  if (index.IsSinglePage()) {
    const int page = index.singlePage.ToInt();
    if (!IsValidPage(page) || index.pages.empty()) return false;
    if (!slots_[page].page) BindSlot(slots_[page], index, 0, indexPath);
    return true;
  }
  // The table grows to the index but never shrinks. Slots with a resident page keep their content
  // and their file.
  if (index.pages.size() > slots_.size()) slots_.resize(index.pages.size());
  for (size_t i = 0; i < index.pages.size(); ++i) {
    if (!slots_[i].page) BindSlot(slots_[i], index, i, indexPath);
  }
  TextIndex().SetPageCount(GetPageCount());
  return true;
}

void ZODDocument::GetPageText(DLString& out, int page) {
  out.Empty();
  if (const DLString* text = TextIndex().GetPageText(page)) out = *text;
}

void ZODDocument::GetTextOfRange(int page, DLString& text, int first, int last) {
  // The range includes both ends while the index takes an end one past the last: 7 and 3 become 3
  // and 7, and then 3 to 8.
  if (first > last) std::swap(first, last);
  TextIndex().GetText(page, first, last + 1, text);
}

bool ZODDocument::HasNoTextOnLoadedPages() {
  for (int page = 0; page < GetPageCount(); ++page) {
    if (IsPageLoaded(page) && TextIndex().GetPageTextLength(page) > 0) return false;
  }
  return true;
}

// An empty query leaves the stored one in place. Fields are copied one by one so that the page and
// start place keep their defaults; a switch added to TextSearchQuery has to be added here to be
// remembered.
void ZODDocument::StoreFindAllQuery(const TextSearchQuery& query, DLColor colour) {
  if (query.expressions.empty()) return;
  TextSearchQuery kept;
  kept.expressions = query.expressions;
  kept.contextExpressions = query.contextExpressions;
  kept.colours = query.colours;
  kept.contextHits = query.contextHits;
  kept.matchCase = query.matchCase;
  kept.singleLine = query.singleLine;
  kept.spanPieces = query.spanPieces;
  kept.findAll = true;
  kept.subExpression = query.subExpression;
  findAllQuery_.emplace(std::move(kept), colour);
}

bool ZODDocument::GetFindAllQuery(TextSearchQuery& query, DLColor& colour) const {
  if (!findAllQuery_) return false;
  query = findAllQuery_->first;
  colour = findAllQuery_->second;
  return true;
}

void ZODDocument::AddView(IDLDocumentView* view) {
  if (view && std::find(views_.begin(), views_.end(), view) == views_.end()) views_.push_back(view);
}

void ZODDocument::RemoveView(IDLDocumentView* view) { std::erase(views_, view); }

// Walks the list itself, so a view must not add or remove views from within these two calls.
void ZODDocument::RefreshViews(bool invalidate) {
  for (IDLDocumentView* view : views_) {
    if (invalidate) view->Invalidate();
    view->RequestRedraw();
  }
}

// Without a rights word the document counts as not secure, and IsSecurityCleared is then true even
// though the flag is false. The banners are replaced, not emptied, so references from
// GetIsoBanners end here.
void ZODDocument::ClearSecurity() {
  rights_.reset();
  securityCleared_ = false;
  expiryTime_ = 0;
  isoBanners_ = std::make_unique<ZODIsoBanners>();
}

void ZODDocument::SetSecurity(uint32_t rights, int64_t expiry) {
  rights_ = rights;
  expiryTime_ = expiry;
  // Setting the rights word alone, as SetRightsWord does, leaves a document secure but not
  // cleared; this flag makes the difference.
  securityCleared_ = true;
}

// Every bit asked for has to be present: a word that holds one of two requested bits is refused.
bool ZODDocument::IsRightGranted(uint32_t right) const {
  return (rights_.value_or(kDefaultRightsWord) & right) == right;
}

// A loader's page without a file is refused by UnloadPage, so it stays resident and is left to the
// limit on loader pages.
bool ZODDocument::ProvidePageText(int page, DLString& text) {
  const bool wasLoaded = IsPageLoaded(page);
  ZODPage* loaded = GetPage(page);
  if (!loaded) return false;
  loaded->GetText(text);
  // A page loaded only for its text goes again, so that searching a long document does not
  // keep every page.
  if (!wasLoaded) UnloadPage(page);
  return true;
}

void ZODDocument::ResetPages() {
  // The pages go before the font manager is replaced, since they still refer to the old one.
  slots_.clear();
  sourceNames_.clear();
  fonts_ = NewFontManager();
  TextIndex().Clear();
  bookmarks_.Clear();
  burntWords_ = BurntWordSet();
  // Goes back to 0 together with the burnt words it counts; a larger old value would make words
  // noted later look already handled.
  bookmarksBurntTo_ = 0;
}

void ZODDocument::BindPackagePages(const PackageIndex& index, const DLString& indexPath) {
  if (index.fontFile.GetLength() > 0) fonts_->LoadFontFile(PackagePartPath(indexPath, index.fontFile));
  // The page's number when the index delivers a single page, else -1. A number outside the
  // package's page count is treated like a full index.
  const int delivered = index.IsSinglePage() && index.pages.size() == 1 ? index.singlePage.ToInt() : -1;
  if (delivered >= 0 && delivered < index.pageCount) {
    // One page of a document delivered page by page: the others are looked for under the
    // names the package gives them, and asked of the host when they have not arrived.
    slots_.resize(static_cast<size_t>(index.pageCount));
    for (int page = 0; page < index.pageCount; ++page)
      slots_[page].file = PackagePartPath(indexPath, MakePackagePageFileName(page, index.compressed));
    BindSlot(slots_[delivered], index, 0, indexPath);
  } else {
    slots_.resize(index.pages.size());
    for (size_t i = 0; i < index.pages.size(); ++i) BindSlot(slots_[i], index, i, indexPath);
  }
  TextIndex().SetPageCount(GetPageCount());
}

int ZODDocument::InsertPackagePages(const PackageIndex& index, const DLString& indexPath, int at) {
  const int count = static_cast<int>(index.pages.size());
  // A package delivered page by page lists one page: it cannot join as a whole.
  if (!index.IsPackage() || index.IsSinglePage() || count == 0 || at < 0 ||
      count > kMaxPackagePages - std::max(at, GetPageCount()))
    return 0;
  // Beyond the end the table grows with empty pages first.
  while (GetPageCount() < at) slots_.emplace_back();
  // Comes before the package's bookmarks and files are attached, so that they are not moved by it.
  // Inserting 3 pages at 5 moves an existing bookmark from page 6 to 9, while the package's
  // bookmark on its page 0 is then added at 5.
  InsertPageSlots(at, count);
  if (index.fontFile.GetLength() > 0) fonts_->LoadFontFile(PackagePartPath(indexPath, index.fontFile));
  const int sourceName = SourceNameEntry(indexPath);
  for (int i = 0; i < count; ++i) {
    PageSlot& slot = slots_[at + i];
    BindSlot(slot, index, static_cast<size_t>(i), indexPath);
    slot.sourceName = sourceName;
    // The package's links count its own pages from 0: they take the step to where they stand.
    if (at > 0) slot.linkShifts.emplace_back(0, at);
  }
  if (index.bookmarks) bookmarks_.AppendXml(*index.bookmarks, at);
  TextIndex().SetPageCount(GetPageCount());
  return count;
}

// Rewrites file, name, geometry and package files but leaves the resident page, source name and
// link steps alone. The entry must lie within index.pages; callers that may meet a resident page
// test for it first.
void ZODDocument::BindSlot(PageSlot& slot, const PackageIndex& index, size_t entry, const DLString& indexPath) {
  const PackagePageEntry& page = index.pages[entry];
  slot.file = PackagePartPath(indexPath, page.pageId);
  slot.name = page.name;
  slot.extents = page.extents;
  slot.hasExtents = page.hasExtents;
  slot.unitScale = page.unitScale;
  // Cleared before the early return, so that a slot bound again does not keep the files of its
  // earlier entry.
  slot.packageFiles.reset();
  if (page.fontFile.GetLength() == 0 && page.rasterIds.empty()) return;
  slot.packageFiles = std::make_unique<PackagePageFiles>();
  if (page.fontFile.GetLength() > 0) slot.packageFiles->fontFile = PackagePartPath(indexPath, page.fontFile);
  for (const DLString& raster : page.rasterIds)
    slot.packageFiles->rasterFiles.push_back(PackagePartPath(indexPath, raster));
}

}  // namespace OXU
