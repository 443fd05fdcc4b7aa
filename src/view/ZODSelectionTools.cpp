/*
 * Selects document text with the mouse, either character by character from a press on text or by a
 * rectangle from a press elsewhere. OnLButtonDown chooses the mode, OnLButtonDrag extends it and
 * OnLButtonUp ends it, with the result kept as highlights in the view. Quick repeated presses
 * switch between word and line selections, and a growing text drag snaps to whole runs until the
 * pointer returns to the first word. The default tool adds link handling on top.
 */
#include "view/ZODSelectionTools.h"

#include <algorithm>
#include <vector>

#include "displaylist/document/ZODDocument.h"
#include "displaylist/document/ZODPage.h"
#include "displaylist/document/ZODTextIndex.h"
#include "generator/CDisplayListApp.h"
#include "platform/kernel/clock.h"
#include "platform/win/Win.h"
#include "render/ZODRenderer.h"
#include "view/ZODController.h"
#include "view/ZODNavigationTools.h"
#include "view/ZODView.h"

namespace OXU {
namespace {

constexpr int kCursorOverText = 22;
constexpr int kCursorLink = 29;
constexpr int kCursorSelect = 1;

// What a further click within the double-click time does, by where it falls in the selection.
enum ClickLevel : int { kCaret = 0, kWordFromLine = 1, kLine = 2, kWord = 3 };
// Granularity of a growing drag.
enum Granularity : int { kSingleClick = 1, kWordWise = 2, kExact = 3 };

// Both ends count as inside: for 4 to 8, 4 and 8 match and 9 does not.
bool Inside(int character, const int range[2]) { return character >= range[0] && character <= range[1]; }

}  // namespace

ZODSourceDocSelectTextTool::ZODSourceDocSelectTextTool(int toolId, int cursorId)
    : ZODMouseWheelZoomTool(toolId, cursorId) {
  SetAutoScroll(true);
  interactiveOnMiddleDrag_ = true;
}

int ZODSourceDocSelectTextTool::GetCursorId() const {
  const ZODController* controller = GetController();
  if (controller != nullptr &&
      controller->IsOverText(static_cast<int>(GetCurrentPosition().x), static_cast<int>(GetCurrentPosition().y)))
    return kCursorOverText;
  return ZODMouseWheelZoomTool::GetCursorId();
}

// A negative result means no text under the pointer. With a view present, a controller is required
// as well.
int ZODSourceDocSelectTextTool::CharacterUnderPointer() const {
  ZODView* view = GetView();
  return view != nullptr ? view->HitTestPageObjects(GetPagePosition(), GetController()->GetCurrentPage()) : -1;
}

// The ends may come in either order, as in a backward drag: 15 and 3 select 3 to 15. Earlier
// highlights are replaced.
void ZODSourceDocSelectTextTool::Select(int first, int last) {
  ZODView* view = GetView();
  const CDisplayListApp* app = GetController()->GetOwner();
  ZODTextHighlight highlight;
  highlight.Set(GetController()->GetCurrentPage(), std::min(first, last), std::max(first, last),
                app != nullptr ? app->GetColorA() : DLColor());
  view->ClearHighlights();
  // Set after the clearing, because OnLButtonDrag extends a text selection only while the view
  // reports highlights.
  view->SetHasHighlights(true);
  view->SetHighlights({highlight}, false, false);
}

void ZODSourceDocSelectTextTool::OnLButtonDown() {
  ZODController* controller = GetController();
  ZODView* view = GetView();
  if (GetViewState() == nullptr || controller == nullptr || controller->GetOwner() == nullptr || view == nullptr)
    return;
  // With text selection switched off here or in the view, -1 sends the press to the area branch
  // even over text.
  const int character = textSelectionEnabled_ && view->AllowsProgressiveTextSelection() ? CharacterUnderPointer() : -1;
  if (character >= 0) {
    PressOnText(character);
  } else {
    view->ClearHighlights();
    // The area starts as a single point, which SelectArea then spans to the pointer.
    area_ = DLRect::FromBounds(GetPageDownPosition().x, GetPageDownPosition().y, GetPageDownPosition().x,
                               GetPageDownPosition().y);
    areaSelecting_ = true;
  }
  // Stored after PressOnText, which measures the gap from the previous press; storing it earlier
  // would make every later press look like a multiple click.
  lastPressTime_ = GetTickCount();
  pressedBefore_ = true;
}

void ZODSourceDocSelectTextTool::PressOnText(int character) {
  ZODController* controller = GetController();
  const int page = controller->GetCurrentPage();
  // pressedBefore_ keeps the first press from being compared with a time that was never taken.
  const bool multiClick = pressedBefore_ && GetTickCount() - lastPressTime_ <= GetDoubleClickTime();
  // The view reports a level for the clicked character; a press outside the double-click time is a
  // plain caret press.
  const int level = multiClick ? GetView()->ActivateHighlightAt(character, page) : kCaret;
  int first = character, last = character;
  switch (level) {
    case kCaret:
      // anchor_ stays put during the drag while movingEnd_ follows the pointer. A character
      // without word bounds counts as a word of its own.
      anchor_ = start_ = end_ = movingEnd_ = character;
      if (!controller->GetWordBounds(character, page, anchorWord_[0], anchorWord_[1]))
        anchorWord_[0] = anchorWord_[1] = character;
      extent_[0] = anchorWord_[0];
      extent_[1] = anchorWord_[1];
      granularity_ = kSingleClick;
      // Set at the caret level alone, so dragging after a word or line click leaves that selection
      // as it is.
      textSelecting_ = true;
      Select(character, character);
      break;
    case kWordFromLine:
    case kWord:
      // When the bounds cannot be found, the existing selection stays.
      if (controller->GetWordBounds(character, page, first, last)) Select(first, last);
      break;
    case kLine:
      if (lineSelectionEnabled_ && controller->GetLineBounds(character, page, first, last)) Select(first, last);
      break;
    default: break;
  }
}

void ZODSourceDocSelectTextTool::OnLButtonDrag() {
  ZODView* view = GetView();
  if (view == nullptr) return;
  if (areaSelecting_) {
    SelectArea();
  } else if (textSelecting_ && view->HasHighlights()) {
    const int character = CharacterUnderPointer();
    // Over a gap without text the last selection is kept rather than cleared.
    if (character >= 0) DragOverText(character);
  }
  RequestRedraw();
}

void ZODSourceDocSelectTextTool::SelectArea() {
  const DLPoint& a = GetPageDownPosition();
  const DLPoint& b = GetPagePosition();
  area_ = DLRect::FromBounds(std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y));
  ZODView* view = GetView();
  // Cleared on each move, so text the rectangle no longer covers loses its highlight even if
  // nothing new is found.
  view->ClearHighlights();
  ZODDocument* document = view->GetDocument();
  const int page = GetController()->GetCurrentPage();
  // The page's text has to be loaded before it can be searched.
  ZODPage* content = document != nullptr && document->EnsurePageText(page) ? document->GetPage(page) : nullptr;
  if (content == nullptr) return;
  const DLPoint corners[4] = {
      {area_.minX, area_.minY}, {area_.maxX, area_.minY}, {area_.maxX, area_.maxY}, {area_.minX, area_.maxY}};
  std::vector<int> starts, ends;
  // starts and ends run in parallel, one pair for each stretch of text found, and each pair
  // becomes a highlight.
  content->FindTextInQuads(corners, 4, starts, ends);
  const CDisplayListApp* app = GetController()->GetOwner();
  std::vector<ZODTextHighlight> found(starts.size());
  for (size_t i = 0; i < starts.size(); ++i)
    found[i].Set(page, starts[i], ends[i], app != nullptr ? app->GetColorA() : DLColor());
  if (!found.empty()) view->SetHighlights(found, false, false);
}

