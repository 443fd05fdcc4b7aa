/*
 * Runs a panel with six navigation buttons above a scrollable grid of thumbnails. The grid belongs
 * to the owner's view and is fetched anew for each use, since there may be none. HandleBarMessage
 * spreads mouse, wheel, scroll, timer and menu messages over the handlers, which change the grid
 * and then have it painted. Thumbnails load on a timer that runs while the panel is shown and
 * pauses during scrolling. While two documents are compared, clicks on the first two thumbnails
 * choose a document instead of a page.
 */
#include "ui/shell/CThumbnailPanel.h"

#include <algorithm>
#include <memory>

#include "platform/win/controls/ScrollBar.h"
#include "ui/shell/COXTBButton.h"
#include "ui/shell/COXThumbnailArea.h"
#include "ui/shell/DialogHelpers.h"
#include "ui/shell/ShellModule.h"
#include "view/CThumbnailManager.h"
#include "view/ZODCompareView.h"

namespace OXU {
namespace {

enum class Action { kFirst, kPrevious, kNext, kLast, kPreviousMarkup, kNextMarkup };
struct NavigationButton {
  int32_t item;
  int32_t oxid;
  int32_t light;
  int32_t dark;
  int32_t tooltip;
  int32_t command;
  // Tells the buttons apart where the command cannot: both markup buttons carry command 117.
  Action action;
};
// A row's index is also its slot in buttons_. The first row matters beyond its click, because
// AreaTop and ThumbnailAt take the height of the button strip from slot 0.
constexpr NavigationButton kButtons[6] = {
    {2843, 301, 2860, 2859, 2398, 192, Action::kFirst},  {2844, 302, 2856, 2855, 2397, 129, Action::kPrevious},
    {2845, 303, 2852, 2851, 2396, 128, Action::kNext},   {2846, 304, 2850, 2849, 2399, 191, Action::kLast},
    {2847, 305, 2858, 2857, 2401, 117, Action::kPreviousMarkup},
    {2848, 306, 2854, 2853, 2400, 117, Action::kNextMarkup},
};
constexpr int kScrollBarWidth = 18;
// The band over the grid that presses ignore, without buttons.
constexpr int kIgnoredBandWithoutButtons = 27;
// Only the plus and minus keys ask for the state of this command, and only state 2 stops them.
constexpr int32_t kResizeCommand = 184;
constexpr int kCommandUnavailable = 2;
constexpr const char16_t* kAreaClass = u"OxuThumbnailArea";
// Compare view modes in which the panel does not count as showing compared documents, so paging
// works as usual.
constexpr int kPrimaryOnly = 5, kCompareOnly = 6, kTextCompare = 10;
constexpr int kNextMarkupPage = 2, kPreviousMarkupPage = 3;

}  // namespace

CThumbnailPanel::CThumbnailPanel(HWND parent, IContainerOwner* containerOwner, IThumbnailPanelOwner* owner)
    : COXDialogBar(parent, containerOwner, kTemplate), owner_(owner) {
  const int stored = owner_ != nullptr ? owner_->GetThumbnailSize() : 0;
  // A stored size of 0 or less, or a missing owner, gives the default size. It is settled before
  // the window is created.
  size_ = stored > 0 ? stored : kDefaultSize;
  CreateBarWindow(parent);
}

CThumbnailPanel::~CThumbnailPanel() {
  // The timer goes first, while the window and the area that its ticks use still exist.
  StopLoadingTimer();
  DestroyControls();
}

void CThumbnailPanel::DestroyControls() {
  COXDialogBar::DestroyControls();
  // These point at controls that the bar owns and has just released, so they are cleared before
  // anything can read them.
  for (COXTBButton*& button : buttons_) button = nullptr;
  area_ = nullptr;
  // The panel made this window itself and so destroys it. IsWindow covers the case where it has
  // already gone along with its parent.
  if (areaWindow_ != nullptr && IsWindow(areaWindow_)) DestroyWindow(areaWindow_);
  areaWindow_ = nullptr;
}

void CThumbnailPanel::CreateControls() {
  for (size_t i = 0; i < std::size(kButtons); ++i) {
    const NavigationButton& spec = kButtons[i];
    HWND item = GetDlgItem(GetHwnd(), spec.item);
    // The slot stays null, which is why users of buttons_ test for null.
    if (item == nullptr) continue;
    auto button = std::make_unique<COXTBButton>(this, item, spec.item, spec.oxid);
    button->showLabel = false;
    button->SetImages(spec.light, spec.dark, DLString(u"png"));
    button->SetTooltipFromResource(spec.tooltip, true, -1);
    button->commandId = spec.command;
    // Taken before the move below, after which the local pointer is null.
    buttons_[i] = button.get();
    AdoptControl(std::move(button));
  }
  WNDCLASSEXW plain{};
  plain.cbSize = sizeof(plain);
  // Without this style Windows sends the area no double-click messages.
  plain.style = CS_DBLCLKS;
  plain.lpfnWndProc = DefWindowProcW;
  plain.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  plain.lpszClassName = kAreaClass;
  RegisterClassExW(&plain);
  // Created at one pixel by one; PositionChildren gives it its real size.
  areaWindow_ = CreateWindowExW(0, kAreaClass, u"Thumbnail Area", WS_CHILD | WS_VISIBLE | WS_TABSTOP, 0, 0, 1, 1,
                                GetHwnd(), nullptr, ShellModule(), nullptr);
  if (areaWindow_ != nullptr) {
    auto area = std::make_unique<COXThumbnailArea>(this, areaWindow_);
    area_ = area.get();
    AdoptControl(std::move(area));
  }
  AddControl(kScrollBar, COXThumbnailArea::kControlId);
  ApplyColors();
  ApplyTheme();
}

// The grid starts 7 pixels below the button height: with a standardHeight of 24 the top is 31.
// Without the first button the grid begins at 0.
int CThumbnailPanel::AreaTop() const { return buttons_[0] != nullptr ? buttons_[0]->standardHeight + 7 : 0; }

RECT CThumbnailPanel::GetThumbnailAreaRect() const {
  const SIZE client = ClientSize(GetHwnd());
  const int top = AreaTop();
  // The limits keep the rectangle from turning inside out in a tiny panel. With a top of 31, a
  // client area of 300 by 400 gives 0, 31, 282, 400; a width of 10 gives a right edge of 0, not
  // -8.
  return RECT{0, top, std::max(0, static_cast<int>(client.cx) - kScrollBarWidth), std::max(top, static_cast<int>(client.cy))};
}

// Can be negative when the panel is lower than its button strip; UpdateScrollBar allows for that.
int CThumbnailPanel::ViewHeight() const { return static_cast<int>(ClientSize(GetHwnd()).cy) - AreaTop(); }

void CThumbnailPanel::PositionChildren() {
  const SIZE client = ClientSize(GetHwnd());
  const int top = AreaTop();
  const int height = std::max(0, static_cast<int>(client.cy) - top);
  if (HWND bar = GetDlgItem(GetHwnd(), kScrollBar))
    MoveWindow(bar, static_cast<int>(client.cx) - kScrollBarWidth, top, kScrollBarWidth, height, TRUE);
  if (areaWindow_ != nullptr)
    MoveWindow(areaWindow_, 0, top, std::max(0, static_cast<int>(client.cx) - kScrollBarWidth), height, TRUE);
}

// Null without an owner or a view. The grid is not owned here, so the pointer should not be kept
// beyond the call.
CThumbnailManager* CThumbnailPanel::GetActiveGrid() const {
  ZODCompareView* view = owner_ != nullptr ? owner_->GetThumbnailView() : nullptr;
  return view != nullptr ? &view->GetActiveThumbnailManager() : nullptr;
}

bool CThumbnailPanel::ShowsComparedDocuments() const {
  if (owner_ == nullptr || !owner_->IsCompareViewAttached()) return false;
  const int mode = owner_->GetCompareViewMode();
  return mode != kPrimaryOnly && mode != kCompareOnly && mode != kTextCompare;
}

void CThumbnailPanel::Repaint() {
  if (area_ != nullptr) area_->Redraw();
}

void CThumbnailPanel::SetThumbnailSize(int size) {
  // Sizes below the minimum are dropped, not raised, and there is no upper limit here: the callers
  // apply kMaxSize.
  if (size < kMinSize || owner_ == nullptr) return;
  owner_->StoreThumbnailSize(size);
  size_ = size;
  CThumbnailManager* grid = GetActiveGrid();
  // SyncWithControl comes through here on each refresh, so an unchanged size must not cause
  // another repaint. The size is stored above even when there is no grid.
  if (grid != nullptr && grid->GetThumbnailSize() != size) {
    grid->SetThumbnailSize(size);
    Repaint();
  }
}

void CThumbnailPanel::MarkAllThumbnailsDirty() {
  if (CThumbnailManager* grid = GetActiveGrid()) grid->MarkAllDirty();
  // Marking alone loads nothing; this tells the area that its timer ticks have work again.
  if (area_ != nullptr) area_->SetMoreToLoad(true);
  Repaint();
}

void CThumbnailPanel::MarkThumbnailDirty(int page, bool repaint) {
  if (CThumbnailManager* grid = GetActiveGrid()) grid->MarkDirty(page);
  if (area_ != nullptr) area_->SetMoreToLoad(true);
  // A caller that marks several pages can pass false and repaint once at the end.
  if (repaint) Repaint();
}

void CThumbnailPanel::StartLoadingTimer() {
  // Clears the old timer first, so timer_ always speaks for the one just set. Windows raises the
  // interval of 0 to its minimum.
  StopLoadingTimer();
  if (GetHwnd() != nullptr) timer_ = SetTimer(GetHwnd(), kLoadingTimer, 0, nullptr);
}

void CThumbnailPanel::StopLoadingTimer() {
  if (timer_ != 0 && GetHwnd() != nullptr) KillTimer(GetHwnd(), kLoadingTimer);
  // Also the sign that loading is off: a tick already queued when the timer was killed finds 0
  // here and does nothing.
  timer_ = 0;
}

void CThumbnailPanel::OnShowWindow(bool shown) {
  if (!shown) {
    visible_ = false;
    StopLoadingTimer();
    return;
  }
  // Set before Refresh, which returns at once for a panel that is not visible.
  visible_ = true;
  if (CThumbnailManager* grid = GetActiveGrid()) {
    const RECT area = GetThumbnailAreaRect();
    // The layout is marked stale first so that Layout works it out again for the present area.
    grid->MarkLayoutStale();
    grid->Layout(area.right - area.left, area.bottom - area.top);
    grid->ClearRepaintMarks();
  }
  if (area_ != nullptr) area_->SetMoreToLoad(true);
  Refresh();
  StartLoadingTimer();
}

void CThumbnailPanel::Refresh() {
  // Changes made while the panel is hidden cost no layout or painting; OnShowWindow refreshes when
  // it is shown again.
  if (!visible_) return;
  UpdateToolButtons();
  UpdateControlStates();
  SyncWithControl();
  LayoutControls();
  PositionChildren();
  InvalidateRect(GetHwnd(), nullptr, TRUE);
  UpdateWindow(GetHwnd());
}

void CThumbnailPanel::SyncWithControl() {
  if (owner_ == nullptr) return;
  if (CThumbnailManager* grid = GetActiveGrid()) {
    grid->SetLabelColor(DLColor::FromColorRef(textColor));
    grid->SetFullWidthCells(false);
    // While documents are compared the thumbnails stand for documents, so the current page index
    // must not select one.
    if (!ShowsComparedDocuments()) {
      const int page = owner_->GetCurrentPageIndex();
      if (page >= 0) grid->SelectThumbnail(page);
    }
  }
  const int size = owner_->GetThumbnailSize();
  // A stored size above the maximum is ignored, not cut down, and the panel keeps the size it has.
  if (size <= kMaxSize) SetThumbnailSize(size);
}

void CThumbnailPanel::OnDocumentLoaded() {
  if (CThumbnailManager* grid = GetActiveGrid()) {
    // Labels of the previous document are dropped before the refresh can paint them with the new
    // one.
    grid->ClearLabels();
    if (area_ != nullptr) area_->SetMoreToLoad(true);
  }
  Refresh();
}

void CThumbnailPanel::OnDocumentClosed() {
  if (area_ != nullptr) area_->SetMoreToLoad(false);
  Refresh();
}

void CThumbnailPanel::ApplyColors() {
  COXDialogBar::ApplyColors();
  // The grid is not a control of the bar, so the base class does not reach it and the label colour
  // is passed on here.
  if (CThumbnailManager* grid = GetActiveGrid()) grid->SetLabelColor(DLColor::FromColorRef(textColor));
}

void CThumbnailPanel::UpdateControl(int32_t controlId) {
  for (COXTBButton* button : buttons_)
    if (button != nullptr && button->GetControlId() == controlId && ShowsComparedDocuments()) button->Enable(0);
}

void CThumbnailPanel::PaintOverlay() {
  // With the thumbnail area hidden, the scroll bar must not be brought back by the update.
  if (GetCtrlState(COXThumbnailArea::kControlId) & kCtrlHiddenBit) return;
  UpdateScrollBar();
}

void CThumbnailPanel::UpdateScrollBar() {
  CThumbnailManager* grid = GetActiveGrid();
  HWND bar = GetDlgItem(GetHwnd(), kScrollBar);
  if (grid == nullptr || bar == nullptr) return;
  const int view = ViewHeight();
  SCROLLINFO info{};
  info.cbSize = sizeof(info);
  info.fMask = SIF_RANGE | SIF_PAGE | SIF_POS | SIF_DISABLENOSCROLL;
  info.nMin = 0;
  info.nMax = grid->GetContentHeight();
  // nPage is unsigned, so a negative view height would turn into a huge page; it becomes 0
  // instead.
  info.nPage = static_cast<UINT>(std::max(0, view));
  info.nPos = grid->GetScrollPosition();
  SetScrollInfo(bar, SB_CTL, &info, TRUE);
  // Content of 900 in a view of 400 shows the bar. Content of 300 hides it and returns the grid to
  // the top, as it could otherwise stay scrolled with no bar to bring it back.
  if (grid->GetContentHeight() >= view) {
    ShowWindow(bar, SW_SHOWNA);
  } else {
    ShowWindow(bar, SW_HIDE);
    grid->SetScrollPosition(0);
  }
}

void CThumbnailPanel::OnVScroll(int code) {
  CThumbnailManager* grid = GetActiveGrid();
  if (grid == nullptr) return;
  const int view = ViewHeight();
  const int content = grid->GetContentHeight();
  // Everything fits, so nothing moves and the loading timer is left alone. This also keeps maximum
  // below from being negative.
  if (content < view) return;
  const int maximum = content - view;
  const int row = grid->GetRowHeight();
  const int s = grid->GetScrollPosition();
  int position = s;
  switch (code) {
    case SB_LINEUP: position = s > row ? s - row : 0; break;
    // Line and page steps stop at the ends. With content 1000 and view 400 the maximum is 600, so
    // a row of 150 from position 500 goes to 600, not 650, and a line up from 100 goes to 0.
    case SB_LINEDOWN: position = maximum < s + row ? maximum : s + row; break;
    case SB_PAGEUP: position = s > view ? s - view : 0; break;
    case SB_PAGEDOWN: position = std::min(s + view, maximum); break;
    case SB_THUMBPOSITION:
    case SB_THUMBTRACK: {
      SCROLLINFO info{};
      info.cbSize = sizeof(info);
      info.fMask = SIF_TRACKPOS;
      GetScrollInfo(GetDlgItem(GetHwnd(), kScrollBar), SB_CTL, &info);
      // Read from the scroll bar because the message itself carries only 16 bits of the position,
      // too few for a long document.
      position = info.nTrackPos;
      break;
    }
    case SB_TOP: position = 0; break;
    case SB_BOTTOM: position = maximum; break;
    default: break;
  }
  // Codes that move nothing, such as SB_ENDSCROLL, write the old position back.
  grid->SetScrollPosition(position);
  // Loading waits while the grid scrolls.
  if (code == SB_ENDSCROLL) {
    StartLoadingTimer();
  } else {
    // Each scroll must therefore end with SB_ENDSCROLL, or loading stays stopped; the wheel
    // handler posts one itself.
    StopLoadingTimer();
  }
  InvalidateRect(GetHwnd(), nullptr, TRUE);
}

int CThumbnailPanel::ThumbnailAt(LPARAM point) const {
  const int x = GET_X_LPARAM(point);
  const int y = GET_Y_LPARAM(point);
  // The ignored band ends 2 pixels above the top that AreaTop gives, so the whole grid still takes
  // presses.
  const int band = buttons_[0] != nullptr ? buttons_[0]->standardHeight + 5 : kIgnoredBandWithoutButtons;
  CThumbnailManager* grid = GetActiveGrid();
  int index = -1;
  if (y < band || x < 0 || grid == nullptr || !grid->HitTest(index, x, y)) return -1;
  return index;
}

void CThumbnailPanel::OnLButtonDown(LPARAM point) {
  pressed_ = -1;
  const int index = ThumbnailAt(point);
  // Kept as index plus one, with -1 for no press.
  if (index >= 0) pressed_ = index + 1;
}

void CThumbnailPanel::OnLButtonUp(LPARAM point) {
  const int index = ThumbnailAt(point);
  // A click counts only if it ends on the thumbnail where it began. Pressing index 2 stores 3, so
  // releasing over index 3 compares 4 with 3 and does nothing.
  const bool sameThumbnail = index >= 0 && index + 1 == pressed_;
  pressed_ = -1;
  if (!sameThumbnail || owner_ == nullptr) return;
  if (ShowsComparedDocuments()) {
    if (index == 0) owner_->SetCompareViewMode(kPrimaryOnly);
    if (index == 1) owner_->SetCompareViewMode(kCompareOnly);
    return;
  }
  if (CThumbnailManager* grid = GetActiveGrid()) grid->SelectThumbnail(index);
  Repaint();
  // Grid indexes start at 0 and pages at 1, so index 2 shows page 3.
  owner_->ShowPage(index + 1);
}

void CThumbnailPanel::OnControlKey(int32_t controlId, UINT key) {
  if (controlId != COXThumbnailArea::kControlId || owner_ == nullptr) return;
  if (key == VK_ADD || key == VK_SUBTRACT) {
    int32_t state = 0;
    GetCommandState(kResizeCommand, state);
    if (state == kCommandUnavailable) return;
    // Steps of a tenth, cut to whole pixels and held within the limits: 105 grows to 115 or
    // shrinks to 94.
    SetThumbnailSize(key == VK_ADD ? std::min(kMaxSize, static_cast<int>(size_ * 1.1))
                                   : std::max(kMinSize, static_cast<int>(size_ * 0.9)));
    return;
  }
  if (ShowsComparedDocuments()) {
    if (key == VK_HOME) owner_->SetCompareViewMode(kPrimaryOnly);
    if (key == VK_END) owner_->SetCompareViewMode(kCompareOnly);
  }
  CThumbnailManager* grid = GetActiveGrid();
  int target = -1;
  // The grid decides which keys move the selection and where to; target is an index, hence the
  // plus one for the page below. Enter also hands the focus to the document.
  if (grid != nullptr && grid->NavigateKey(static_cast<int>(key), target)) {
    grid->SelectThumbnail(target);
    owner_->ShowPage(target + 1);
    if (key == VK_RETURN) owner_->FocusDocumentAfterPendingLayout();
  }
  Repaint();
}

void CThumbnailPanel::OnContextMenu(LPARAM point) {
  POINT at{GET_X_LPARAM(point), GET_Y_LPARAM(point)};
  // A menu asked for by keyboard arrives with -1 for both coordinates, so it opens at the top left
  // corner of the thumbnail area.
  if (at.x == -1 && at.y == -1) {
    at = POINT{0, 0};
    ClientToScreen(areaWindow_, &at);
  }
  HMENU menu = LoadPopupMenu(kSizeMenu);
  if (menu == nullptr) return;
  // The chosen item comes back as a WM_COMMAND to this window, handled in HandleBarMessage. The
  // menu is attached to no window, so it has to be destroyed by hand.
  TrackPopupMenu(menu, TPM_RIGHTBUTTON, at.x, at.y, 0, GetHwnd(), nullptr);
  DestroyMenu(menu);
}

void CThumbnailPanel::OnControlClicked(int32_t controlId) {
  // UpdateControl greys the buttons in this case; the test here also stops clicks that arrive
  // before that update.
  if (owner_ == nullptr || ShowsComparedDocuments()) return;
  for (const NavigationButton& button : kButtons) {
    if (button.item != controlId) continue;
    switch (button.action) {
      case Action::kFirst: owner_->GoToFirstPage(); break;
      case Action::kPrevious: owner_->PreviousPage(); break;
      case Action::kNext: owner_->NextPage(); break;
      case Action::kLast: owner_->GoToLastPage(); break;
      case Action::kPreviousMarkup: owner_->GotoMarkupPage(kPreviousMarkupPage); break;
      case Action::kNextMarkup: owner_->GotoMarkupPage(kNextMarkupPage); break;
    }
  }
}

bool CThumbnailPanel::HandleBarMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT&) {
  switch (message) {
    case WM_SHOWWINDOW:
      OnShowWindow(wParam != 0);
      return true;
    case WM_CONTEXTMENU:
      OnContextMenu(lParam);
      return true;
    case WM_COMMAND:
      // A menu choice has 0 in the high word; control notifications with another code are left to
      // the base.
      if (HIWORD(wParam) != 0) return false;
      // The menu changes the size by 40 percent of the present one: 100 becomes 60 or 140, within
      // the limits.
      if (LOWORD(wParam) == kReduceSize) SetThumbnailSize(std::max(kMinSize, static_cast<int>(size_ - size_ * 0.4)));
      else if (LOWORD(wParam) == kIncreaseSize) SetThumbnailSize(std::min(kMaxSize, static_cast<int>(size_ * 0.4 + size_)));
      else if (LOWORD(wParam) == kDefaultSizeCommand) SetThumbnailSize(kDefaultSize);
      else return false;
      return true;
    case WM_TIMER:
      // A stray tick after the timer was stopped, or one while the owner is busy, loads nothing; a
      // running timer tries again at its next tick.
      if (timer_ != 0 && area_ != nullptr && !IsOwnerBusy()) area_->ContinueLoading();
      return true;
    case WM_VSCROLL:
      OnVScroll(LOWORD(wParam));
      return true;
    case WM_LBUTTONDOWN:
      OnLButtonDown(lParam);
      return true;
    case WM_LBUTTONUP:
      OnLButtonUp(lParam);
      return true;
    case WM_LBUTTONDBLCLK:
      // The first click has already shown the page, so only the focus moves. No press is recorded
      // here, so the release that follows does not select again.
      if (ThumbnailAt(lParam) >= 0 && owner_ != nullptr) owner_->FocusDocumentAfterPendingLayout();
      return true;
    case WM_MOUSEWHEEL:
      if (GetActiveGrid() == nullptr) return true;
      // One message scrolls by one row, whatever the size of the wheel delta; a negative delta
      // goes down. This stops loading, and the SB_ENDSCROLL posted next starts it again.
      SendMessageW(GetHwnd(), WM_VSCROLL, GET_WHEEL_DELTA_WPARAM(wParam) < 0 ? SB_LINEDOWN : SB_LINEUP, 0);
      PostMessageW(GetHwnd(), WM_VSCROLL, SB_ENDSCROLL, 0);
      return true;
    default:
      return false;
  }
}

}  // namespace OXU
