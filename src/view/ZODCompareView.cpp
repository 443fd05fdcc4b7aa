/*
 * Keeps track of which attached document plays which role, and which one the underlying view draws
 * and pages. Attaching or closing a document changes a role and usually leads to ActivateDocument,
 * which hands the active document's display list and page to the base view. SetCompareMode picks
 * the active document for a mode and carries selection, view state and thumbnail settings across
 * the change. Changes to the rendered pages mark the comparison stale, while mode, mixture,
 * colours and activation are passed on to the magnifier, which holds its own copy of this state.
 */
#include "view/ZODCompareView.h"

#include "displaylist/document/ZODDocument.h"
#include "displaylist/document/ZODRedlineableDocument.h"
#include "generator/CDisplayListApp.h"
#include "markup/model/ZODRedlineDocument.h"
#include "markup/model/ZODRedlineMarkupHost.h"
#include "view/ZODCompareMagnifier.h"

namespace OXU {
namespace {

// The application's captions of the two documents.
constexpr int kPrimaryCaptionText = 41;
constexpr int kCompareCaptionText = 42;
// The zoom range of a comparison, in device pixels along the page's longer side.
constexpr float kCompareSmallestShown = 1.0f;
constexpr float kCompareLargestShown = 1e7f;

}  // namespace

// The cast gives null for a null document as well as for one of another kind, so one test of the
// result covers both.
ZODDocument* DisplayDocumentOf(IRedlineableDocument* document) {
  auto* host = dynamic_cast<ZODRedlineMarkupHost*>(document);
  return host != nullptr ? host->GetBaseDocument() : nullptr;
}

ZODCompareView::ZODCompareView() = default;

ZODCompareView::~ZODCompareView() = default;

std::unique_ptr<ZODView> ZODCompareView::NewMagnifier() { return std::make_unique<ZODCompareMagnifier>(); }

ZODCompareView* ZODCompareView::GetCompareMagnifier() const {
  return dynamic_cast<ZODCompareView*>(GetMagnifierView());
}

void ZODCompareView::AttachRedlineDocument(IRedlineableDocument* document) {
  if (CDisplayListApp* app = GetOwner()) {
    overlayThumbs_.SetApplication(app->GetRedlineableApp());
    overlayThumbs_.SetCaptions(DLString(app->GetText(kPrimaryCaptionText)), DLString(app->GetText(kCompareCaptionText)));
  }
  if (document != nullptr) {
    if (primary_ == nullptr) {
      primary_ = document;
      // A first document keeps the page the view already shows; one that joins a waiting compare
      // document starts at page 0.
      primaryPage_ = compare_ != nullptr ? 0 : GetCurrentPage();
    } else if (compare_ == nullptr) {
      compare_ = document;
      comparePage_ = 0;
    }
  } else if (compare_ != nullptr) {
    compare_ = nullptr;
  } else {
    primary_ = nullptr;
  }
  if (compare_ != nullptr && primary_ != nullptr) {
    SetZoomRange(kCompareSmallestShown, kCompareLargestShown);
    ZODDocument* first = DisplayDocumentOf(primary_);
    ZODDocument* second = DisplayDocumentOf(compare_);
    // Two files of one name start without automatic alignment.
    if (IsMainView() && first != nullptr && second != nullptr &&
        !first->GetFileName().EqualsNoCase(second->GetFileName())) {
      SetAutoAlign(true);
    }
    // When leaving mode 5, SetCompareMode stores the selection of whichever document is active, so
    // the primary one has to be active before the call; the call then activates the compare
    // document.
    ActivatePrimaryDocument();
    SetCompareMode(kOverlayDifferences);
    AutoAlign();
  } else if (compare_ != nullptr) {
    SetCompareMode(kCompareOnly);
  } else if (primary_ != nullptr) {
    SetCompareMode(kPrimaryOnly);
  } else {
    active_ = nullptr;
  }
  // The magnifier hears of the document through the markup view's attachment.
  if (document != nullptr) ZODRedlineableView::AttachRedlineDocument(document);
  ForgetThumbnails();
  comparisonStale_ = true;
  ApplyRenderSettings();
  RequestRedraw();
}

void ZODCompareView::OnRedlineDocumentClosed(IRedlineableDocument* document) {
  if (document == nullptr) return;
  // The inner call clears compare_, so the recursion goes one level deep at most.
  if (compare_ != nullptr && document != compare_) OnRedlineDocumentClosed(compare_);
  if (document == primary_) {
    primary_ = nullptr;
    primaryPage_ = -1;
    // primary_ is already null here, so ActivateDocument does not take this for a swap and sends
    // no page event.
    ActivateCompareDocument();
  } else if (document == compare_) {
    compare_ = nullptr;
    comparePage_ = -1;
    compareLayers_ = ZODLayerVisibilityTable();
    ActivatePrimaryDocument();
  }
  FreeComparisonRasters();
  ForgetThumbnails();
  // The markup view lets its own document go and tells the magnifier; of another, this view does.
  if (document == GetRedlineDocument()) {
    ZODRedlineableView::OnRedlineDocumentClosed(document);
  } else if (ZODCompareView* magnifier = GetCompareMagnifier()) {
    magnifier->OnRedlineDocumentClosed(document);
  }
  ApplyRenderSettings();
  RequestRedraw();
}

void ZODCompareView::ForgetThumbnails() {
  for (CThumbnailManager& grid : thumbnailGrids_) grid.Clear();
}

void ZODCompareView::ActivatePrimaryDocument() { ActivateDocument(true); }

void ZODCompareView::ActivateCompareDocument() { ActivateDocument(false); }

void ZODCompareView::ActivateDocument(bool primary) {
  IRedlineableDocument* target = primary ? primary_ : compare_;
  // Read before active_ is replaced; the null test keeps an empty role from matching an empty
  // active_.
  const bool otherWasActive = active_ != nullptr && active_ == (primary ? compare_ : primary_);
  active_ = target;
  ZODDocument* display = DisplayDocumentOf(target);
  if (display != GetDocument()) {
    // The view draws and pages the active document's display list; the other keeps no view.
    if (ZODDocument* previous = GetDocument()) previous->RemoveView(this);
    ZODView::AttachDocument(display);
    // The thumbnails were the other document's pages: the next request lists the new one's.
    SetThumbnailSize(0);
    Invalidate();
  }
  // The qualified call sets the base view's page without running this class's own SetCurrentPage.
  ZODView::SetCurrentPage(primary ? primaryPage_ : comparePage_);
  if (ZODCompareView* magnifier = GetCompareMagnifier()) {
    magnifier->ActivateDocument(primary);
    // Sent only by a view that has a magnifier, and only when the other document was active
    // before, not on a first activation.
    if (otherWasActive) SendEvent(kEventPageChanged);
  }
  comparisonStale_ = true;
}

// Order matters: selections are stored while the old document is still active, then the new one is
// activated, and only then are they restored, since both helpers work on active_. The magnifier
// runs the same steps on its own state.
void ZODCompareView::SetCompareMode(int mode) {
  const int old = mode_;
  for (CThumbnailManager& grid : thumbnailGrids_) grid.MarkLayoutStale();
  if (old != mode && old == kPrimaryOnly) StoreMarkupSelection(primarySelection_);
  if (old != mode && old == kCompareOnly) StoreMarkupSelection(compareSelection_);
  if (mode != kPrimaryOnly) {
    ActivateCompareDocument();
    // Mode 6 and the two-document modes share the compare page's frame, so a change from 2 to 6
    // leaves the view state alone; only entering or leaving mode 5 changes frames.
    if (old == kPrimaryOnly) CarryViewState(true);
  } else if (primary_ != nullptr) {
    ActivatePrimaryDocument();
    if (old != kPrimaryOnly) CarryViewState(false);
  }
  mode_ = mode;
  if (old != mode && mode == kPrimaryOnly) RestoreMarkupSelection(primarySelection_);
  if (old != mode && mode == kCompareOnly) RestoreMarkupSelection(compareSelection_);
  if (ZODCompareView* magnifier = GetCompareMagnifier()) magnifier->SetCompareMode(mode);
  if (old != mode) FreeComparisonRasters();
  ClearHighlights();
  ApplyRenderSettings();
  RequestRedraw();
  // The magnifier's strips are never shown.
  if (old != mode && IsMainView()) CarryStripSettings(old);
}

// The strip the panel showed in the old mode hands its size, colours and view to the other two,
// so that the next one shows alike.
void ZODCompareView::CarryStripSettings(int oldMode) {
  const CThumbnailManager& served = thumbnailGrids_[oldMode == kPrimaryOnly ? 0 : oldMode == kCompareOnly ? 1 : 2];
  // The serving grid is in the loop too, so CopySettingsFrom has to accept its own object as the
  // source.
  for (CThumbnailManager& grid : thumbnailGrids_) grid.CopySettingsFrom(served);
}

// The view state moves between the primary page's frame and the compare page's frame, so that
// the same part of the drawing stays in view.
void ZODCompareView::CarryViewState(bool intoCompareFrame) {
  // Both frames are one: the view keeps its state, fitting included.
  if (IsAlignmentIdentity()) return;
  ZODViewState& state = GetViewState();
  const float angle = alignment_.GetRotationAngle(0.0f, false);
  const float scale = alignment_.TransformLength(1.0f);
  // Written so that a scale that is not a number is refused as well as zero or less.
  if (!(scale > 0.0f)) return;
  if (intoCompareFrame) {
    state.SetCentre(alignment_.TransformPoint(state.GetCentre()));
    state.SetRotation(state.GetRotation() - angle);
    // If the alignment doubles lengths, a line of 10 units becomes 20, and a zoom of 4 drops to 2
    // so that the line shows as long as before.
    state.SetZoom(state.GetZoom() / scale);
  } else {
    DLMatrix inverse = alignment_;
    if (!inverse.Invert()) return;
    state.SetCentre(inverse.TransformPoint(state.GetCentre()));
    state.SetRotation(state.GetRotation() + angle);
    state.SetZoom(state.GetZoom() * scale);
  }
}

// Identifiers are kept rather than pointers, because a markup may be gone by the time the
// selection is restored. The store is emptied first, so without an active markup document it ends
// up empty, not outdated.
void ZODCompareView::StoreMarkupSelection(std::vector<GUID>& store) {
  store.clear();
  ZODRedlineDocument* markups = active_ != nullptr ? active_->GetActiveRedlineDocument() : nullptr;
  if (markups == nullptr) return;
  std::vector<CRedlineElement*> selected;
  markups->CollectSelected(selected);
  for (const CRedlineElement* markup : selected) store.push_back(markup->GetGuid());
  markups->DeselectAll();
}

// Markups deleted or gone meanwhile are left out.
void ZODCompareView::RestoreMarkupSelection(std::vector<GUID>& store) {
  ZODRedlineDocument* markups = active_ != nullptr ? active_->GetActiveRedlineDocument() : nullptr;
  if (markups != nullptr) {
    for (const GUID& guid : store) {
      CRedlineElement* markup = markups->FindElementByGuid(guid);
      if (markup != nullptr && !markup->IsDeleted()) markup->Select();
    }
  }
  // Emptied even when nothing could be selected, so a stored selection is given back at most once.
  store.clear();
}

void ZODCompareView::FreeComparisonRasters() {
  // A drawing under way keeps the rasters it draws from; the next drawing renders anew.
  if (!drawing_) rasters_.reset();
  comparisonStale_ = true;
}

void ZODCompareView::Invalidate() {
  comparisonStale_ = true;
  ZODRedlineableView::Invalidate();
}

void ZODCompareView::ApplyRenderSettings() {
  comparisonStale_ = true;
  ZODRedlineableView::ApplyRenderSettings();
}

ZODLayerVisibilityTable& ZODCompareView::GetLayerTable() {
  // Without the null test, a view with no active and no compare document would get the compare
  // table.
  return active_ != nullptr && active_ == compare_ ? compareLayers_ : ZODView::GetLayerTable();
}

ZODLayerVisibilityTable& ZODCompareView::GetLayerTableFor(ZODDocument* document) {
  ZODDocument* second = DisplayDocumentOf(compare_);
  if (document == nullptr || document != second) return ZODView::GetLayerTable();
  // Filled on first request, from the compare page; a table that already has layers keeps the
  // states set in it.
  if (compareLayers_.GetLayerCount() == 0) SyncDocumentLayers(second, compareLayers_, comparePage_);
  return compareLayers_;
}

int ZODCompareView::GetPageCount() const {
  const auto count = [](IRedlineableDocument* document, int missing) {
    ZODDocument* display = DisplayDocumentOf(document);
    return display != nullptr ? display->GetPageCount() : missing;
  };
  if (mode_ == kPrimaryOnly) return count(primary_, 1);
  if (mode_ == kCompareOnly) return count(compare_, 1);
  return count(active_, -1);
}

// A missing document grants nothing, so a mode that asks both refuses every right until both are
// attached.
bool ZODCompareView::IsRightGranted(uint32_t right) const {
  const auto grants = [right](IRedlineableDocument* document) {
    ZODDocument* display = DisplayDocumentOf(document);
    return display != nullptr && display->IsRightGranted(right);
  };
  if (mode_ == kPrimaryOnly) return grants(primary_);
  if (mode_ == kCompareOnly) return grants(compare_);
  return grants(primary_) && grants(compare_);
}

// The level is stored as given; the raster functions limit what they receive to the range 0 to 1.
// The rendered pages are not marked stale, so the redraw can reuse them and only combine again.
void ZODCompareView::SetMixtureLevel(float level) {
  if (mode_ == kOverlay || mode_ == kOverlayDifferences) overlayMixture_ = level;
  if (mode_ == kSideBySide || mode_ == kSideBySideDifferences) sideBySideMixture_ = level;
  if (ZODCompareView* magnifier = GetCompareMagnifier()) magnifier->SetMixtureLevel(level);
  RequestRedraw();
}

float ZODCompareView::GetMixtureLevel() const {
  if (mode_ == kOverlay || mode_ == kOverlayDifferences) return overlayMixture_;
  if (mode_ == kSideBySide || mode_ == kSideBySideDifferences) return sideBySideMixture_;
  return 0.5f;
}

void ZODCompareView::SetDifferenceColours(const compare::DifferenceColours& colours) {
  colours_ = colours;
  if (ZODCompareView* magnifier = GetCompareMagnifier()) magnifier->SetDifferenceColours(colours);
  RequestRedraw();
}

}  // namespace OXU
