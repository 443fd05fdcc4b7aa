/*
 * Holds the parts of the view that need no rendering of their own: its ties to owner, document and
 * magnifier view, its text highlights, layer visibility, banner merging and the saved state per
 * page. Calls that need the document, the owner or its callback test for null first, so a view
 * that is not attached yet answers with -1, false, null or nothing. Setters that change the
 * picture pass the change to the magnifier view where one exists, and that view runs the same code
 * on its own state. Host notification goes through SendEvent.
 */
#include "view/ZODView.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "displaylist/document/ZODDocument.h"
#include "displaylist/elements/CDLUICallback.h"
#include "displaylist/elements/ZODHeader.h"
#include "generator/CDisplayListApp.h"
#include "platform/crt16/wide_string.h"
#include "platform/gdi/Gdi.h"
#include "render/ZODIsoBanners.h"
#include "view/DisplayOptionKeys.h"
#include "view/ZODAnimateEvent.h"
#include "view/ZODController.h"
#include "view/ZODMagnifier.h"

namespace OXU {

// NaN compares unequal to every number, itself included, so no real transform can equal the
// remembered one before a first report has been stored.
ZODView::ZODView() { std::fill(std::begin(lastReportedTransform_), std::end(lastReportedTransform_), std::nanf("")); }

ZODView::~ZODView() {
  // The document keeps its views until they go.
  if (document_ != nullptr) document_->RemoveView(this);
  // Another view may have become the owner's output view in the meantime, so the pointer is reset
  // only while it still refers to this one.
  if (GetOwner() != nullptr && GetOwner()->GetOutputView() == this) GetOwner()->SetOutputView(nullptr);
}

void ZODView::SetInitialViewRecord(const ViewRecord& record) {
  // The all-zero record doubles as the mark for "not set": handing over an all-zero record leaves
  // the place open for the next call.
  if (viewRecord_ == ViewRecord{}) viewRecord_ = record;
}

CDLUICallback* ZODView::GetUICallback() const { return GetOwner() != nullptr ? GetOwner()->GetUICallback() : nullptr; }

CSettings* ZODView::GetSettings() const { return GetOwner() != nullptr ? GetOwner()->GetSettings() : nullptr; }

void ZODView::SendEvent(int code) {
  // The view travels as an integer parameter; without an owner or a callback the event is dropped,
  // not queued.
  if (CDLUICallback* callback = GetUICallback()) callback->NotifyEvent(code, reinterpret_cast<intptr_t>(this));
}

const DLRect* ZODView::GetPageExtents(int page) const {
  return document_ != nullptr ? document_->GetPageExtents(page) : nullptr;
}

// --- Object and attachment ---

void ZODView::SetOwner(CDisplayListApp* owner) {
  // The base class must store the owner first, because GetSettings reads it back through GetOwner.
  // The magnifier view is served before the early return, so it gets the owner even when there are
  // no settings.
  ZODAbstractObject::SetOwner(owner);
  if (magnifierView_ != nullptr) magnifierView_->SetOwner(owner);
  CSettings* settings = GetSettings();
  if (settings == nullptr) return;
  ApplySmoothing(smoothing_);
  const bool highQuality = settings->GetBool(DisplayOption::kSection, DisplayOption::kGDIPlusHighQuality);
  screenRenderer_.SetHighQuality(highQuality);
  overlayRenderer_.SetHighQuality(highQuality);
  monoRasterOverride_ =
      settings->GetBool(DisplayOption::kSection, DisplayOption::kOverrideMonoRasterBackgroundColor);
  monoRasterColor_ =
      ParseMonoRasterColor(settings->GetString(DisplayOption::kSection, DisplayOption::kMonoRasterBackgroundColor));
}

void ZODView::AttachDocument(ZODDocument* document) {
  // A null document or one of another kind leaves the view without a document, yet the cached
  // states are still dropped below. The magnifier view receives the original argument and makes
  // the same check itself.
  document_ = document != nullptr && document->GetKind() == ZODDocument::kKind ? document : nullptr;
  if (document_ != nullptr) document_->AddView(this);
  ClearPageCache();
  MarkDrawingChanged();
  if (magnifierView_ != nullptr) magnifierView_->AttachDocument(document);
}

// The page states, the kept pictures and the current page are reset whichever document is passed,
// but document_ is cleared only when it is that document. The result is the magnifier view's
// answer, or true without one.
bool ZODView::DetachDocument(ZODDocument* document) {
  ClearPageCache();
  MarkDrawingChanged();
  currentPage_ = -1;
  if (document != nullptr) document->RemoveView(this);
  if (document == document_) document_ = nullptr;
  return magnifierView_ != nullptr ? magnifierView_->DetachDocument(document) : true;
}

void ZODView::SetViewportIfEmpty(const RECT& rect) {
  const RECT& viewport = state_.GetDeviceRect();
  // All four edges must be zero for the viewport to count as unset. An empty rectangle elsewhere,
  // such as 10, 10, 10, 10, counts as set and is kept.
  if (viewport.left != 0 || viewport.top != 0 || viewport.right != 0 || viewport.bottom != 0) return;
  state_.UpdateTransform(nullptr, &rect);
}

// --- Drawing, images and layers ---

void ZODView::BlitBackBuffer(HDC dc, const RECT& rect) {
  if (dc == nullptr || !HasPixels(backBuffer_)) return;
  // Copies from the buffer's top left corner at scale 1, so rect decides the place and the size of
  // the cut, never a zoom.
  BitBlt(dc, rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top, backBuffer_.GetMemoryDC(), 0, 0,
         SRCCOPY);
}

bool ZODView::SavePageText(const DLString& path) {
  return document_ != nullptr && document_->WritePageText(currentPage_, path);
}

void ZODView::RequestRedraw() { SendEvent(kEventRedraw); }

void ZODView::SetLayerTable(const ZODLayerVisibilityTable& table) {
  // Without a document no right is granted, so a table set before AttachDocument is ignored.
  if (!IsRightGranted(kRightLayers)) return;
  ApplyRenderSettings();
  layers_ = table;
  if (magnifierView_ != nullptr) magnifierView_->SetLayerTable(table);
}

void ZODView::SetLayerVisible(int layer, bool visible) {
  if (!IsRightGranted(kRightLayers)) return;
  layers_.SetVisible(layer, visible);
  if (magnifierView_ != nullptr) magnifierView_->SetLayerVisible(layer, visible);
  ApplyRenderSettings();
}

bool ZODView::SyncLayerTable(ZODLayerVisibilityTable& table, int page) {
  return SyncDocumentLayers(document_, table, page);
}

bool ZODView::SyncDocumentLayers(ZODDocument* document, ZODLayerVisibilityTable& table, int page) {
  return document != nullptr && document->SyncLayerVisibility(table, page);
}

DLString ZODView::GetPageReport() {
  return document_ != nullptr ? document_->GetPageStatistics(currentPage_) : DLString();
}

// --- Pages ---

int ZODView::GetPageCount() const { return document_ != nullptr ? document_->GetPageCount() : -1; }

void ZODView::GetPageLabel(DLString& label, int page) const {
  if (document_ != nullptr) document_->GetPageLabel(label, page);
}

bool ZODView::GetPageLayer(int index, int& id, DLString& name, bool& onByDefault, bool& visible) {
  // The document supplies the layer's id, name and default, while the visible flag comes from this
  // view's own table, so the two can differ once the user has switched a layer. On failure visible
  // is left untouched.
  if (document_ == nullptr || !IsRightGranted(kRightLayers) ||
      !document_->GetPageLayer(currentPage_, index, id, name, onByDefault))
    return false;
  visible = layers_.IsLayerVisible(id);
  return true;
}

void ZODView::ShowMagnifier(bool on) {
  if (magnifier_ != nullptr) magnifier_->SetShown(on);
}

void ZODView::SetTool(ZODDrawableTool* tool) {
  tool_ = tool;
  if (magnifierView_ != nullptr) magnifierView_->SetTool(tool);
}

int ZODView::HitTestPageObjects(const DLPoint& point, int page) {
  return document_ != nullptr ? document_->GetTextPositionAt(point.x, point.y, page) : -1;
}

bool ZODView::IsRightGranted(uint32_t right) const { return document_ != nullptr && document_->IsRightGranted(right); }

bool ZODView::AllowsProgressiveTextSelection() const {
  return document_ != nullptr && document_->GetPageHeaderFlag(currentPage_, ZODHeader::kAllowProgressiveTextSelection);
}

// --- Text highlights ---

void ZODView::FindTextOnPage(const DLString& text, int page) {
  // The empty text has to be refused here: a comparison of zero characters succeeds and the loop
  // below would then advance by zero forever.
  if (document_ == nullptr || text.GetLength() == 0 || !document_->EnsurePageText(page)) return;
  DLString pageText;
  document_->GetPageText(pageText, page);
  const DLColor colour = GetOwner() != nullptr ? GetOwner()->GetColorA() : DLColor();
  const int length = text.GetLength();
  const size_t before = highlights_.size();
  // Matches do not overlap and their last index is inclusive. Searching "aa" in "aaaa" matches at
  // 0 and stores 0 to 1, goes on at 2 and stores 2 to 3, then stops because 4 + 2 exceeds 4.
  for (int at = 0; at + length <= pageText.GetLength();) {
    if (_wcsnicmp(pageText.GetData() + at, text.GetData(), static_cast<size_t>(length)) != 0) {
      ++at;
      continue;
    }
    highlights_.emplace_back().Set(page, at, at + length - 1, colour);
    at += length;
  }
  // New hits join the highlights already there, so only growth counts as a find; without it
  // neither the flags change nor the host hears of it.
  if (highlights_.size() == before) return;
  hasHighlights_ = true;
  highlightMode_ = false;
  SendEvent(kEventHighlightsChanged);
}

void ZODView::ClearHighlights() {
  hasHighlights_ = false;
  highlights_.clear();
  SendEvent(kEventHighlightsChanged);
}

void ZODView::GetHighlightRanges(std::vector<int>& pages, std::vector<int>& firsts, std::vector<int>& lasts) const {
  pages.clear();
  firsts.clear();
  lasts.clear();
  for (const ZODTextHighlight& highlight : highlights_) {
    pages.push_back(highlight.page);
    firsts.push_back(highlight.first);
    lasts.push_back(highlight.last);
  }
}

bool ZODView::GetHighlightRange(int& first, int& last, int index) const {
  if (index < 0 || index >= static_cast<int>(highlights_.size())) {
    first = last = -1;
    return false;
  }
  first = highlights_[static_cast<size_t>(index)].first;
  last = highlights_[static_cast<size_t>(index)].last;
  return true;
}

bool ZODView::GetHighlightBounds(int& firstPage, int& lastPage, int& firstChar, int& lastChar) const {
  // The start values lie beyond any real position, so the first highlight replaces them. Page and
  // character are compared as a pair: with 5 to 9 on page 2 and 0 to 3 on page 4 the result is
  // page 2 character 5 to page 4 character 3, although 9 is the larger index.
  firstPage = GetPageCount() + 1;
  firstChar = 99999;
  lastPage = lastChar = -1;
  for (const ZODTextHighlight& highlight : highlights_) {
    if (highlight.page < firstPage || (highlight.page == firstPage && highlight.first < firstChar)) {
      firstPage = highlight.page;
      firstChar = highlight.first;
    }
    if (highlight.page > lastPage || (highlight.page == lastPage && highlight.last > lastChar)) {
      lastPage = highlight.page;
      lastChar = highlight.last;
    }
  }
  if (highlights_.empty()) firstPage = firstChar = -1;
  return !highlights_.empty();
}

// Sends no event, unlike ClearHighlights, and takes the flag as given instead of deriving it from
// the ranges.
void ZODView::SetHighlightsFrom(bool has, const std::vector<ZODTextHighlight>& ranges) {
  hasHighlights_ = has;
  highlights_ = ranges;
}

void ZODView::CollectHighlightText(DLString& target) const {
  if (document_ == nullptr) return;
  // Sorting works on a copy, so the indexes used by GetHighlightRange keep their meaning.
  std::vector<ZODTextHighlight> ordered = highlights_;
  std::stable_sort(ordered.begin(), ordered.end(), [](const ZODTextHighlight& a, const ZODTextHighlight& b) {
    return a.page != b.page ? a.page < b.page : a.first < b.first;
  });
  for (const ZODTextHighlight& highlight : ordered)
    document_->GetTextOfRange(highlight.page, target, highlight.first, highlight.last);
}

int ZODView::ActivateHighlightAt(int character, int page) const {
  if (controller_ == nullptr) return 0;
  const auto holds = [&](const ZODTextHighlight& h) {
    return h.page == page && character >= h.first && character <= h.last;
  };
  const auto found = std::find_if(highlights_.begin(), highlights_.end(), holds);
  if (found == highlights_.end()) return 0;
  // The line test comes before the word test, so a highlight that is both, a line of one word,
  // answers 1. With several highlights neither test is made.
  if (highlights_.size() > 1) return 3;
  if (controller_->IsLineRange(found->first, found->last, page)) return 1;
  if (controller_->IsWordRange(found->first, found->last, page)) return 2;
  return 3;
}

// --- Magnifier, animation, selection ---

std::unique_ptr<ZODView> ZODView::NewMagnifier() { return std::make_unique<CViewOnlyMagnifier>(); }

// The unique_ptr owns the object and the two plain pointers refer to it, so all three must change
// together. From here on IsMainView is true. Nothing set earlier is handed over: owner, document,
// tool and layers reach the new magnifier only through later setter calls.
void ZODView::CreateMagnifier() {
  ownedMagnifier_ = NewMagnifier();
  magnifierView_ = ownedMagnifier_.get();
  magnifier_ = ownedMagnifier_->GetMagnifierPart();
}

void ZODView::SetAnimateEvent(std::unique_ptr<ZODAnimateEvent> event) {
  // The running animation is finished while it is still stored, before the new event takes its
  // place. Passing null just ends it.
  if (animation_ != nullptr) FinishAnimation();
  animation_ = std::move(event);
}

void ZODView::ClearTextSelection() {
  selectionActive_ = false;
  selectionPage_ = selectionIndex_ = -1;
}

void ZODView::SetTextSelection(int page, int index) {
  selectionActive_ = true;
  selectionPage_ = page;
  selectionIndex_ = index;
}

void ZODView::GetTextSelection(bool& active, int& page, int& index) const {
  active = selectionActive_;
  page = selectionPage_;
  index = selectionIndex_;
}

void ZODView::SetTextVisible(bool visible) {
  textVisible_ = visible;
  ApplyRenderSettings();
  RequestRedraw();
}

void ZODView::BeginAppDrawing() {
  if (GetOwner() != nullptr) GetOwner()->SetActiveView(this);
}

// Sets no view rather than the previous one, so Begin and End pairs must not be nested.
void ZODView::EndAppDrawing() {
  if (GetOwner() != nullptr) GetOwner()->SetActiveView(nullptr);
}

// --- Banners ---

void ZODView::DrawScreenBanners() {
  if (document_ == nullptr || GetOwner() == nullptr) return;
  ZODIsoBanners& documentBanners = document_->GetIsoBanners();
  ZODIsoBanners& appBanners = GetOwner()->GetIsoBanners();
  ZODIsoBanners& merged = document_->GetMergedBanners();
  // The merged set is tested too, so a merge still runs when both sources are empty but the merged
  // set is not.
  if (documentBanners.IsEmpty() && appBanners.IsEmpty() && merged.IsEmpty()) return;
  // The merged texts resolve their tokens through the host, whichever source they came from.
  if (merged.tokenCallback == nullptr) {
    merged.tokenCallback = GetUICallback();
    merged.printSet.tokenCallback = merged.publishSet.tokenCallback = merged.tokenCallback;
  }
  // Merging comes before resolving, since the tokens are resolved in the merged texts.
  merged.Merge(&documentBanners, nullptr, &appBanners);
  merged.ResolveScreenTokens();
}

ZODIsoBanners* ZODView::GetScreenBanners() {
  DrawScreenBanners();
  return document_ != nullptr ? &document_->GetMergedBanners() : nullptr;
}

// --- Page states ---

bool ZODView::SavePageState() {
  if (document_ == nullptr || currentPage_ < 0 || currentPage_ >= document_->GetPageCount()) return false;
  // Makes sure a slot exists for every page, which the indexing below relies on.
  GrowPageStates();
  *pageStates_[static_cast<size_t>(currentPage_)] = state_;
  pageStateSaved_[static_cast<size_t>(currentPage_)] = true;
  return true;
}

void ZODView::GrowPageStates() {
  const int count = GetPageCount();
  // The size is cast to int because the count is -1 without a document; compared as unsigned, that
  // would be a huge number and the loop would not end. Both vectors grow together and must keep
  // equal length.
  while (static_cast<int>(pageStates_.size()) < count) {
    pageStates_.push_back(std::make_unique<ZODViewState>());
    pageStateSaved_.push_back(false);
  }
}

void ZODView::ClearPageCache() {
  pageStates_.clear();
  pageStateSaved_.clear();
}

}  // namespace OXU
