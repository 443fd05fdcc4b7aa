// The controller's paging, scrolling, zoom, rotation, regions, search hits and bookmarks.
#include <algorithm>
#include <cmath>
#include <memory>

#include "displaylist/document/ZODBookMark.h"
#include "displaylist/document/ZODDocument.h"
#include "displaylist/elements/ZODHeader.h"
#include "generator/CDisplayListApp.h"
#include "geometry/GeometryTolerance.h"
#include "render/ZODViewState.h"
#include "view/ZODAnimateEvent.h"
#include "view/ZODController.h"
#include "view/ZODMouseTool.h"
#include "view/ZODView.h"

namespace OXU {
namespace {

constexpr double kDegreesToRadians = 0.017453292519943295;
constexpr double kRadiansToDegrees = 57.29577951308232;
constexpr double kAngleNudge = 1e-6;
// Page-scroll mode runs on into the next page from this far down the page.
constexpr float kPageEndFraction = 0.995f;
// Both thresholds stop short of the exact edge because pans go in whole pixels and may not land on
// 0 or 1. On a page 2000 pixels high they leave 10 pixels of play.
constexpr float kPageStartFraction = 0.005f;
// A page step leaves this many pixels of the last view in sight.
constexpr int kPageStepOverlap = 10;
// A search hit is brought into view with this much room around it, per side.
constexpr float kHitMargin = 0.05f;

}  // namespace

// The nudge goes in before fmod and comes out after it, so an angle that rounding left just below
// a whole turn wraps to about 0 instead of staying near 2 pi. fmod keeps the sign of its argument,
// so a negative angle gets one turn added: -pi/2 becomes 3 pi / 2.
float NormalizeRotation(float radians) {
  double r = std::fmod(radians + kAngleNudge, kTwoPi);
  if (radians < 0.0f) r += kTwoPi;
  return static_cast<float>(r - kAngleNudge);
}

float NormalizedRotation(float degrees) { return NormalizeRotation(static_cast<float>(degrees * kDegreesToRadians)); }

bool ZODController::IsZoomWidthPage(int page) const {
  ZODDocument* document = GetDocument();
  return document != nullptr && document->GetPageHeaderFlag(page, ZODHeader::kOpenInZoomWidthMode);
}

// Hands out the document's scale unfiltered; GetPageUnitInches is the variant that replaces
// unusable values by 1.
float ZODController::UnitScale() const {
  ZODDocument* document = GetDocument();
  return document != nullptr ? document->GetPageUnitScale(GetCurrentPage()) : 1.0f;
}

const DLRect* ZODController::GetPageExtents() const {
  ZODDocument* document = GetDocument();
  if (!IsViewReady() || document == nullptr || GetOwner() == nullptr) return nullptr;
  return document->GetPageExtents(GetCurrentPage());
}

// --- Pages ---

void ZODController::GotoPageInViewport(int page, const RECT& rect) {
  // The viewport has to be set before the page is shown, and one that the view already has is
  // kept.
  if (view_ == nullptr) return;
  view_->SetViewportIfEmpty(rect);
  GotoPage(page);
}

void ZODController::GotoPage(int page) {
  if (view_ == nullptr) return;
  // Measured points are in the coordinates of the page being left, so they go, along with the
  // markup selection, before the page changes. This happens for a negative page and for the
  // current page too.
  ClearMeasurePoints();
  ClearMarkupSelection();
  view_->FinishAnimation();
  // A negative page shows nothing: the flag makes GetCurrentPage answer -1 and IsViewReady fail,
  // while the view itself is not told.
  if (page < 0) {
    noPage_ = true;
    return;
  }
  const int before = view_->GetCurrentPage();
  view_->GoToPage(page, false);
  const int now = view_->GetCurrentPage();
  if (now == -1) return;
  noPage_ = false;
  // On the first page ever shown the zoom tool is chosen, unless the page opens in zoom-width
  // mode, where the current tool stays. On later changes a measuring tool is replaced, because its
  // points were just cleared; other tools stay.
  if (before < 0) {
    if (!IsZoomWidthPage(now)) SetMouseTool(kToolZoom);
  } else if (IsMeasurementTool(currentTool_->GetToolId())) {
    SetMouseTool(IsZoomWidthPage(now) ? kToolSelect : kToolZoom);
  }
}

// The steps match those of GotoPage, except that the view works out the page itself and wraps at
// the end when asked to.
void ZODController::NextPage(bool wrap) {
  if (view_ == nullptr) return;
  ClearMeasurePoints();
  ClearMarkupSelection();
  view_->FinishAnimation();
  view_->NextPage(wrap);
  noPage_ = false;
  if (IsMeasurementTool(currentTool_->GetToolId()))
    SetMouseTool(IsZoomWidthPage(view_->GetCurrentPage()) ? kToolSelect : kToolZoom);
}

void ZODController::PreviousPage(bool wrap) {
  if (view_ == nullptr) return;
  ClearMeasurePoints();
  ClearMarkupSelection();
  view_->FinishAnimation();
  view_->PreviousPage(wrap);
  noPage_ = false;
  if (IsMeasurementTool(currentTool_->GetToolId()))
    SetMouseTool(IsZoomWidthPage(view_->GetCurrentPage()) ? kToolSelect : kToolZoom);
}

// The flag comes before the view's own page number, so after GotoPage(-1) the answer is -1 even if
// the view still holds a page.
int ZODController::GetCurrentPage() const { return view_ == nullptr || noPage_ ? -1 : view_->GetCurrentPage(); }

int ZODController::GetPageCount() const { return view_ == nullptr ? -1 : view_->GetPageCount(); }

void ZODController::GetPageLabel(int page, DLString& text) const {
  // The text stays as it was when there is no document or no page is shown.
  if (ZODDocument* document = GetDocument(); document != nullptr && !noPage_) document->GetPageLabel(text, page);
}

bool ZODController::IsPageMonochrome(int page) const {
  ZODDocument* document = GetDocument();
  return document != nullptr && document->GetPageHeaderFlag(page, ZODHeader::kMonochrome);
}

bool ZODController::HasRasterWorldspace(int page) const {
  ZODDocument* document = GetDocument();
  return document != nullptr && document->GetPageHeaderFlag(page, ZODHeader::kHasRasterWorldspace);
}

void ZODController::FlipRaster(bool horizontal, int page) {
  if (HasRasterWorldspace(page)) GetDocument()->FlipRaster(horizontal, page);
}

// The page is recognized by its label alone. The label is read from the document directly, so this
// also works while no page is shown.
bool ZODController::IsModelPage(int page) const {
  ZODDocument* document = GetDocument();
  if (document == nullptr) return false;
  DLString label;
  document->GetPageLabel(label, page);
  return label.Compare(u"Model") == 0;
}

// --- Scrolling ---

bool ZODController::MayScrollDown() {
  if (viewState_ == nullptr || !IsViewReady()) return false;
  const int page = GetCurrentPage();
  // The page limit comes before the turn, so the last page scrolls on as usual and the wrap flag
  // given to NextPage has no effect here.
  if (pageScrollMode_ && viewState_->GetScrollBottom() >= kPageEndFraction && page < GetPageCount() - 1 &&
      IsZoomWidthPage(page)) {
    NextPage(true);
    return false;
  }
  return true;
}

bool ZODController::MayScrollUp() {
  if (viewState_ == nullptr || !IsViewReady()) return false;
  const int page = GetCurrentPage();
  // The mirror case needs a page before this one: on page 0 the scroll goes on, and PreviousPage
  // does not wrap to the end.
  if (pageScrollMode_ && viewState_->GetScrollTop() <= kPageStartFraction && page > 0 && IsZoomWidthPage(page)) {
    PreviousPage(true);
    return false;
  }
  return true;
}

// The visible region moves by (dx, dy) pixels: the picture moves the other way.
void ZODController::ScrollBy(int dx, int dy) {
  // Callers must have checked that the view is ready, since the view state is used here unguarded.
  const POINT shift{-dx, -dy};
  viewState_->Pan(&shift);
  const RECT viewport = viewState_->GetDeviceRect();
  // The transform has to follow the pan before KeepPageInView runs, because that method reads the
  // page's place on the screen from it.
  viewState_->UpdateTransform(GetPageExtents(), &viewport);
  KeepPageInView();
  NotifyRedraw();
}

void ZODController::KeepPageInView() {
  if (!pageScrollMode_ || !IsViewReady() || !IsZoomWidthPage(GetCurrentPage())) return;
  const DLRect* extents = GetDocument()->GetPageExtents(GetCurrentPage());
  if (extents == nullptr) return;
  const DLMatrix& m = viewState_->GetPageToDevice();
  // All four corners are transformed, as a rotated page has its screen extremes at corners other
  // than the two that hold its minimum and maximum.
  DLRect box(m.TransformPoint(DLPoint(extents->minX, extents->minY)));
  for (const DLPoint& corner : {DLPoint(extents->maxX, extents->minY), DLPoint(extents->maxX, extents->maxY),
                                DLPoint(extents->minX, extents->maxY)})
    box.AddPoint(m.TransformPoint(corner));
  const RECT& viewport = viewState_->GetDeviceRect();
  // Gives the correction along one axis. In a view from 0 to 800, a page of 600 starting at 50
  // moves by 50 to stand centred at 100. A larger page starting at 30 moves by -30, one ending at
  // 780 moves by 20, and one that covers the view stays.
  const auto shiftFor = [](float start, float end, float viewStart, float viewEnd) -> float {
    const float size = end - start;
    if (size < viewEnd - viewStart) return (viewEnd - viewStart - size) / 2.0f - start + viewStart;
    if (start > viewStart) return viewStart - start;
    if (end < viewEnd) return viewEnd - end;
    return 0.0f;
  };
  const float dx = shiftFor(box.minX, box.maxX, static_cast<float>(viewport.left), static_cast<float>(viewport.right));
  const float dy = shiftFor(box.minY, box.maxY, static_cast<float>(viewport.top), static_cast<float>(viewport.bottom));
  if (std::fabs(dx) < 1e-6f && std::fabs(dy) < 1e-6f) return;
  // The cast cuts off fractions, so a correction of less than one pixel does not move the page.
  const POINT shift{static_cast<LONG>(dx), static_cast<LONG>(dy)};
  viewState_->Pan(&shift);
  if (viewState_->IsFitToWidth()) viewState_->SetFitFlags(false, viewState_->IsFitToWidth());
  viewState_->UpdateTransform(extents, &viewport);
}

void ZODController::ScrollDown() {
  // One step is a tenth of the viewport, 80 pixels for a height of 800. The page check runs first,
  // since it may turn the page instead.
  if (MayScrollDown()) ScrollBy(0, (viewState_->GetDeviceRect().bottom - viewState_->GetDeviceRect().top) / 10);
}

void ZODController::ScrollUp() {
  if (MayScrollUp()) ScrollBy(0, -((viewState_->GetDeviceRect().bottom - viewState_->GetDeviceRect().top) / 10));
}

void ZODController::PageDown() {
  if (MayScrollDown())
    ScrollBy(0, viewState_->GetDeviceRect().bottom - viewState_->GetDeviceRect().top - kPageStepOverlap);
}

void ZODController::PageUp() {
  if (MayScrollUp())
    ScrollBy(0, -(viewState_->GetDeviceRect().bottom - viewState_->GetDeviceRect().top - kPageStepOverlap));
}

void ZODController::ScrollLeft() {
  if (viewState_ != nullptr && IsViewReady())
    ScrollBy(-((viewState_->GetDeviceRect().right - viewState_->GetDeviceRect().left) / 10), 0);
}

void ZODController::ScrollRight() {
  if (viewState_ != nullptr && IsViewReady())
    ScrollBy((viewState_->GetDeviceRect().right - viewState_->GetDeviceRect().left) / 10, 0);
}

void ZODController::PageLeft() {
  if (viewState_ != nullptr && IsViewReady())
    ScrollBy(-(viewState_->GetDeviceRect().right - viewState_->GetDeviceRect().left - kPageStepOverlap), 0);
}

void ZODController::PageRight() {
  if (viewState_ != nullptr && IsViewReady())
    ScrollBy(viewState_->GetDeviceRect().right - viewState_->GetDeviceRect().left - kPageStepOverlap, 0);
}

// Scroll-bar positions are fractions of the page's extent on the screen.
void ZODController::ScrollToVertical(float position) {
  if (viewState_ == nullptr || !IsViewReady()) return;
  // The difference is turned into pixels: from 0.2 to 0.5 on a page 2000 pixels high, the view
  // moves down by about 600. The page-turn check is left out, so dragging to the end of the bar
  // stays on this page.
  ScrollBy(0, -static_cast<int>((viewState_->GetScrollTop() - position) * viewState_->GetPageDeviceHeight()));
}

void ZODController::ScrollToHorizontal(float position) {
  if (viewState_ == nullptr || !IsViewReady()) return;
  ScrollBy(-static_cast<int>((viewState_->GetScrollLeft() - position) * viewState_->GetPageDeviceWidth()), 0);
}

void ZODController::GetVisibleExtent(float& vStart, float& vEnd, float& hStart, float& hEnd) const {
  // Readiness is not checked here; a view state is enough.
  if (viewState_ == nullptr) return;
  vStart = viewState_->GetScrollTop();
  vEnd = viewState_->GetScrollBottom();
  hStart = viewState_->GetScrollLeft();
  hEnd = viewState_->GetScrollRight();
}

// --- Rotation, zoom and regions ---

void ZODController::MoveViewTo(ZODViewState& target) {
  // The viewport is saved before anything is assigned. A target handed in by AnimatedGoto may come
  // from a window of another size, and its transform is rebuilt for this one.
  const RECT viewport = viewState_->GetDeviceRect();
  if (view_->WasDrawn()) {
    auto move = std::make_unique<ZODGotoAnimateEvent>(GetOwner());
    move->From() = *viewState_;
    // The target's transform must be complete before it is copied into the event as the end of the
    // move. The caller's object is changed by this.
    target.UpdateTransform(GetDocument() != nullptr ? GetDocument()->GetPageExtents(GetCurrentPage()) : nullptr,
                           &viewport);
    move->To() = target;
    // The event is filled and started before it is handed over, because the pointer is empty after
    // the move into the view.
    move->SetTargetPage(GetCurrentPage());
    move->Start();
    view_->SetAnimateEvent(std::move(move));
    NotifyRedraw();
    return;
  }
  // Before the first drawing there is no picture to move from, so the state is replaced directly
  // and no redraw is requested.
  view_->FinishAnimation();
  *viewState_ = target;
  viewState_->UpdateTransform(GetDocument() != nullptr ? GetDocument()->GetPageExtents(GetCurrentPage()) : nullptr,
                              &viewport);
}

void ZODController::SetRotation(float degrees) {
  if (viewState_ == nullptr || !IsViewReady()) return;
  // Working on a copy leaves the shown state alone until MoveViewTo decides between an animation
  // and a direct change. An input of -90 degrees is stored as 270, in radians.
  ZODViewState target = *viewState_;
  target.SetRotation(NormalizedRotation(degrees));
  MoveViewTo(target);
}

float ZODController::GetRotation() const {
  if (viewState_ == nullptr || !IsViewReady()) return 0.0f;
  return static_cast<float>(viewState_->GetRotation() * kRadiansToDegrees);
}

void ZODController::SetZoom(float factor, float percent) {
  if (GetOwner() == nullptr || viewState_ == nullptr || !IsViewReady() || GetDocument() == nullptr) return;
  ZODViewState target = *viewState_;
  // The percent is a ratio, with 1 for full size. With a unit scale of 0.5, a factor of 96 and a
  // percent of 1.5, the zoom becomes 72, and GetZoomPercent(96) turns 72 back into 1.5.
  target.SetZoom(UnitScale() * percent * factor);
  MoveViewTo(target);
}

float ZODController::GetZoomPercent(float factor) const {
  if (viewState_ == nullptr || !IsViewReady()) return 1.0f;
  return viewState_->GetZoom() / (UnitScale() * factor);
}

float ZODController::GetRasterZoom() const {
  // 0 tells the caller that the page has no raster zoom to show, unlike the neutral 1 of
  // GetZoomPercent.
  if (viewState_ == nullptr || !IsViewReady() || !HasRasterWorldspace(GetCurrentPage())) return 0.0f;
  return viewState_->GetZoom();
}

float ZODController::GetUnitFactor(int divisor) const {
  if (!IsViewReady() || divisor == 0) return 1.0f;
  // Multiplying the view's zoom by this gives what GetZoomPercent answers for the same number: 72
  // / (0.5 * 96) = 1.5.
  return (1.0f / UnitScale()) * (1.0f / static_cast<float>(divisor));
}

void ZODController::ZoomCommand(int code) {
  if (viewState_ == nullptr || !IsViewReady()) return;
  switch (code) {
    case 1: {
      ZODViewState target = *viewState_;
      target.SetFitToWindow();
      MoveViewTo(target);
      break;
    }
    case 2: {
      const bool animated = view_->WasDrawn();
      ZODViewState target = *viewState_;
      const RECT viewport = viewState_->GetDeviceRect();
      const DLRect* extents = GetDocument()->GetPageExtents(GetCurrentPage());
      target.FitWidth(extents, &viewport);
      // Before the first drawing the page is also brought to its top; later the place in the page
      // is left to FitWidth.
      if (!animated) target.ScrollToTop(extents, &viewport);
      MoveViewTo(target);
      break;
    }
    case 5:
    case 7: {
      // Without the copy right the command ends silently and the clipboard keeps its content.
      if (!view_->IsRightGranted(kRightCopy)) return;
      DLString text;
      if (code == 5) {
        view_->CollectHighlightText(text);
      } else {
        GetDocument()->GetPageText(text, GetCurrentPage());
      }
      CopyableText(text).CopyToClipboard();
      break;
    }
    default: break;
  }
}

// Runs of 0xFFFF (text the page could not name) become the application's placeholder once;
// zero code units are dropped; punctuation folds to what every program reads.
DLString ZODController::CopyableText(const DLString& text) const {
  CDisplayListApp* app = GetOwner();
  const char16_t* placeholder = app != nullptr ? app->GetText(14) : u"";
  DLString out;
  // Tells whether the last code unit was 0xFFFF. Any other unit ends the run, even a zero that is
  // itself dropped, so 0xFFFF, 0, 0xFFFF yields the placeholder twice.
  bool inRun = false;
  for (int i = 0; i < text.GetLength(); ++i) {
    const char16_t c = text.GetAt(i);
    if (c == 0xFFFF) {
      if (!inRun) out += placeholder;
      inRun = true;
      continue;
    }
    inRun = false;
    if (c != 0) out.Append(&c, 1);
  }
  out.FoldPunctuationToOem();
  return out;
}

void ZODController::ShowRegion(const DLPoint& centre, float width, float height, float degrees, float zoom,
                               const RECT& viewport, bool rememberTransform, bool keepZoom) {
  if (GetOwner() == nullptr || viewState_ == nullptr || !IsViewReady()) return;
  // A running move is ended first, so that it cannot carry on over the region set below.
  view_->FinishAnimation();
  const float rotation = NormalizedRotation(degrees);
  // The smaller ratio lets the whole region fit: 400 by 200 in a viewport of 800 by 600 gives 2
  // across and 3 down, so 2 is used. With keepZoom the caller's zoom stands and the region's size
  // is not used.
  if (!keepZoom)
    zoom = std::min(static_cast<float>(viewport.bottom - viewport.top) / height,
                    static_cast<float>(viewport.right - viewport.left) / width);
  viewState_->SetFitFlags(false, false);
  viewState_->SetCentre(centre);
  viewState_->SetZoom(zoom);
  viewState_->SetRotation(rotation);
  viewState_->UpdateTransform(GetDocument()->GetPageExtents(GetCurrentPage()), &viewport);
  // Remembering comes after the transform is rebuilt, so that the new one is kept and not the one
  // before.
  if (rememberTransform) view_->RememberReportedTransform();
  NotifyRedraw();
}

void ZODController::GetViewState(ZODViewState& state, int& page) const {
  // Without a view state both outputs keep their values.
  if (viewState_ == nullptr) return;
  state = *viewState_;
  page = GetCurrentPage();
}

void ZODController::AnimatedGoto(const ZODViewState& state, int page) {
  if (view_ == nullptr || viewState_ == nullptr) return;
  if (page != GetCurrentPage()) {
    GotoPage(page);
    *viewState_ = state;
    return;
  }
  // Before the first drawing nothing moves: the view fits the page when it first draws.
  if (!view_->WasDrawn()) return;
  // The copy is needed because MoveViewTo rebuilds the transform of what it is given, and the
  // caller's state is const.
  ZODViewState target = state;
  MoveViewTo(target);
}

// --- Search hits ---

bool ZODController::FindHit(bool forward) {
  ZODDocument* document = GetDocument();
  if (document == nullptr) return false;
  bool active = false;
  int page = -1;
  int index = -1;
  view_->GetTextSelection(active, page, index);
  // Without a selected hit the search starts just outside the current page's hits. Going forward
  // that is index -1; going back on a page with 3 hits it is 3, so that hit 2 is the first
  // candidate.
  if (!active) {
    page = view_->GetCurrentPage();
    index = forward ? -1 : document->GetHitCount(page);
  }
  int hitPage = -1;
  int hitIndex = -1;
  const bool found = forward ? document->FindNextHit(page, index, hitPage, hitIndex)
                             : document->FindPreviousHit(page, index, hitPage, hitIndex);
  // Clearing the selection at the end of the hits makes the next search start afresh from the
  // current page.
  if (!found) {
    view_->ClearTextSelection();
    NotifyRedraw();
    return false;
  }
  view_->SetTextSelection(hitPage, hitIndex);
  // The page must be shown before the hit is brought into view. GotoPage runs even when the hit is
  // on the current page, so each step also clears the measured points and the markup selection.
  GotoPage(hitPage);
  float corners[8];
  if (document->GetHitQuad(hitPage, hitIndex, corners)) {
    DLRect box(DLPoint(corners[0], corners[1]));
    // The quad holds four x, y pairs; a box around all of them also covers text that runs at an
    // angle.
    for (int i = 2; i < 8; i += 2) box.AddPoint(DLPoint(corners[i], corners[i + 1]));
    const float dx = box.GetWidth() * kHitMargin;
    const float dy = box.GetHeight() * kHitMargin;
    view_->EnsureRectVisible(DLRect::FromBounds(box.minX - dx, box.minY - dy, box.maxX + dx, box.maxY + dy));
  }
  return true;
}

bool ZODController::FindNext() { return FindHit(true); }

bool ZODController::FindPrevious() { return FindHit(false); }

// --- Bookmarks ---

void ZODController::GotoBookMark(const ZODBookMark* bookmark) {
  // A bookmark is not followed while no page is shown.
  if (bookmark == nullptr || GetDocument() == nullptr || viewState_ == nullptr || noPage_) return;
  if (bookmark->page != GetCurrentPage()) GotoPage(bookmark->page);
  // The new page's move into place ends now: ended later, it would take the view back to where
  // the page arrives instead of the bookmark's place.
  view_->FinishAnimation();
  const std::vector<int32_t>& mask = bookmark->layerMask;
  const size_t words = mask.size();
  for (size_t w = 0; w < words; ++w) {
    // Each word holds 32 layers and the last one the remainder: 40 layers in two words are read as
    // 32 and 8. Bit 5 of the second word is layer 37.
    const int count = w + 1 < words ? 32 : bookmark->layerCount % 32;
    for (int bit = 0; bit < count; ++bit)
      SetLayerVisible(static_cast<int>(w) * 32 + bit, ((static_cast<uint32_t>(mask[w]) >> bit) & 1u) != 0);
  }
  const RECT viewport = viewState_->GetDeviceRect();
  const DLRect* extents = GetDocument()->GetPageExtents(GetCurrentPage());
  // One positive side is enough to define a place. With a height of 0, the first ratio below is
  // infinite and the width decides: 800 pixels over a width of 100 give a zoom of 8.
  if (bookmark->width > 0.0f || bookmark->height > 0.0f) {
    ZODViewState state = *viewState_;
    state.SetCentre(DLPoint(bookmark->centreX, bookmark->centreY));
    // The bookmark's rotation goes in as it is stored, without the conversion from degrees that
    // ShowRegion makes.
    state.SetRotation(bookmark->rotation);
    state.SetZoom(std::min(static_cast<float>(viewport.bottom - viewport.top) / bookmark->height,
                           static_cast<float>(viewport.right - viewport.left) / bookmark->width));
    state.UpdateTransform(extents, &viewport);
    view_->SetViewState(state);
  } else {
    // A bookmark without a size changes the page and the layers and leaves centre, zoom and
    // rotation alone.
    viewState_->UpdateTransform(extents, &viewport);
  }
  view_->ApplyRenderSettings();
  NotifyRedraw();
}

}  // namespace OXU
