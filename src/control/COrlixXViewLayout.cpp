// The control's layout: where each child window goes whenever the control's size or a child's
// visibility changes, and the scroll bars that follow the view.
#include "control/CDocumentDrawingWnd.h"
#include "control/COrlixXView.h"
#include "control/ControlLayout.h"
#include "platform/win/Win.h"
#include "ui/shell/ZODHorScrollCtrl.h"
#include "ui/shell/ZODVertScrollCtrl.h"

namespace OXU {

namespace {

void Describe(LayoutRequest& request, LayoutSlot slot, HWND window, int thickness) {
  if (window == nullptr) return;
  request[slot] = LayoutChild{true, (GetWindowLongPtrW(window, GWL_STYLE) & WS_VISIBLE) != 0, thickness};
}

// Moves with repaint; an area squeezed below nothing is given no size.
void MoveTo(HWND window, const RECT& place) {
  if (window == nullptr) return;
  MoveWindow(window, place.left, place.top, place.right > 0 ? place.right : 0, place.bottom > 0 ? place.bottom : 0,
             TRUE);
}

HWND WindowOf(const ZODScrollBarCtrl* bar) { return bar != nullptr ? bar->GetHwnd() : nullptr; }

}  // namespace

void COrlixXView::LayoutChildWindows() {
  RECT client{};
  if (!windowCreated || Window() == nullptr || !GetClientRect(Window(), &client)) return;
  LayoutRequest request;
  request.client = client;
  request.panelShown = sidePanelShown;
  Describe(request, LayoutSlot::kHorizontalScrollBar, WindowOf(horizontalScrollBar.get()),
           ZODScrollBarCtrl::kThickness);
  Describe(request, LayoutSlot::kVerticalScrollBar, WindowOf(verticalScrollBar.get()), ZODScrollBarCtrl::kThickness);
  const LayoutResult result = LayOutChildren(request);
  MoveTo(WindowOf(horizontalScrollBar.get()), result[LayoutSlot::kHorizontalScrollBar]);
  MoveTo(WindowOf(verticalScrollBar.get()), result[LayoutSlot::kVerticalScrollBar]);
  documentArea = result.documentArea;
  if (documentDrawingWnd) {
    MoveTo(documentDrawingWnd->GetHwnd(), RECT{documentArea.left, documentArea.top, documentArea.right - documentArea.left,
                                               documentArea.bottom - documentArea.top});
  }
}

void COrlixXView::FocusDocumentWindow() {
  if (!documentDrawingWnd) return;
  const HWND drawing = documentDrawingWnd->GetHwnd();
  if (drawing != nullptr && IsWindowVisible(drawing) && IsWindowEnabled(drawing)) SetFocus(drawing);
}

void COrlixXView::RememberFocus(HWND window) {
  // Only the drawing window is a focus container so far; the bars give the keys back to it.
  if (documentDrawingWnd && window == documentDrawingWnd->GetHwnd()) activeFocusWindow = window;
}

void COrlixXView::RefreshScrollBars() {
  if (horizontalScrollBar) horizontalScrollBar->Refresh();
  if (verticalScrollBar) verticalScrollBar->Refresh();
}

void COrlixXView::UpdateScrollBars() {
  if (horizontalScrollBar) horizontalScrollBar->UpdateScrollInfo();
  if (verticalScrollBar) verticalScrollBar->UpdateScrollInfo();
}

}  // namespace OXU
