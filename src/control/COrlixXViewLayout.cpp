// The control's layout: where each child window goes whenever the control's size or a child's
// visibility changes, and the scroll bars that follow the view.
#include "compare/CTextCompareContainerCtrl.h"
#include "compare/CTextCompareResizeCtrl.h"
#include "control/CDocumentDrawingWnd.h"
#include "control/COrlixXView.h"
#include "control/ControlLayout.h"
#include "control/services/CControlParameters.h"
#include "platform/win/Win.h"
#include "ui/customisation/options/CUICustomizationManager.h"
#include "ui/markup/CMrkbarCtrl.h"
#include "ui/markup/ZODBannerCtrl.h"
#include "ui/shell/CInfobarCtrl.h"
#include "ui/shell/CNavToolsCtrl.h"
#include "ui/shell/CPanelContainerCtrl.h"
#include "ui/shell/CPanelToggleCtrl.h"
#include "ui/shell/CTaskbarCtrl.h"
#include "ui/shell/ZODSplashCtrl.h"
#include "ui/shell/ZODHorScrollCtrl.h"
#include "ui/shell/ZODVertScrollCtrl.h"
#include "ui/tasks/CFindbarCtrl.h"
#include "ui/tasks/CMeasurebarCtrl.h"
#include "ui/tasks/CRedactionbarCtrl.h"
#include "ui/tasks/CTakeoffbarCtrl.h"
#include "ui/tasks/ZODCompareCtrl.h"