void ZODSourceDocSelectTextTool::DragOverText(int character) {
  if (character != movingEnd_) {
    ZODController* controller = GetController();
    const int page = controller->GetCurrentPage();
    const int before = movingEnd_;
    // Exact ends come first; the steps below may widen them to run boundaries. Once granularity_
    // is kExact they stand unchanged.
    start_ = anchor_;
    end_ = movingEnd_ = character;
    if (granularity_ != kExact) {
      ZODTextIndex* index = GetView()->GetDocument()->GetTextIndex();
      const bool forward = character > anchor_;
      // The anchor run's boundary on the side away from the pointer.
      const int anchorFar =
          forward ? index->FindRunBoundary(anchor_, page, false) : index->FindRunBoundary(anchor_, page, true) - 1;
      const bool growing = forward ? character > before : character < before;
      // Back in the first word, the ends stay exact. If the drag had already left that word,
      // snapping is off until the next caret press.
      if (Inside(character, anchorWord_)) {
        extent_[0] = anchorWord_[0];
        extent_[1] = anchorWord_[1];
        if (granularity_ == kWordWise) granularity_ = kExact;
      } else {
        // Growing into new text takes whole runs. Anchored at 12 in a run from 10 to 15, with the
        // pointer at 22 in a run from 20 to 25, the selection is 10 to 25; the boundary found is
        // 26, hence the -1. Backwards, the far side is the anchor run's last character.
        if (growing && !Inside(character, extent_)) {
          start_ = anchorFar;
          end_ = forward ? index->FindRunBoundary(character, page, true) - 1
                         : index->FindRunBoundary(character, page, false);
          extent_[0] = anchorWord_[0];
          extent_[1] = anchorWord_[1];
        } else if (growing) {
          start_ = anchorFar;
        } else {
          // Shrinking follows the pointer exactly and remembers the word under it. Going back from
          // 23 to 22 gives 10 to 22 and, if that word is 20 to 25, growing again to 24 selects 10
          // to 24. Past 25 it snaps once more.
          start_ = anchorFar;
          if (!controller->GetWordBounds(character, page, extent_[0], extent_[1])) extent_[0] = extent_[1] = character;
        }
        if (granularity_ == kSingleClick) granularity_ = kWordWise;
      }
    }
  }
  Select(start_, end_);
}

