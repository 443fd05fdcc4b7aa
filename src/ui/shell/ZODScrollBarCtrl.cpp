/*
 * Translates in both directions between a native scroll bar and the active controller.
 * UpdateScrollInfo turns the visible extent into a thumb, and OnScroll turns the bar's requests
 * into controller calls along the one axis this bar serves. Both do nothing without a controller
 * or while the bar is disabled. A thumb drag also switches the controller to interactive mode
 * until the scrolling ends.
 */
#include "ui/shell/ZODScrollBarCtrl.h"

#include "platform/win/controls/Controls.h"
#include "platform/win/dialogs/Dialogs.h"
#include "ui/shell/DialogHelpers.h"
#include "view/ZODController.h"

namespace OXU {

ZODScrollBarCtrl::ZODScrollBarCtrl(HWND parent, IContainerOwner* containerOwner, IScrollBarOwner* owner,
                                   bool vertical, int templateId, int scrollBarId)
    : COXDialogBar(parent, containerOwner, templateId), owner_(owner), vertical_(vertical), scrollBarId_(scrollBarId) {
  // The parameter hides the inherited member of the same name, hence this->. No window is made
  // here; ZODHorScrollCtrl does that in its own constructor, where virtual calls already reach its
  // overrides.
  this->vertical = vertical;
}

bool ZODScrollBarCtrl::HandleBarMessage(UINT message, WPARAM wParam, LPARAM, LRESULT& result) {
  switch (message) {
    case WM_HSCROLL:
    case WM_VSCROLL:
      // A message for the other axis is reported as not handled.
      if ((message == WM_VSCROLL) != vertical_) return false;
      OnScroll(LOWORD(wParam), static_cast<int>(HIWORD(wParam)));
      return true;
    case WM_CTLCOLORSCROLLBAR:
      // The bar's track takes the fill of the theme's scroll-bar region.
      if (backgroundBrush_ == nullptr) return false;
      result = reinterpret_cast<LRESULT>(backgroundBrush_);
      return true;
    default:
      return false;
  }
}

HWND ZODScrollBarCtrl::ScrollBarWindow() const {
  return GetHwnd() != nullptr ? GetDlgItem(GetHwnd(), scrollBarId_) : nullptr;
}

void ZODScrollBarCtrl::Refresh() {
  // The control states come first because UpdateScrollInfo passes over a disabled bar.
  UpdateControlStates();
  UpdateScrollInfo();
  if (GetHwnd() == nullptr) return;
  InvalidateRect(GetHwnd(), nullptr, TRUE);
  UpdateWindow(GetHwnd());
}

void ZODScrollBarCtrl::OnDocumentClosed() {
  if (HWND bar = ScrollBarWindow()) EnableWindow(bar, FALSE);
}

void ZODScrollBarCtrl::UpdateControl(int32_t controlId) {
  if (controlId != scrollBarId_) return;
  if (!owner_->IsDocumentOpen()) EnableWindow(ScrollBarWindow(), FALSE);
}

void ZODScrollBarCtrl::UpdateScrollInfo() {
  ZODController* controller = owner_->GetActiveController();
  HWND bar = ScrollBarWindow();
  if (controller == nullptr || bar == nullptr || !IsWindowEnabled(bar)) return;
  // The keys belong to the document, not to the bar.
  if (vertical_ && GetFocus() == bar) SetFocus(GetParent(GetHwnd()));
  // The starting values describe a page that is visible as a whole.
  float vStart = 0, vEnd = 1, hStart = 0, hEnd = 1;
  controller->GetVisibleExtent(vStart, vEnd, hStart, hEnd);
  const ScrollBarThumb thumb = vertical_ ? ThumbForExtent(vStart, vEnd) : ThumbForExtent(hStart, hEnd);
  SCROLLINFO info{};
  info.cbSize = sizeof info;
  // SIF_DISABLENOSCROLL keeps the bar in place, disabled, when there is nothing to scroll;
  // otherwise Windows would hide it.
  info.fMask = SIF_RANGE | SIF_PAGE | SIF_POS | SIF_DISABLENOSCROLL;
  info.nMin = 0;
  info.nMax = kScrollBarRange;
  info.nPage = static_cast<UINT>(thumb.page);
  info.nPos = thumb.position;
  SetScrollInfo(bar, SB_CTL, &info, TRUE);
}

void ZODScrollBarCtrl::ScrollTo(ZODController& controller, float fraction) {
  if (vertical_) {
    controller.ScrollToVertical(fraction);
  } else {
    controller.ScrollToHorizontal(fraction);
  }
}

void ZODScrollBarCtrl::OnScroll(int request, int thumbPosition) {
  ZODController* controller = owner_->GetActiveController();
  HWND bar = ScrollBarWindow();
  if (controller == nullptr || bar == nullptr || !IsWindowEnabled(bar)) return;
  switch (request) {
    // The horizontal codes have the same values as the vertical ones (SB_LINELEFT equals
    // SB_LINEUP), so one switch serves both bars.
    case SB_LINEUP:
      vertical_ ? controller->ScrollUp() : controller->ScrollLeft();
      break;
    case SB_LINEDOWN:
      vertical_ ? controller->ScrollDown() : controller->ScrollRight();
      break;
    case SB_PAGEUP:
      vertical_ ? controller->PageUp() : controller->PageLeft();
      break;
    case SB_PAGEDOWN:
      vertical_ ? controller->PageDown() : controller->PageRight();
      break;
    case SB_THUMBPOSITION:
    case SB_THUMBTRACK:
      // Positions count in thousandths: 250 scrolls to the fraction 0.25.
      ScrollTo(*controller, static_cast<float>(thumbPosition / 1000.0));
      // Tracking sends many of these requests during a drag, and the flag lets only the first
      // switch the mode.
      if (!thumbDragging_) {
        thumbDragging_ = true;
        controller->SetInteractive(true);
      }
      break;
    case SB_TOP:
      ScrollTo(*controller, 0.0f);
      break;
    case SB_BOTTOM:
      ScrollTo(*controller, 1.0f);
      break;
    case SB_ENDSCROLL:
      // SB_ENDSCROLL also follows clicks on the arrows and the track, where no interactive mode
      // was begun and none must be ended.
      if (thumbDragging_) {
        thumbDragging_ = false;
        controller->EndInteractive();
      }
      break;
    default:
      break;
  }
  // Using the bar must not keep the keyboard from the document, so the focus goes back after each
  // request.
  owner_->FocusDocumentWindow();
}

}  // namespace OXU
