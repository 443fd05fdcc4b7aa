// The drawing window's pointer: what the controller hears of each press, release, double click
// and move, and the host's mouse events on the view and on the markup entity under the pointer.
#include <cstdlib>

#include "compare/CTextCompareContainerCtrl.h"
#include "control/COrlixXView.h"
#include "control/CDocumentDrawingWnd.h"
#include "control/PointerMessages.h"
#include "foundation/Guid.h"
#include "markup/model/CRedlineElement.h"
#include "platform/win/Win.h"
#include "view/ZODController.h"

namespace OXU {

namespace {

// The kinds of a report, and the identifiers of the view and markup events.
enum MouseEvent : int {
  kMoved = 0,
  kEntered = 1,
  kLeft = 2,
  kLeftPressed = 3,
  kLeftReleased = 4,
  kRightPressed = 5,
  kRightReleased = 6,
  kLeftClick = 7,
  kRightClick = 8,
  kLeftDoubleClick = 9,
};

// The button identifiers of the OQMV events.
constexpr LONG kLeftButton = 0;
constexpr LONG kRightButton = 1;
// The UI state a right-button tool switches on while it works.
constexpr LONG kToolWorkingState = 38;
// A right click is a press and release less than this far apart on each axis.
constexpr int kClickSlop = 3;

// Tools that see a double click as a complete click first.
bool WantsClickBeforeDoubleClick(int tool) { return tool == 8 || tool == 35; }

}  // namespace

void CDocumentDrawingWnd::OnLeftDown(int x, int y) {
  if (ZODController* controller = Controller()) {
    SetFocus(hwnd());
    SetCapture(hwnd());
    LONG px = x, py = y, button = kLeftButton;
    control_->Events().Fire_OQMVMouseDown(&px, &py, &button);
    ReportMouseEvent(kLeftPressed, x, y);
    controller->OnLButtonDown(x, y);
  }
  leftDown_ = true;
}

void CDocumentDrawingWnd::OnLeftUp(int x, int y) {
  if (ZODController* controller = Controller()) {
    LONG px = x, py = y, button = kLeftButton;
    control_->Events().Fire_OQMVMouseUp(&px, &py, &button);
    ReportMouseEvent(kLeftReleased, x, y);
    controller->OnLButtonUp(x, y);
    if (GetCapture() == hwnd()) ReleaseCapture();
    // A text selection made or cleared here by the text tool shows in the text compare panes
    // too; other tools' clicks leave the panes' own selection.
    if (control_->textCompareShown && control_->textCompare && controller->GetMouseTool() == ZODController::kToolSelect)
      control_->textCompare->ShowDocumentSelection();
  }
  // A click brings the document back after the screen-capture guard hid it.
  if (!captureEntry_.imageVisible) {
    control_->OnImageRestored();
    captureEntry_.imageVisible = true;
    InvalidateRect(hwnd(), nullptr, FALSE);
  }
  leftDown_ = false;
}

void CDocumentDrawingWnd::OnLeftDoubleClick(int x, int y) {
  ZODController* controller = Controller();
  if (controller == nullptr) return;
  if (WantsClickBeforeDoubleClick(controller->GetMouseTool()) ||
      control_->containerOwner.GetCurrentMouseTool() == 35) {
    controller->OnLButtonDown(x, y);
    controller->OnLButtonUp(x, y);
  }
  LONG px = x, py = y, button = kLeftButton;
  control_->Events().Fire_OQMVMouseDown(&px, &py, &button);
  ReportMouseEvent(kLeftDoubleClick, x, y);
  controller->OnLButtonDblClk(x, y);
}

bool CDocumentDrawingWnd::ToolUsesRightButton() const {
  const ZODController* controller = Controller();
  if (controller == nullptr) return false;
  switch (controller->GetMouseTool()) {
    case 8: case 12: case 17: case 26: case 35: case 43: case 44: return true;
    default: return false;
  }
}

void CDocumentDrawingWnd::OnRightDown(int x, int y) {
  if (ZODController* controller = Controller()) {
    SetFocus(hwnd());
    const auto toolWorking = [this] {
      LONG on = 0;
      control_->UIStateEnabled(kToolWorkingState, &on);
      return on != 0;
    };
    const bool rightTool = ToolUsesRightButton();
    const bool wasWorking = rightTool && toolWorking();
    SetCapture(hwnd());
    rightDownX_ = x;
    rightDownY_ = y;
    LONG px = x, py = y, button = kRightButton;
    control_->Events().Fire_OQMVMouseDown(&px, &py, &button);
    ReportMouseEvent(kRightPressed, x, y);
    controller->OnRButtonDown(x, y);
    suppressContextMenu_ =
        rightTool && ((toolWorking() && !wasWorking) || WantsClickBeforeDoubleClick(controller->GetMouseTool()));
  }
  rightDown_ = true;
}

void CDocumentDrawingWnd::OnRightUp(int x, int y) {
  if (ZODController* controller = Controller()) {
    LONG px = x, py = y, button = kRightButton;
    control_->Events().Fire_OQMVMouseUp(&px, &py, &button);
    ReportMouseEvent(kRightReleased, x, y);
    // A click, not a drag, opens a menu unless the click belongs to the tool; the menu comes
    // before the controller hears the release.
    if (std::abs(x - rightDownX_) < kClickSlop && std::abs(y - rightDownY_) < kClickSlop) {
      if (suppressContextMenu_) {
        suppressContextMenu_ = false;
      } else {
        POINT screen{x, y};
        ClientToScreen(hwnd(), &screen);
        // The menu takes the pointer; the release has come already.
        if (GetCapture() == hwnd()) ReleaseCapture();
        if (control_->editModeActive) {
          ShowTextEditMenu(screen.x, screen.y);
        } else {
          ShowContextMenu(screen.x, screen.y);
        }
      }
    }
    controller->OnRButtonUp(x, y);
    if (GetCapture() == hwnd()) ReleaseCapture();
  }
  rightDown_ = false;
}

void CDocumentDrawingWnd::OnRightDoubleClick(int x, int y) {
  if (!control_->IsDocumentLoaded()) return;
  LONG px = x, py = y, button = kRightButton;
  control_->Events().Fire_OQMVMouseDown(&px, &py, &button);
  // The second press of a double click reaches no tool, but its release comes as a click's
  // does: for the tools that keep every right click it opens no menu either.
  const ZODController* controller = Controller();
  suppressContextMenu_ =
      controller != nullptr && ToolUsesRightButton() && WantsClickBeforeDoubleClick(controller->GetMouseTool());
}

void CDocumentDrawingWnd::OnMove(WPARAM keys, int x, int y) {
  ZODController* controller = Controller();
  if (controller == nullptr) return;
  TRACKMOUSEEVENT track{sizeof track, TME_LEAVE, hwnd(), HOVER_DEFAULT};
  TrackMouseEvent(&track);
  LONG px = x, py = y;
  control_->Events().Fire_OQMVMouseMove(&px, &py, (keys & MK_LBUTTON) != 0 ? 1 : 0, (keys & MK_RBUTTON) != 0 ? 1 : 0);
  ReportMouseEvent(kMoved, x, y);
  controller->OnMouseMove(x, y);
  pointerInside_ = true;
}

void CDocumentDrawingWnd::OnMouseLeave() {
  if (hoveredMarkup_ != nullptr) {
    FireMarkupEvent(hoveredMarkup_, kLeft, lastX_, lastY_);
    hoveredMarkup_ = nullptr;
  }
  if (Reportable()) {
    control_->Events().Fire_ViewMouseEvent(kLeft, lastX_, lastY_, u"");
    pointerInside_ = false;
  }
  HidePopup();
}

void CDocumentDrawingWnd::ReportMouseEvent(int kind, int x, int y) {
  if (!Reportable()) return;
  FireViewMouseEvent(kind, x, y);
  FireMarkupEntityMouseEvent(kind, x, y);
  lastX_ = x;
  lastY_ = y;
}

void CDocumentDrawingWnd::FireViewMouseEvent(int kind, int x, int y) {
  auto& events = control_->Events();
  const auto fire = [&](int event) { events.Fire_ViewMouseEvent(event, x, y, u""); };
  switch (kind) {
    case kMoved:
      if (!pointerInside_) fire(kEntered);
      if (x != lastX_ || y != lastY_) fire(kMoved);
      break;
    case kLeftPressed:
    case kRightPressed:
      fire(kind);
      break;
    case kLeftReleased:
      // The release after a double click was reported with it.
      if (!viewDoubleClick_) fire(kLeftReleased);
      viewDoubleClick_ = false;
      if (leftDown_) fire(kLeftClick);
      break;
    case kRightReleased:
      fire(kRightReleased);
      if (rightDown_) fire(kRightClick);
      break;
    case kLeftDoubleClick:
      for (int event : {kLeftPressed, kLeftReleased, kLeftClick, kLeftDoubleClick}) fire(event);
      viewDoubleClick_ = true;
      break;
    default:
      break;
  }
}

void CDocumentDrawingWnd::FireMarkupEvent(CRedlineElement* markup, int event, int x, int y) {
  control_->Events().Fire_MarkupEntityMouseEvent(System::GuidToHexString(markup->GetGuid()).GetData(), event, x, y, u"");
}

void CDocumentDrawingWnd::FireMarkupEntityMouseEvent(int kind, int x, int y) {
  bool edge = false;
  CRedlineElement* markup = Controller()->HitTestMarkup(x, y, edge);
  if (markup == nullptr && hoveredMarkup_ == nullptr) return;
  switch (kind) {
    case kMoved:
      if (markup != nullptr) {
        if (markup != hoveredMarkup_) {
          if (hoveredMarkup_ != nullptr) FireMarkupEvent(hoveredMarkup_, kLeft, x, y);
          FireMarkupEvent(markup, kEntered, x, y);
        }
        if (x != lastX_ || y != lastY_) FireMarkupEvent(markup, kMoved, x, y);
      } else {
        FireMarkupEvent(hoveredMarkup_, kLeft, x, y);
      }
      break;
    case kLeftPressed:
    case kRightPressed:
      if (markup != nullptr) FireMarkupEvent(markup, kind, x, y);
      pressedMarkup_ = markup;
      break;
    case kLeftReleased:
      if (markup != nullptr) {
        if (!markupDoubleClick_) FireMarkupEvent(markup, kLeftReleased, x, y);
        markupDoubleClick_ = false;
        if (markup == pressedMarkup_) FireMarkupEvent(markup, kLeftClick, x, y);
      }
      pressedMarkup_ = nullptr;
      break;
    case kRightReleased:
      if (markup != nullptr) {
        FireMarkupEvent(markup, kRightReleased, x, y);
        if (markup == pressedMarkup_) FireMarkupEvent(markup, kRightClick, x, y);
      }
      pressedMarkup_ = nullptr;
      break;
    case kLeftDoubleClick:
      if (markup != nullptr) {
        for (int event : {kLeftPressed, kLeftReleased, kLeftClick, kLeftDoubleClick}) FireMarkupEvent(markup, event, x, y);
        markupDoubleClick_ = true;
      }
      break;
    default:
      break;
  }
  hoveredMarkup_ = markup;
}

}  // namespace OXU