void ZODSourceDocSelectTextTool::OnLButtonUp() {
  areaSelecting_ = textSelecting_ = false;
  RequestRedraw();
}

// The second press of a double click arrives as this message, so it is run as a press to reach the
// multiple-click levels. The release then ends an area selection it may have begun.
void ZODSourceDocSelectTextTool::OnLButtonDblClk() {
  OnLButtonDown();
  OnLButtonUp();
}

void ZODSourceDocSelectTextTool::Draw(HDC dc, ZODRenderer* renderer, const RECT* rect) {
  ZODMouseWheelZoomTool::Draw(dc, renderer, rect);
  if (!areaSelecting_ || renderer == nullptr) return;
  // area_ is in page coordinates, and the conversion may reverse an axis, so the screen corners
  // are sorted again.
  const DLPoint a = ToScreen(DLPoint(area_.minX, area_.minY));
  const DLPoint b = ToScreen(DLPoint(area_.maxX, area_.maxY));
  const RECT band{static_cast<int>(std::min(a.x, b.x)), static_cast<int>(std::min(a.y, b.y)),
                  static_cast<int>(std::max(a.x, b.x)), static_cast<int>(std::max(a.y, b.y))};
  renderer->DrawXorDottedFrame(dc, &band);
}

// --- The default tool ---

ZODSourceDocSelectTool::ZODSourceDocSelectTool()
    : ZODSourceDocSelectTextTool(ZODController::kToolSelect, kCursorSelect) {}

int ZODSourceDocSelectTool::GetCursorId() const {
  ZODController* controller = GetController();
  // A link takes precedence over the text cursor.
  if (controller != nullptr && IsLinkAt(*controller, GetCurrentPosition())) return kCursorLink;
  return ZODSourceDocSelectTextTool::GetCursorId();
}

// Works on the position at the time of the click and does not touch the selection made by the
// press.
void ZODSourceDocSelectTool::OnLClick() {
  if (ZODController* controller = GetController()) ActivateLinkAt(*controller, GetCurrentPosition());
}

}  // namespace OXU
