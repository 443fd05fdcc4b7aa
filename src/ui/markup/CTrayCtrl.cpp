/*
 * Keeps a row of reusable buttons that stand in for the tray members of another bar. LoadItems
 * gives the first of them the ids, commands and pictures of a tray, hides the rest and lays the
 * row out again. Clicks and Escape are passed to bar_, which sets the tool and closes the window.
 * The first used_ slots of buttons_ are in use, and a slot is null when its window could not be
 * made.
 */
#include "ui/markup/CTrayCtrl.h"

#include <memory>

#include "ui/shell/COXTBButton.h"

namespace OXU {
namespace {

// What a button stands for until an item is loaded on it: the command of the markup tools.
constexpr int32_t kMarkupCommand = 106;
constexpr int kUnsetSize = 11;

}  // namespace

CTrayCtrl::CTrayCtrl(HWND parent, IContainerOwner* containerOwner, COXControlContainer* bar)
    : COXDialogBar(parent, containerOwner, kTemplate), bar_(bar) {
  CreateBarWindow(parent);
}

CTrayCtrl::~CTrayCtrl() { DestroyControls(); }

void CTrayCtrl::CreateControls() {
  for (int i = 0; i < kButtonCount; ++i) {
    HWND window = CreateWindowExW(0, u"BUTTON", u"", WS_CHILD | WS_VISIBLE | WS_TABSTOP, 0, 0, kUnsetSize, kUnsetSize,
                                  GetHwnd(), nullptr, nullptr, nullptr);
    if (window == nullptr) continue;
    auto button = std::make_unique<COXTBButton>(this, window, i, -1);
    button->showLabel = false;
    button->SetLabel(DLString());
    button->commandId = kMarkupCommand;
    // The pointer is taken before the move below, which empties the unique_ptr; buttons_ only
    // refers to the button.
    buttons_[static_cast<size_t>(i)] = button.get();
    AdoptControl(std::move(button));
  }
  ApplyColors();
  ApplyTheme();
}

void CTrayCtrl::OnBarDestroyed() {
  COXDialogBar::OnBarDestroyed();
  buttons_.fill(nullptr);
  used_ = 0;
}

void CTrayCtrl::LoadItems(const std::vector<CTrayItem>& items) {
  used_ = 0;
  // The largest tray, the changemarks, has seven members and just fits. A longer list leaves the
  // count at 0 and the buttons as they were.
  if (items.size() > buttons_.size()) return;
  used_ = static_cast<int>(items.size());
  for (size_t i = 0; i < buttons_.size(); ++i) {
    COXTBButton* button = buttons_[i];
    if (button == nullptr) continue;
    if (i >= items.size()) {
      button->SetVisible(0);
      continue;
    }
    const CTrayItem& item = items[i];
    button->SetVisible(1);
    // The button takes the dialog id of the bar's button, so FocusItem can find it by that id and
    // the bar can look up a forwarded click.
    SetWindowLongPtrW(button->GetWindow(), GWLP_ID, item.dialogId);
    button->SetOxid(item.oxid);
    button->commandId = item.command;
    button->SetTooltipFromResource(item.tooltip, false, -1);
    // Both variants get the same picture, because the bar has already chosen between the two.
    button->SetImages(item.image, item.image, u"png");
  }
  Refresh();
}

std::vector<COXTBButton*> CTrayCtrl::UsedButtons() const {
  std::vector<COXTBButton*> used;
  for (int i = 0; i < used_; ++i)
    if (buttons_[static_cast<size_t>(i)] != nullptr) used.push_back(buttons_[static_cast<size_t>(i)]);
  return used;
}

void CTrayCtrl::FocusItem(int32_t dialogId) {
  if (COXControl* button = FindControlByDlgId(dialogId); button != nullptr && button->GetWindow() != nullptr)
    SetFocus(button->GetWindow());
}

void CTrayCtrl::Refresh() {
  UpdateControlStates();
  LayoutControls();
  CenterControlsHorizontally(0);
  if (GetHwnd() == nullptr) return;
  InvalidateRect(GetHwnd(), nullptr, TRUE);
  UpdateWindow(GetHwnd());
}

// The customisation pass shows what it allows; the buttons without an item stay hidden.
void CTrayCtrl::UpdateControl(int32_t controlId) {
  // With four items loaded, slots 4 to 6 are checked. LoadItems must therefore set used_ before it
  // calls Refresh.
  for (int i = used_; i < kButtonCount; ++i) {
    COXTBButton* button = buttons_[static_cast<size_t>(i)];
    if (button != nullptr && button->GetControlId() == controlId) button->SetVisible(0);
  }
}

void CTrayCtrl::OnControlClicked(int32_t controlId) {
  if (bar_ != nullptr) bar_->OnControlClicked(controlId);
}

void CTrayCtrl::OnControlKey(int32_t controlId, UINT key) {
  if (key == VK_ESCAPE && bar_ != nullptr) bar_->OnControlKey(controlId, key);
}

// Only the client area gets the arrow; elsewhere handled is false and the cursor is not set here.
LRESULT CTrayCtrl::OnSetCursor(UINT, WPARAM, LPARAM lParam, bool& handled) {
  handled = LOWORD(lParam) == HTCLIENT;
  if (!handled) return 0;
  SetCursor(LoadCursorW(nullptr, IDC_ARROW));
  return 1;
}

void CTrayCtrl::LayoutBar() { CenterControlsHorizontally(0); }

// The pop-out is shown and hidden by the bar alone.
bool CTrayCtrl::HandleBarMessage(UINT message, WPARAM, LPARAM, LRESULT& result) {
  if (message != WM_SHOWWINDOW) return false;
  result = 0;
  return true;
}

}  // namespace OXU
