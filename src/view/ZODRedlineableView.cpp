/*
 * Joins a page view to the markups drawn over it. Most calls are forwarded to a markup layer and a
 * controller that the view does not own and that may be null, in which case the call does nothing
 * or returns an empty result. Attaching and closing a layer are passed on to the magnifier, which
 * keeps its own pointer. For picking, GetMarkupPickTarget supplies an image whose pixel values
 * PickMarkupAt later uses as indices into the overlay renderer's hit regions, so image and table
 * must come from the same drawing.
 */
#include "view/ZODRedlineableView.h"

#include "displaylist/document/ZODDocument.h"
#include "foundation/Settings.h"
#include "markup/model/CRedlineElement.h"
#include "markup/model/CRedlineableDisplayListApp.h"
#include "markup/model/IRedlineableDocument.h"
#include "platform/gdi/Gdi.h"
#include "render/HitRegion.h"
#include "render/ZODRenderer.h"
#include "view/DisplayOptionKeys.h"
#include "view/IRedlineableController.h"

namespace OXU {

// A null document leaves the present layer attached; detaching goes through
// OnRedlineDocumentClosed. The cast gives null both for a missing magnifier and for one without
// markups.
void ZODRedlineableView::AttachRedlineDocument(IRedlineableDocument* document) {
  if (document == nullptr) return;
  markupLayer_ = document;
  if (auto* magnifier = dynamic_cast<ZODRedlineableView*>(GetMagnifierView())) magnifier->AttachRedlineDocument(document);
}

// A notice about a layer other than the attached one is ignored, so a late close cannot drop its
// successor. The magnifier has to be told too, or it would keep a pointer to the closed layer.
void ZODRedlineableView::OnRedlineDocumentClosed(IRedlineableDocument* document) {
  if (document == nullptr || document != markupLayer_) return;
  markupLayer_ = nullptr;
  if (auto* magnifier = dynamic_cast<ZODRedlineableView*>(GetMagnifierView())) magnifier->OnRedlineDocumentClosed(document);
}

ZODRedlineDocument* ZODRedlineableView::GetActiveRedlineDocument() const {
  return markupLayer_ != nullptr ? markupLayer_->GetActiveRedlineDocument() : nullptr;
}

std::vector<ZODRedlineDocument*> ZODRedlineableView::GetRedlineDocumentList() const {
  return markupLayer_ != nullptr ? markupLayer_->GetRedlineDocuments() : std::vector<ZODRedlineDocument*>();
}

void ZODRedlineableView::CopyMarkups() {
  if (markupLayer_ != nullptr) markupLayer_->CopyMarkups(GetCurrentPage());
}

void ZODRedlineableView::PasteMarkupsAt(DLPoint& point, std::vector<GUID>& pasted) {
  if (markupLayer_ != nullptr) markupLayer_->PasteMarkups(GetCurrentPage(), point, pasted);
}

// The point stays at its default and the ids of the pasted markups are discarded, unlike
// PasteMarkupsAt, which hands both back to its caller. The page need not be the current one.
void ZODRedlineableView::PasteMarkupsOnPage(int page) {
  DLPoint point;
  std::vector<GUID> pasted;
  if (markupLayer_ != nullptr && GetDocument() != nullptr) markupLayer_->PasteMarkups(page, point, pasted);
}

// The page goes to the controller as given; ApplyDocumentSearchToAllPages passes -1. Without a
// stored find-all query nothing is searched.
void ZODRedlineableView::ApplyDocumentSearch(int page) {
  ZODDocument* document = GetDocument();
  TextSearchQuery search;
  DLColor colour;
  if (markupController_ != nullptr && document != nullptr && document->GetFindAllQuery(search, colour))
    markupController_->FindStoredSearch(search, colour, page);
}

// A source without a markup side still gives its plain view state through the base call. The layer
// and controller are shared as bare pointers, while the pick image stays out of the copy because
// each view owns its own.
void ZODRedlineableView::CopyFrom(const ZODView& other) {
  ZODView::CopyFrom(other);
  const auto* markupSide = dynamic_cast<const ZODRedlineableView*>(&other);
  if (markupSide == nullptr || markupSide == this) return;
  markupLayer_ = markupSide->markupLayer_;
  markupController_ = markupSide->markupController_;
  markupsChanged_ = markupSide->markupsChanged_;
  showAllMarkups_ = markupSide->showAllMarkups_;
  markupHighlights_ = markupSide->markupHighlights_;
  markupSelectionActive_ = markupSide->markupSelectionActive_;
  markupSelectionPage_ = markupSide->markupSelectionPage_;
  markupSelectionIndex_ = markupSide->markupSelectionIndex_;
}

CRedlineElement* ZODRedlineableView::PickMarkupAt(int x, int y, bool& label) {
  label = false;
  if (markupPickImage_ == nullptr) return nullptr;
  // The pixel value is an index into the table: with 3 regions, 0 to 2 can match and 3 is refused.
  // The bound matters because RequestRedraw clears the regions but leaves the image, so an old
  // pixel may point past the end.
  const uint32_t value = PickColorAt(x, y, *markupPickImage_);
  const std::vector<HitRegion>& table = GetOverlayRenderer().GetHitRegions();
  if (value == kPickNothing || value >= table.size()) return nullptr;
  const HitRegion& record = table[value];
  // Regions of other kinds can share the table. The markup is looked up again by its id, so one
  // that is gone or marked deleted since the drawing is not returned.
  if ((record.kind != kMarkupBodyRegion && record.kind != kMarkupLabelRegion) || markupLayer_ == nullptr) return nullptr;
  CRedlineElement* markup = markupLayer_->FindElementByGuid(&record.markupGuid);
  if (markup == nullptr || markup->IsDeleted()) return nullptr;
  label = record.kind == kMarkupLabelRegion;
  return markup;
}

void ZODRedlineableView::SetChangemarkNumber(int value) {
  CDisplayListApp* app = GetOwner();
  if (CRedlineableDisplayListApp* markups = app != nullptr ? app->GetRedlineableApp() : nullptr)
    markups->SetChangemarkNumber(value);
}

// Page and index -1 stand for no selection. SetMarkupTextSelectionActive, by contrast, flips the
// flag alone and keeps both.
void ZODRedlineableView::ClearMarkupTextSelection() {
  markupSelectionActive_ = false;
  markupSelectionPage_ = -1;
  markupSelectionIndex_ = -1;
}

void ZODRedlineableView::SetMarkupTextSelection(int page, int index) {
  markupSelectionActive_ = true;
  markupSelectionPage_ = page;
  markupSelectionIndex_ = index;
}

void ZODRedlineableView::GetMarkupTextSelection(bool& active, int& page, int& index) const {
  active = markupSelectionActive_;
  page = markupSelectionPage_;
  index = markupSelectionIndex_;
}

void ZODRedlineableView::SetShowAllMarkups(bool show) {
  showAllMarkups_ = show;
  RequestRedraw();
}

void ZODRedlineableView::DeselectMarkup(const uint8_t* id) {
  if (markupController_ != nullptr) markupController_->DeselectMarkup(id);
}

// Regions of the old drawing are dropped before the new one is requested, so a pick in between
// finds no outdated markup.
void ZODRedlineableView::RequestRedraw() {
  GetOverlayRenderer().ClearHitRegions();
  ZODView::RequestRedraw();
}

void ZODRedlineableView::GoToPage(int page, bool backwards) {
  ZODDocument* document = GetDocument();
  // Pages count from 0: in a document of 5 pages, 4 is accepted and 5 ignored.
  if (document == nullptr || page < 0 || page >= document->GetPageCount()) return;
  ZODView::GoToPage(page, backwards);
  // The magnifier view follows its main view, which has moved the markup documents already.
  if (markupLayer_ != nullptr && IsMainView()) markupLayer_->SetCurrentPage(page);
}

// With no markup document open there is nothing to pick, and no window-sized image is held.
HDC ZODRedlineableView::GetMarkupPickTarget(const RECT& rect, CRasterImage*& image) {
  if (markupLayer_ == nullptr || markupLayer_->GetRedlineDocuments().empty()) {
    markupPickImage_.reset();
    image = nullptr;
    return nullptr;
  }
  if (markupPickImage_ == nullptr) markupPickImage_ = std::make_unique<CColorRasterImageDC>();
  // The image object is kept between calls but sized anew from the rectangle: left 100 and right
  // 500 give a width of 400. Caller and DC borrow it; the view remains the owner.
  markupPickImage_->Create(rect.right - rect.left, rect.bottom - rect.top);
  image = markupPickImage_.get();
  return markupPickImage_->GetMemoryDC();
}

void ZODRedlineableView::DrawMarkups(ZODRenderer& renderer, int page, bool offscreen) {
  // The last argument is false just for an on-screen drawing with showAllMarkups_ set.
  if (markupLayer_ != nullptr) markupLayer_->DrawMarkups(renderer, page, offscreen || !showAllMarkups_);
  if (offscreen || GetDocument() == nullptr) return;
  CDisplayListApp* app = GetOwner();
  const bool exclusiveOr =
      app != nullptr && app->GetSettings()->GetBool(DisplayOption::kSection, DisplayOption::kXorTextHighlights);
  GetDocument()->DrawTextHighlights(renderer, GetCurrentPage(), markupHighlights_, exclusiveOr);
}

// The image starts at 0,0 while the target starts at the rectangle's corner, since
// GetMarkupPickTarget sized it by width and height alone.
void ZODRedlineableView::BlitMarkupPickImage(HDC dc, const RECT& rect) {
  if (markupPickImage_ == nullptr || !HasPixels(*markupPickImage_)) return;
  BitBlt(dc, rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top, markupPickImage_->GetMemoryDC(), 0, 0,
         SRCCOPY);
}

std::unique_ptr<ZODView> ZODRedlineableView::NewMagnifier() {
  // AttachRedlineDocument reaches a magnifier that already exists, so a new one must be given the
  // current layer here.
  auto magnifier = std::make_unique<ZODRedlineableMagnifier>();
  if (markupLayer_ != nullptr) magnifier->AttachRedlineDocument(markupLayer_);
  return magnifier;
}

}  // namespace OXU
