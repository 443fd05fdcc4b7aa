// The control's layout: where each child window goes whenever the control's size or a child's
// visibility changes, and the scroll bars that follow the view.
#include "compare/CTextCompareContainerCtrl.h"
#include "compare/CTextCompareResizeCtrl.h"
#include "control/CDocumentDrawingWnd.h"
#include "control/COrlixXView.h"
#include "control/ControlLayout.h"
#include "control/services/CControlParameters.h"
#include "platform/win/Win.h"
#include "ui/markup/ZODBannerCtrl.h"
#include "ui/shell/CInfobarCtrl.h"
#include "ui/shell/CNavToolsCtrl.h"
#include "ui/shell/ZODSplashCtrl.h"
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

HWND WindowOf(const COXControlContainer* bar) { return bar != nullptr ? bar->GetHwnd() : nullptr; }

}  // namespace

void COrlixXView::LayoutChildWindows() {
  RECT client{};
  if (!windowCreated || Window() == nullptr || !GetClientRect(Window(), &client)) return;
  LayoutRequest request;
  request.client = client;
  request.panelShown = sidePanelShown;
  request.textCompareShowing = textCompareShown;
  request.textCompareFraction = parameters ? parameters->GetTextCompareHeight() : 0.0;
  Describe(request, LayoutSlot::kTextCompare, WindowOf(textCompare.get()), 0);
  Describe(request, LayoutSlot::kTextCompareSplitter, textCompareBar ? textCompareBar->GetWindow() : nullptr,
           CTextCompareResizeCtrl::kThickness);
  Describe(request, LayoutSlot::kHorizontalScrollBar, WindowOf(horizontalScrollBar.get()),
           ZODScrollBarCtrl::kThickness);
  Describe(request, LayoutSlot::kVerticalScrollBar, WindowOf(verticalScrollBar.get()), ZODScrollBarCtrl::kThickness);
  Describe(request, LayoutSlot::kBannerBar, WindowOf(bannerBar.get()), ZODBannerCtrl::kThickness);
  if (navigationBar) Describe(request, LayoutSlot::kNavigationBar, navigationBar->GetHwnd(), navigationBar->GetThickness());
  if (infoBar) Describe(request, LayoutSlot::kInfoBar, infoBar->GetHwnd(), infoBar->GetThickness());
  const LayoutResult result = LayOutChildren(request);
  MoveTo(WindowOf(horizontalScrollBar.get()), result[LayoutSlot::kHorizontalScrollBar]);
  MoveTo(WindowOf(verticalScrollBar.get()), result[LayoutSlot::kVerticalScrollBar]);
  MoveTo(WindowOf(bannerBar.get()), result[LayoutSlot::kBannerBar]);
  MoveTo(WindowOf(navigationBar.get()), result[LayoutSlot::kNavigationBar]);
  MoveTo(WindowOf(infoBar.get()), result[LayoutSlot::kInfoBar]);
  if (textCompare) {
    textCompare->SetSplitHeight(result.textCompareHeight);
    MoveTo(textCompare->GetHwnd(), result[LayoutSlot::kTextCompare]);
  }
  if (textCompareBar) MoveTo(textCompareBar->GetWindow(), result[LayoutSlot::kTextCompareSplitter]);
  documentArea = result.documentArea;
  const RECT area{documentArea.left, documentArea.top, documentArea.right - documentArea.left,
                  documentArea.bottom - documentArea.top};
  MoveTo(WindowOf(splashPanel.get()), area);
  if (documentDrawingWnd) MoveTo(documentDrawingWnd->GetHwnd(), area);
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

bool COrlixXView::OnNavigationKeyUp(const MSG& message) {
  if (message.message != WM_KEYUP) return false;
  const bool ctrl = (GetKeyState(VK_CONTROL) & 0x8000) != 0;
  if (message.wParam == static_cast<WPARAM>(VK_F6)) return CycleFocus(message.hwnd) != nullptr;
  // Ctrl+1 is the document; the other digits name bars and panels this control does not have.
  if (ctrl && message.wParam == '1' && documentDrawingWnd && documentDrawingWnd->HasActiveControl()) {
    SetFocus(documentDrawingWnd->GetHwnd());
    activeFocusWindow = documentDrawingWnd->GetHwnd();
    documentDrawingWnd->ShowFocusFrame();
    return true;
  }
  return false;
}

HWND COrlixXView::CycleFocus(HWND from) {
  // The focus order: the document drawing window, then the bars and panels that take the
  // focus; the scroll bars give it back at once and take no part.
  std::vector<COXControlContainer*> order;
  if (documentDrawingWnd) order.push_back(documentDrawingWnd.get());
  if (order.empty()) return nullptr;
  size_t current = 0;
  for (size_t i = 0; i < order.size(); ++i)
    if (order[i]->GetHwnd() == from || IsChild(order[i]->GetHwnd(), from)) current = i;
  for (size_t step = 1; step < order.size(); ++step) {
    COXControlContainer* next = order[(current + step) % order.size()];
    if (next->HasActiveControl() == 0) continue;
    SetFocus(next->GetHwnd());
    activeFocusWindow = next->GetHwnd();
    return next->GetHwnd();
  }
  // Back at the current container: the focus stays where it is.
  return nullptr;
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
