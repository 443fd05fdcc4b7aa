// Pages, zoom and scrolling of a view: going to a page restores the view it had there (or keeps
// the reader's place in zoom-width reading), the zoom stays within the range of shown sizes,
// and moves the user should follow are animated.
#include <algorithm>
#include <cmath>
#include <optional>

#include "displaylist/document/ZODDocument.h"
#include "displaylist/elements/ZODHeader.h"
#include "geometry/CPointList.h"
#include "platform/kernel/clock.h"
#include "view/ZODAnimateEvent.h"
#include "view/ZODView.h"

namespace OXU {
namespace {

// FinishAnimation jumps this far past now, beyond any animation's duration.
constexpr DWORD kFinishLeap = 60000;
// Framed hits are brought to a readable size: their characters between these heights.
constexpr float kSmallestFramedText = 16.0f;
constexpr float kLargestFramedText = 50.0f;

// Both sides must be positive; a view that has not been given a size yet fails this.
bool IsUsable(const RECT& r) { return r.right - r.left > 0 && r.bottom - r.top > 0; }

// Null becomes an empty optional. Callers then hold their own copy of the extents while page and
// state change around it.
std::optional<DLRect> Copy(const DLRect* r) { return r != nullptr ? std::optional<DLRect>(*r) : std::nullopt; }

// The pan, in whole device pixels, that brings [low, high] into [viewLow, viewHigh]: a span
// larger than the view is aligned with its start, else the side that sticks out is moved in.
// A pan moves the picture by its amount.
int InwardMove(float low, float high, int viewLow, int viewHigh) {
  // In a view of 0..100, a span of 120..150 gives -50, -30..20 gives 30, and the oversized 20..170
  // gives -20, which puts its start at 0. The casts drop fractions, so an overhang of less than a
  // pixel moves nothing.
  if (high - low > viewHigh - viewLow) return static_cast<int>(viewLow - low);
  const int before = std::max(0, static_cast<int>(viewLow - low));
  const int after = std::max(0, static_cast<int>(high - viewHigh));
  return before >= 1 ? before : -after;
}

}  // namespace

bool ZODView::IsZoomWidthPage(int page) const {
  return document_ != nullptr && document_->GetPageHeaderFlag(page, ZODHeader::kOpenInZoomWidthMode);
}

void ZODView::GoToPage(int page, bool backwards) {
  if (page == currentPage_) return;
  // A move that is still running belongs to the page being left: it ends there, rather than
  // bringing that page back when it next steps.
  FinishAnimation();
  bool shown = document_ != nullptr && page >= 0 && page < document_->GetPageCount();
  if (shown) {
    // The state of the page being left is saved before state_ is overwritten. The copy in leaving
    // exists only if that save succeeded, and does not depend on pageStates_ while GrowPageStates
    // works on it.
    const bool saved = SavePageState();
    std::optional<ZODViewState> leaving;
    if (saved) leaving = *pageStates_[static_cast<size_t>(currentPage_)];
    GrowPageStates();
    // Read after GrowPageStates, because the new page is used as an index here.
    const bool newSaved = pageStateSaved_[static_cast<size_t>(page)];
    // Taken before state_ may be replaced by a saved state, which carries the device rectangle of
    // its own time.
    const RECT viewport = state_.GetDeviceRect();
    // A page of a package still on its way is not there to be shown.
    shown = document_->LoadPage(page);
    if (shown) {
      SyncLayerTable(layers_, page);
      const std::optional<DLRect> extents = Copy(GetPageExtents(page));
      const DLRect* pageExtents = extents ? &*extents : nullptr;
      if (IsZoomWidthPage(page)) {
        if (!IsUsable(viewport)) {
          // Fitted once the view is drawn; it is the first page shown all the same, so the
          // next page is not opened as a first one.
          if (IsMainView()) fitPending_ = true;
          pageShownBefore_ = true;
        } else {
          ShowZoomWidthPage(page, pageExtents, backwards, leaving ? &*leaving : nullptr, newSaved);
        }
      } else if (newSaved) {
        // A page visited before gets its whole view back, rotation included. One without a saved
        // state is shown unturned and fitted to the window.
        state_ = *pageStates_[static_cast<size_t>(page)];
      } else if (pageShownBefore_) {
        state_.SetRotation(0.0f);
        state_.SetFitToWindow();
      } else {
        if (IsMainView()) {
          FinishAnimation();
          state_.SetFitToWindow();
          // The final view has to be complete in state_ first: StartOpeningAnimation takes it as
          // the end of the move and derives the start from it.
          state_.UpdateTransform(pageExtents, &viewport);
          StartOpeningAnimation(page, pageExtents);
        }
        pageShownBefore_ = true;
      }
      // currentPage_ changes only now, since ShowZoomWidthPage compares it with the new page to
      // learn the direction. ApplyZoomRange below already needs the new value.
      SetCurrentPage(page);
      pageChanging_ = true;
      ApplyRenderSettings();
      pageChanging_ = false;
      if (IsMainView()) {
        magnifierView_->GoToPage(page, backwards);
        const DLRect* now = GetPageExtents(page);
        // Tells SetZoomRange whether it may apply limits at once. The transform is then brought up
        // to date, as a restored state may have been computed for other extents.
        pageExtentsKnown_ = now != nullptr && IsUsable(state_.GetDeviceRect());
        if (pageExtentsKnown_) {
          const RECT current = state_.GetDeviceRect();
          state_.UpdateTransform(now, &current);
        }
        if (now != nullptr) ApplyZoomRange();
        SendEvent(kEventPageChanged);
        SendEvent(kEventRedraw);
      }
    }
  }
  if (!shown) {
    // The view ends up with no current page instead of staying on the old one. NextPage from here
    // leads to page 0, PreviousPage to the last page.
    SetCurrentPage(-1);
    pageExtentsKnown_ = false;
  }
  ResolveBackgroundColor();
  previewStale_ = true;
}

// Chooses the view in state_ while currentPage_ still names the page being left. The first page is
// fitted to the width; a saved state is restored whole only when there is no leaving state;
// otherwise the leaving view is carried over, and at most the rotation comes from the saved one.
void ZODView::ShowZoomWidthPage(int page, const DLRect* extents, bool backwards, const ZODViewState* leaving,
                                bool newSaved) {
  const RECT viewport = state_.GetDeviceRect();
  const ZODViewState* savedState = newSaved ? pageStates_[static_cast<size_t>(page)].get() : nullptr;
  if (!pageShownBefore_) {
    // The first page this view shows: fitted to the width from its top, growing into place.
    pageShownBefore_ = true;
    if (IsMainView()) {
      animation_.reset();
      state_.SetFitToWindow();
      // Set before the fitting steps, so that the width is fitted for the page as turned.
      if (savedState != nullptr) state_.SetRotation(savedState->GetRotation());
      state_.UpdateTransform(extents, &viewport);
      state_.FitWidth(extents, &viewport);
      state_.ScrollToTop(extents, &viewport);
      StartOpeningAnimation(page, extents);
    }
    return;
  }
  if (leaving == nullptr && savedState != nullptr) {
    state_ = *savedState;
    return;
  }
  // Reading on from page to page keeps the reader's zoom and horizontal place.
  bool refit = false;
  if (leaving != nullptr) {
    // Overlapping extents mean that the old position still makes sense in the new page's
    // coordinates, so the leaving state can be taken over whole. Without extents it is not.
    const bool sameArea = extents != nullptr && leaving->GetPageExtents().Overlaps(*extents);
    if (sameArea) {
      state_ = *leaving;
      state_.SetRotation(savedState != nullptr ? savedState->GetRotation() : 0.0f);
    }
    // A view fitted to the window is not scrolled, hence the return before the scrolling below.
    if (leaving->IsFitToWindow()) {
      if (extents != nullptr) state_.SetPageExtents(*extents);
      state_.SetFitToWindow();
      return;
    }
    // When the pages lie apart, the old position is useless: a fit to width carries on through its
    // flag, and a free zoom is replaced by a new fit to width.
    if (!sameArea) {
      if (leaving->IsFitToWidth()) {
        state_.SetFitFlags(false, true);
      } else {
        refit = true;
      }
    }
  }
  if (refit) state_.FitWidth(extents, &viewport);
  // Going back from page 5 to 4 with backwards set lands at the bottom, where reading continues
  // upwards. Wrapping from page 0 to the last page lands at the top, because that page number is
  // higher.
  if (page < currentPage_ && backwards) {
    state_.ScrollToBottom(extents, &viewport);
  } else {
    state_.ScrollToTop(extents, &viewport);
  }
}

// Expects state_ to hold the finished view. The move starts from a copy at a tenth of its zoom and
// ends at state_, which is not changed here.
void ZODView::StartOpeningAnimation(int page, const DLRect* extents) {
  auto opening = std::make_unique<ZODGotoAnimateEvent>(GetOwner());
  ZODViewState& start = opening->From();
  start = state_;
  start.MultiplyZoom(0.1f);
  const RECT viewport = state_.GetDeviceRect();
  // The copy still carries the transform of the full zoom, so it is computed again for the reduced
  // one.
  start.UpdateTransform(extents, &viewport);
  opening->To() = state_;
  opening->SetTargetPage(page);
  opening->Start();
  SetAnimateEvent(std::move(opening));
  RequestRedraw();
}

void ZODView::NextPage(bool flag) {
  // Wraps around: with 10 pages, page 9 is followed by 0. With a single page the result is the
  // current page, and GoToPage returns at once.
  const int next = currentPage_ + 1;
  GoToPage(next >= GetPageCount() ? 0 : next, flag);
}

void ZODView::PreviousPage(bool flag) {
  const int previous = currentPage_ - 1;
  GoToPage(previous < 0 ? GetPageCount() - 1 : previous, flag);
}

void ZODView::SetCurrentPage(int page) {
  // Stored before the search is applied, and stored even for -1, which the range check then keeps
  // away from ApplyDocumentSearch.
  currentPage_ = page;
  if (IsMainView() && controller_ != nullptr && document_ != nullptr && page >= 0 &&
      page < document_->GetPageCount())
    ApplyDocumentSearch(page);
}

void ZODView::SetZoomRange(float smallest, float largest) {
  // The range is kept in any case. If the extents are not known yet, GoToPage applies it when it
  // shows a page.
  smallestShown_ = smallest;
  largestShown_ = largest;
  if (IsMainView() && document_ != nullptr && pageExtentsKnown_) ApplyZoomRange();
}

void ZODView::ApplyZoomRange() {
  const DLRect* extents = GetPageExtents(currentPage_);
  if (extents == nullptr) return;
  const float width = extents->GetWidth();
  const float height = extents->GetHeight();
  // The range is given as shown sizes of the page's longer side, the limits as zoom factors. For a
  // page of 200 x 50, a range of 100 to 1000 gives zoom limits of 0.5 and 5. Without extents the
  // former limits stay.
  const float longer = width > height ? width : height;
  state_.SetZoomLimits(smallestShown_ / longer, largestShown_ / longer);
}

void ZODView::ScrollToTop() {
  if (!IsMainView() || document_ == nullptr || currentPage_ < 0 || currentPage_ >= document_->GetPageCount()) return;
  const RECT viewport = state_.GetDeviceRect();
  state_.ScrollToTop(GetPageExtents(currentPage_), &viewport);
  RequestRedraw();
}

void ZODView::ScrollToBottom() {
  if (!IsMainView() || document_ == nullptr || currentPage_ < 0 || currentPage_ >= document_->GetPageCount()) return;
  const RECT viewport = state_.GetDeviceRect();
  state_.ScrollToBottom(GetPageExtents(currentPage_), &viewport);
  RequestRedraw();
}

void ZODView::ZoomToRect(const DLRect& world, const RECT& device) {
  const float deviceWidth = static_cast<float>(device.right - device.left);
  const float deviceHeight = static_cast<float>(device.bottom - device.top);
  // Written as a negated conjunction so that NaN sizes are refused along with zero and negative
  // ones.
  if (!(deviceWidth > 0.0f && deviceHeight > 0.0f && world.GetWidth() > 0.0f && world.GetHeight() > 0.0f)) return;
  ZODViewState target = state_;
  target.UpdateTransform(nullptr, &device);
  target.SetCentre(DLPoint((world.minX + world.maxX) / 2.0f, (world.minY + world.maxY) / 2.0f));
  // The smaller ratio shows the whole rectangle: 100 x 50 in a window of 800 x 600 gives min(8,
  // 12) = 8, with room left above and below.
  target.SetZoom(std::min(deviceWidth / world.GetWidth(), deviceHeight / world.GetHeight()));
  if (document_ != nullptr) {
    auto move = std::make_unique<ZODGotoAnimateEvent>(GetOwner());
    // state_ itself is not changed here; the move carries it to the target as Draw steps the
    // animation. The page extents enter only the end state's transform.
    move->From() = state_;
    move->To() = target;
    move->To().UpdateTransform(GetPageExtents(currentPage_), &device);
    move->SetTargetPage(currentPage_);
    move->Start();
    SetAnimateEvent(std::move(move));
  }
  RequestRedraw();
}

void ZODView::EnsureRectVisible(const DLRect& world) {
  const RECT& viewport = state_.GetDeviceRect();
  if (!IsUsable(viewport)) {
    // With no usable size there is nothing to measure against, so the whole page is asked for
    // instead.
    state_.SetFitToWindow();
    return;
  }
  DLRect visible = DLRect::FromBounds(static_cast<float>(viewport.left), static_cast<float>(viewport.top),
                                      static_cast<float>(viewport.right), static_cast<float>(viewport.bottom));
  visible.Transform(state_.GetDeviceToPage());
  float growth = 1.0f;
  if (world.GetWidth() > visible.GetWidth()) growth = world.GetWidth() / visible.GetWidth();
  // Both sides grow by the larger of the two ratios, which keeps the window's proportions. A view
  // of 100 x 80 that must hold 150 x 100 needs 1.5 and 1.25, so it grows by 1.5 to 150 x 120.
  if (world.GetHeight() > visible.GetHeight() && world.GetHeight() / visible.GetHeight() > growth)
    growth = world.GetHeight() / visible.GetHeight();
  // Half of the growth goes to each side, so the centre stays put: 25 and 20 in that example.
  const float grownX = (visible.GetWidth() * growth - visible.GetWidth()) / 2.0f;
  const float grownY = (visible.GetHeight() * growth - visible.GetHeight()) / 2.0f;
  DLRect grown = DLRect::FromBounds(visible.minX - grownX, visible.minY - grownY, visible.maxX + grownX,
                                    visible.maxY + grownY);
  // The shortest shift that brings the span in. With a grown range of 0..100, a span of 130..140
  // gives 40 and -20..10 gives -20. After growing, the span is no longer than the range, so one
  // shift is enough.
  const auto shift = [](float low, float high, float grownLow, float grownHigh) {
    if (high > grownHigh) return high - grownHigh;
    if (grownLow > low) return low - grownLow;
    return 0.0f;
  };
  const float dx = shift(world.minX, world.maxX, grown.minX, grown.maxX);
  const float dy = shift(world.minY, world.maxY, grown.minY, grown.maxY);
  grown = DLRect::FromBounds(grown.minX + dx, grown.minY + dy, grown.maxX + dx, grown.maxY + dy);
  ZoomToRect(grown, viewport);
}

bool ZODView::IsRectVisible(const DLRect& world) const {
  const RECT& viewport = state_.GetDeviceRect();
  if (!IsUsable(viewport)) return false;
  // One pixel of slack on each side, so that rounding at the window's edge does not make a
  // rectangle count as hidden.
  DLRect visible = DLRect::FromBounds(static_cast<float>(viewport.left - 1), static_cast<float>(viewport.top - 1),
                                      static_cast<float>(viewport.right + 1), static_cast<float>(viewport.bottom + 1));
  visible.Transform(state_.GetDeviceToPage());
  return visible.ContainsRect(world, 0.0f);
}

void ZODView::SetHighlights(const std::vector<ZODTextHighlight>& ranges, bool mode, bool frame) {
  if (ranges.empty()) {
    ClearHighlights();
    return;
  }
  const int firstPage = ranges.front().page;
  bool moved = false;
  // A first page past the end of the document causes no move; FrameHighlights then finds that it
  // is not the current page and leaves the view alone.
  if (frame && firstPage != currentPage_ && firstPage < GetPageCount()) {
    GoToPage(firstPage, false);
    moved = true;
  }
  // Stored after GoToPage, which runs the document search for the new page: the ranges given here
  // have the last word.
  highlights_ = ranges;
  hasHighlights_ = true;
  highlightMode_ = mode;
  if (frame) FrameHighlights(moved);
}

void ZODView::FrameHighlights(bool atOnce) {
  if (highlights_.empty()) return;
  const int firstPage = highlights_.front().page;
  if (firstPage != currentPage_ || document_ == nullptr) return;

  const RECT viewport = state_.GetDeviceRect();
  const std::optional<DLRect> extents = Copy(GetPageExtents(firstPage));
  const DLRect* pageExtents = extents ? &*extents : nullptr;
  ZODViewState framed = state_;
  // Works on a copy with an up-to-date transform, so that state_ can still serve as the start of
  // an animated move.
  framed.UpdateTransform(pageExtents, &viewport);
  // The device and world boxes of the first page's hits, and their tallest character.
  std::optional<DLRect> deviceBox;
  std::optional<DLRect> worldBox;
  float largestEdge = 0.0f;
  for (const ZODTextHighlight& highlight : highlights_) {
    // Only the leading run of ranges is framed: hits of the first page that follow another page's
    // hits are not counted.
    if (highlight.page != firstPage) break;
    CPointList corners;
    document_->ForwardPageCall(corners, firstPage, highlight.first, highlight.last);
    const DLPoint* points = corners.GetPoints();
    for (int i = 0; i < corners.GetCount(); ++i) {
      const DLPoint device = framed.GetPageToDevice().TransformPoint(points[i]);
      // The first point creates the box, so the origin does not slip into it. The device box
      // serves the panning, the world box the centring.
      deviceBox ? deviceBox->AddPoint(device) : void(deviceBox.emplace(device));
      worldBox ? worldBox->AddPoint(points[i]) : void(worldBox.emplace(points[i]));
      // Corners come four to a character. The edge from the first to the second is measured, at i
      // = 0, 4, 8 and so on, and the bound check covers an incomplete last group.
      if (i % 4 == 0 && i + 1 < corners.GetCount()) largestEdge = std::max(largestEdge, points[i].Distance(points[i + 1]));
    }
  }
  if (deviceBox && IsZoomWidthPage(firstPage)) {
    // Zoom-width reading keeps its zoom: the hits are only panned into the viewport.
    const POINT move{InwardMove(deviceBox->minX, deviceBox->maxX, viewport.left, viewport.right),
                     InwardMove(deviceBox->minY, deviceBox->maxY, viewport.top, viewport.bottom)};
    if (move.x != 0 || move.y != 0) framed.Pan(&move);
  } else if (worldBox) {
    const float size = framed.GetPageToDevice().TransformLength(largestEdge);
    // A size of 8 pixels is doubled to 16 and one of 100 is halved to 50, while 20 stays. The zero
    // check avoids a division by zero when no edge was measured.
    if (size != 0.0f && size < kSmallestFramedText) framed.MultiplyZoom(kSmallestFramedText / size);
    if (size > kLargestFramedText) framed.MultiplyZoom(kLargestFramedText / size);
    framed.SetCentre(DLPoint((worldBox->minX + worldBox->maxX) / 2.0f, (worldBox->minY + worldBox->maxY) / 2.0f));
  }
  framed.UpdateTransform(pageExtents, &viewport);
  // After a page change the old view belongs to another page, so there is nothing sensible to
  // animate from.
  if (atOnce) {
    state_ = framed;
  } else if (drawnOnce_) {
    auto move = std::make_unique<ZODGotoAnimateEvent>(GetOwner());
    move->From() = state_;
    move->To() = framed;
    move->SetTargetPage(currentPage_);
    move->Start();
    SetAnimateEvent(std::move(move));
  } else {
    // Finished before state_ is set, since a move left running would overwrite the framed view at
    // its next step. Nothing has been drawn yet, so there is no picture to move from either.
    FinishAnimation();
    state_ = framed;
    const RECT own = state_.GetDeviceRect();
    state_.UpdateTransform(GetPageExtents(currentPage_), &own);
  }
}

float ZODView::GetPageRotation(int page) const {
  // The current page's rotation lives in state_, as its saved copy may be missing or older. Pages
  // without a saved state count as unturned.
  if (page == currentPage_) return state_.GetRotation();
  if (page >= 0 && page < static_cast<int>(pageStateSaved_.size()) && pageStateSaved_[static_cast<size_t>(page)])
    return pageStates_[static_cast<size_t>(page)]->GetRotation();
  return 0.0f;
}

bool ZODView::HasRotatedPage() {
  const int count = GetPageCount();
  for (int page = 0; page < count; ++page)
    if (std::fabs(GetPageRotation(page)) >= 1e-6f) return true;
  return false;
}

bool ZODView::StepAnimation(DWORD now) {
  if (animation_ == nullptr) return false;
  // The event is held outside while it steps: a step that changes page must not find it
  // running, and an event installed meanwhile takes its place.
  std::unique_ptr<ZODAnimateEvent> running = std::move(animation_);
  const bool finished = running->Step(*this, now);
  // Put back only if it has more to do and nothing replaced it during the step; otherwise it is
  // destroyed on return. The result is true even for the last step, so Draw requests one more
  // redraw.
  if (!finished && animation_ == nullptr) animation_ = std::move(running);
  return true;
}

void ZODView::FinishAnimation() {
  // One step with a time far ahead brings the move to its end. Called from within a step, this
  // does nothing, because StepAnimation has emptied animation_ by then; GoToPage can therefore be
  // called from a step.
  if (animation_ != nullptr) StepAnimation(GetTickCount() + kFinishLeap);
}

}  // namespace OXU