namespace OXU {

namespace {

// Places the control's child windows around the document and moves the keyboard focus between
// them. LayoutChildWindows collects each child's visibility and thickness in a request, has
// LayOutChildren work out the places, then moves the windows and keeps the remaining rectangle in
// documentArea. The focus methods share focusOrder, a list of plain pointers to containers owned
// by other members, so it must be built after the containers are made and cleared before they are
// destroyed. activeFocusWindow records the container that has the focus, and focusedChildWindow
// the exact window inside it.
void Describe(LayoutRequest& request, LayoutSlot slot, HWND window, int thickness) {
  if (window == nullptr) return;
  // Reads the child's own style bit because IsWindowVisible is also false while a parent is
  // hidden. The layout therefore comes out right even when the control itself is not showing.
  request[slot] = LayoutChild{true, (GetWindowLongPtrW(window, GWL_STYLE) & WS_VISIBLE) != 0, thickness};
}

// Moves with repaint; an area squeezed below nothing is given no size.
void MoveTo(HWND window, const RECT& place) {
  if (window == nullptr) return;
  // The right and bottom members of place hold a width and a height here, not edges. A width of
  // -12 becomes 0.
  MoveWindow(window, place.left, place.top, place.right > 0 ? place.right : 0, place.bottom > 0 ? place.bottom : 0,
             TRUE);
}

HWND WindowOf(const COXControlContainer* bar) { return bar != nullptr ? bar->GetHwnd() : nullptr; }

// A bar takes the room it reports.
void DescribeBar(LayoutRequest& request, LayoutSlot slot, const COXControlContainer* bar) {
  if (bar != nullptr) Describe(request, slot, bar->GetHwnd(), bar->GetThickness());
}

}  // namespace

void COrlixXView::LayoutChildWindows() {
  RECT client{};
  // Calls can come before the window exists or while it has no client area to read; nothing is
  // moved then and documentArea keeps its last value.
  if (!windowCreated || Window() == nullptr || !GetClientRect(Window(), &client)) return;
  // Choosing a task or opening a markup shows the bar the host chose at once.
  FollowLeftColumnChoice(true);
  HideMarkupBarPopup();
  // Visibility is read from here on, so a bar that the steps above show or hide is already counted
  // in this layout.
  LayoutRequest request;
  request.client = client;
  request.panelShown = sidePanelShown;
  request.textCompareShowing = textCompareShown;
  request.textCompareFraction = parameters ? parameters->GetTextCompareHeight() : 0.0;
  // The panes give no thickness of their own; their share of the height is passed as
  // textCompareFraction.
  Describe(request, LayoutSlot::kTextCompare, WindowOf(textCompare.get()), 0);
  Describe(request, LayoutSlot::kTextCompareSplitter, textCompareBar ? textCompareBar->GetWindow() : nullptr,
           CTextCompareResizeCtrl::kThickness);
  DescribeBar(request, LayoutSlot::kHorizontalScrollBar, horizontalScrollBar.get());
  DescribeBar(request, LayoutSlot::kVerticalScrollBar, verticalScrollBar.get());
  DescribeBar(request, LayoutSlot::kBannerBar, bannerBar.get());
  DescribeBar(request, LayoutSlot::kNavigationBar, navigationBar.get());
  DescribeBar(request, LayoutSlot::kCompareBar, compareBar.get());
  DescribeBar(request, LayoutSlot::kToolBar, taskBar.get());
  DescribeBar(request, LayoutSlot::kRedactionBar, redactionBar.get());
  DescribeBar(request, LayoutSlot::kInfoBar, infoBar.get());
  DescribeBar(request, LayoutSlot::kPanelToggle, panelToggle.get());
  DescribeBar(request, LayoutSlot::kPanelContainer, panelContainer.get());
  DescribeBar(request, LayoutSlot::kMarkupBar, markupToolsBar.get());
  DescribeBar(request, LayoutSlot::kMeasureBar, measureBar.get());
  DescribeBar(request, LayoutSlot::kTakeoffBar, takeoffBar.get());
  const LayoutResult result = LayOutChildren(request);
  MoveTo(WindowOf(horizontalScrollBar.get()), result[LayoutSlot::kHorizontalScrollBar]);
  MoveTo(WindowOf(verticalScrollBar.get()), result[LayoutSlot::kVerticalScrollBar]);
  MoveTo(WindowOf(bannerBar.get()), result[LayoutSlot::kBannerBar]);
  MoveTo(WindowOf(navigationBar.get()), result[LayoutSlot::kNavigationBar]);
  MoveTo(WindowOf(compareBar.get()), result[LayoutSlot::kCompareBar]);
  MoveTo(WindowOf(taskBar.get()), result[LayoutSlot::kToolBar]);
  MoveTo(WindowOf(redactionBar.get()), result[LayoutSlot::kRedactionBar]);
  MoveTo(WindowOf(infoBar.get()), result[LayoutSlot::kInfoBar]);
  MoveTo(WindowOf(panelContainer.get()), result[LayoutSlot::kPanelContainer]);
  MoveTo(WindowOf(panelToggle.get()), result[LayoutSlot::kPanelToggle]);
  MoveTo(WindowOf(markupToolsBar.get()), result[LayoutSlot::kMarkupBar]);
  MoveTo(WindowOf(measureBar.get()), result[LayoutSlot::kMeasureBar]);
  MoveTo(WindowOf(takeoffBar.get()), result[LayoutSlot::kTakeoffBar]);
  // Paints the toggle at once, after its move, instead of waiting for the next paint message.
  if (result.repaintToggle && panelToggle) UpdateWindow(panelToggle->GetHwnd());
  if (textCompare) {
    // Set before the move, because MoveWindow sends its size messages before it returns and the
    // panes should already have the new split height by then.
    textCompare->SetSplitHeight(result.textCompareHeight);
    MoveTo(textCompare->GetHwnd(), result[LayoutSlot::kTextCompare]);
  }
  if (textCompareBar) MoveTo(textCompareBar->GetWindow(), result[LayoutSlot::kTextCompareSplitter]);
  documentArea = result.documentArea;
  // documentArea holds edges, while MoveTo wants a width and a height. Edges 200 and 1000 become
  // left 200 and width 800. The splash panel and the drawing window share this area.
  const RECT area{documentArea.left, documentArea.top, documentArea.right - documentArea.left,
                  documentArea.bottom - documentArea.top};
  MoveTo(WindowOf(splashPanel.get()), area);
  if (documentDrawingWnd) MoveTo(documentDrawingWnd->GetHwnd(), area);
}

void COrlixXView::FocusDocumentWindow() {
  if (!documentDrawingWnd) return;
  const HWND drawing = documentDrawingWnd->GetHwnd();
  // A hidden or disabled window must not get the focus, or keystrokes would go where the user sees
  // nothing happen.
  if (drawing != nullptr && IsWindowVisible(drawing) && IsWindowEnabled(drawing)) SetFocus(drawing);
}

// The containers of the bars and panels this control has, in the order F6 visits them; the
// others of the order are skipped.
void COrlixXView::BuildFocusOrder() {
  // Emptied first so that a second call leaves no duplicates or pointers to replaced containers.
  focusOrder.clear();
  for (COXControlContainer* container :
       {static_cast<COXControlContainer*>(documentDrawingWnd.get()), static_cast<COXControlContainer*>(taskBar.get()),
        static_cast<COXControlContainer*>(splashPanel.get()), static_cast<COXControlContainer*>(infoBar.get()),
        static_cast<COXControlContainer*>(navigationBar.get()), static_cast<COXControlContainer*>(panelToggle.get()),
        static_cast<COXControlContainer*>(panelContainer.get()), static_cast<COXControlContainer*>(markupToolsBar.get()),
        static_cast<COXControlContainer*>(redactionBar.get()), static_cast<COXControlContainer*>(measureBar.get()),
        static_cast<COXControlContainer*>(takeoffBar.get()), static_cast<COXControlContainer*>(compareBar.get()),
        static_cast<COXControlContainer*>(textCompare.get())})
    if (container != nullptr) focusOrder.push_back(container);
}

// Finds the nearest listed container above the window. The walk starts at the parent, so a
// container's own window is not matched to itself, and CycleFocus handles that case separately.
// The find bar is not in the list, so a box inside it leads on up to the information bar that
// holds it.
COXControlContainer* COrlixXView::FindOwningContainer(HWND window) const {
  if (window == nullptr || !IsChild(Window(), window)) return nullptr;
  for (HWND ancestor = GetParent(window); ancestor != nullptr && ancestor != Window(); ancestor = GetParent(ancestor))
    for (COXControlContainer* container : focusOrder)
      if (container->GetHwnd() == ancestor) return container;
  return nullptr;
}

// The drawing window is both container and focused child, so both fields get the same handle. For
// other windows the container and the child are kept apart, and a window outside the containers
// changes neither field.
void COrlixXView::RememberFocus(HWND window) {
  if (documentDrawingWnd && window == documentDrawingWnd->GetHwnd()) {
    activeFocusWindow = focusedChildWindow = window;
    return;
  }
  COXControlContainer* owner = FindOwningContainer(window);
  if (owner == nullptr) return;
  activeFocusWindow = owner->GetHwnd();
  focusedChildWindow = window;
}

namespace {

// The left column shows one bar at a time: the first of the markup tools, redaction, measure and
// takeoff bars that shows and has a control to take the keys.
COXControlContainer* LeftColumnBar(COrlixXView& control) {
  for (COXControlContainer* bar :
       {static_cast<COXControlContainer*>(control.markupToolsBar.get()),
        static_cast<COXControlContainer*>(control.redactionBar.get()), static_cast<COXControlContainer*>(control.measureBar.get()),
        static_cast<COXControlContainer*>(control.takeoffBar.get())})
    if (bar != nullptr && IsWindowVisible(bar->GetHwnd()) && bar->HasActiveControl() != 0) return bar;
  return nullptr;
}

// The container a Ctrl+digit shortcut names: 1 the document, 2 the tool bar, 3 the navigation bar, 4 the side panels, 5 the information bar, 6 the left column's
// bar, 7 the bar beside the side panels, 8 the compare bar, 9 the text compare panes (the text
// compare splitter, 0, takes no keys).
COXControlContainer* ShortcutTarget(WPARAM key, COrlixXView& control) {
  // The virtual-key codes of the digit row equal the characters '0' to '9', so the key is compared
  // with them directly. Keypad digits have other codes and do not get here.
  switch (key) {
    case '1': return control.GetDocumentDrawingWindow();
    case '2': return control.taskBar.get();
    case '3': return control.navigationBar.get();
    case '4': return control.panelContainer.get();
    case '5': return control.infoBar.get();
    case '6': return LeftColumnBar(control);
    case '7': return control.panelToggle.get();
    case '8': return control.compareBar.get();
    case '9': return control.textCompare.get();
    default: return nullptr;
  }
}

}  // namespace

// Must see key-down messages as well as key-up ones: the first only record the key and its
// modifiers, the second do the work. True means the key was used up here.
bool COrlixXView::OnNavigationKeyUp(const MSG& message) {
  const bool ctrlNow = (GetKeyState(VK_CONTROL) & 0x8000) != 0;
  const bool altNow = (GetKeyState(VK_MENU) & 0x8000) != 0;
  const bool shiftNow = (GetKeyState(VK_SHIFT) & 0x8000) != 0;
  // Modifier keys are not recorded themselves, as they would overwrite the key they were pressed
  // with.
  if (message.message == WM_KEYDOWN && message.wParam != VK_CONTROL && message.wParam != VK_MENU &&
      message.wParam != VK_SHIFT)
    pressedKey = {message.wParam, ctrlNow, altNow, shiftNow};
  if (message.message != WM_KEYUP) return false;
  // The modifiers that went down with the key count, also when released before it.
  const bool pressedWith = pressedKey.key == message.wParam;
  // If the user presses Ctrl+3 and lets go of Ctrl first, ctrlNow is false when the 3 comes up.
  // The recorded press still says Ctrl was down, so the shortcut works.
  const bool ctrl = ctrlNow || (pressedWith && pressedKey.ctrl);
  const bool alt = altNow || (pressedWith && pressedKey.alt);
  const bool shift = shiftNow || (pressedWith && pressedKey.shift);
  // Used once, so a later release of the same key without a recorded press cannot borrow old
  // modifiers.
  if (pressedWith) pressedKey = {};
  if (ctrl) HideMarkupBarPopup();
  if (message.wParam == static_cast<WPARAM>(VK_F6)) return CycleFocus(message.hwnd, shift) != nullptr;
  // Alt is ruled out because many keyboards report AltGr as Ctrl+Alt.
  if (ctrl && !alt && message.wParam == 'F') {
    if (!infoBar || !findBar || !findBar->FocusSearchBox()) return false;
    // The search box lives inside the information bar, so that bar is recorded as the active
    // container.
    activeFocusWindow = infoBar->GetHwnd();
    return true;
  }
  if (!ctrl || message.wParam < '0' || message.wParam > '9') return false;
  COXControlContainer* target = ShortcutTarget(message.wParam, *this);
  // A container that is missing or has no control to take keys is refused, and the key is left for
  // others to handle.
  if (target == nullptr || target->HasActiveControl() == 0) return false;
  SetFocus(target->GetHwnd());
  activeFocusWindow = target->GetHwnd();
  if (target == documentDrawingWnd.get()) documentDrawingWnd->ShowFocusFrame();
  return true;
}

// Moves the focus to the next container in focusOrder that can take keys and returns its window,
// or null if the focus did not move. It acts only when the focus is already inside the control.
HWND COrlixXView::CycleFocus(HWND from, bool backwards) {
  const HWND focus = GetFocus();
  if (focusOrder.empty() || focus == nullptr || !IsChild(Window(), focus)) return nullptr;
  const HWND drawing = documentDrawingWnd ? documentDrawingWnd->GetHwnd() : nullptr;
  // The window the key was sent to comes before the current focus when it is the drawing window.
  COXControlContainer* current = from != nullptr && from == drawing ? documentDrawingWnd.get() : nullptr;
  if (current == nullptr) current = focus == drawing ? documentDrawingWnd.get() : FindOwningContainer(focus);
  if (current == nullptr) {
    // The focus on a container's own window: that container.
    for (COXControlContainer* container : focusOrder)
      if (container->GetHwnd() == focus) current = container;
  }
  const size_t count = focusOrder.size();
  size_t at = 0;
  while (at < count && focusOrder[at] != current) ++at;
  // With no current container the start is chosen so that the first step lands on an end of the
  // list. With 5 containers, forwards gives (4 + 1) % 5 = 0 and backwards (0 + 5 - 1) % 5 = 4.
  if (at == count) at = backwards ? 0 : count - 1;
  for (size_t step = 1; step < count; ++step) {
    // count is added before the subtraction because size_t is unsigned and would wrap below zero.
    // From position 1 of 5, three steps back give (1 + 5 - 3) % 5 = 3.
    COXControlContainer* next = focusOrder[backwards ? (at + count - step) % count : (at + step) % count];
    if (next == current) break;
    if (next->HasActiveControl() == 0) continue;
    SetFocus(next->GetHwnd());
    activeFocusWindow = next->GetHwnd();
    return next->GetHwnd();
  }
  // Back at the current container: the focus stays where it is.
  return nullptr;
}

// Either bar may be null, since a bar whose window could not be made is dropped at creation.
void COrlixXView::RefreshScrollBars() {
  if (horizontalScrollBar) horizontalScrollBar->Refresh();
  if (verticalScrollBar) verticalScrollBar->Refresh();
}

void COrlixXView::UpdateScrollBars() {
  if (horizontalScrollBar) horizontalScrollBar->UpdateScrollInfo();
  if (verticalScrollBar) verticalScrollBar->UpdateScrollInfo();
}

}  // namespace OXU
