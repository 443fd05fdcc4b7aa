/*
 * Turns clicks, arrow keys and drags on a narrow bar into requests to the panel owner, which holds
 * the panels' width and shown state; neither is stored here. HandleBarMessage sorts the messages,
 * and a drag lasts as long as the bar holds the mouse capture. The button's icon is read back from
 * the owner's state in UpdateControl.
 */
#include "ui/shell/CPanelToggleCtrl.h"

#include <memory>

#include "ui/shell/COXSimpleButton.h"
#include "ui/shell/DialogHelpers.h"

namespace OXU {
namespace {

constexpr int32_t kOpenIcon = 2831;
constexpr int32_t kClosedIcon = 2832;
constexpr int32_t kTooltip = 3606;
constexpr int32_t kToggleCommand = 252;

}  // namespace

CPanelToggleCtrl::CPanelToggleCtrl(HWND parent, IContainerOwner* containerOwner, IPanelOwner* owner)
    : COXDialogBar(parent, containerOwner, kTemplate), owner_(owner) {
  CreateBarWindow(parent);
}

CPanelToggleCtrl::~CPanelToggleCtrl() { DestroyControls(); }

void CPanelToggleCtrl::DestroyControls() {
  COXDialogBar::DestroyControls();
  button_ = nullptr;
}

void CPanelToggleCtrl::CreateControls() {
  HWND item = GetDlgItem(GetHwnd(), kToggleButton);
  if (item != nullptr) {
    // The open icon is just a starting value; UpdateControl picks the one that matches the owner's
    // state.
    auto button = std::make_unique<COXSimpleButton>(this, item, kToggleButton, 0, 0, kOpenIcon);
    button->SetTooltipFromResource(kTooltip, true, -1);
    button->commandId = kToggleCommand;
    button_ = button.get();
    AdoptControl(std::move(button));
  }
  ApplyColors();
  ApplyTheme();
}

void CPanelToggleCtrl::CentreButton() {
  if (button_ == nullptr || button_->GetWindow() == nullptr) return;
  const SIZE bar = ClientSize(GetHwnd());
  const SIZE own = ClientSize(button_->GetWindow());
  // A bar 600 high and a button 41 high give 279.5, cut to 279. A button taller than the bar gets
  // a negative y and sticks out at both ends.
  const int y = static_cast<int>(bar.cy * 0.5 - own.cy * 0.5);
  MoveWindow(button_->GetWindow(), 0, y, own.cx, own.cy, TRUE);
}

void CPanelToggleCtrl::OnControlClicked(int32_t controlId) {
  if (controlId == kToggleButton && owner_ != nullptr) owner_->ShowPanelContainer(!owner_->ArePanelsShown());
}

void CPanelToggleCtrl::UpdateControl(int32_t controlId) {
  if (controlId != kToggleButton || button_ == nullptr || owner_ == nullptr) return;
  button_->SetIcon(owner_->ArePanelsShown() ? kOpenIcon : kClosedIcon);
}

void CPanelToggleCtrl::Refresh() {
  UpdateControlStates();
  LayoutControls();
  // Comes after LayoutControls so that the centred position is the last one set.
  CentreButton();
  InvalidateRect(GetHwnd(), nullptr, TRUE);
  UpdateWindow(GetHwnd());
}

// The panels lie to the right of the bar, so Left widens them: from 212 it asks for 215, and Right
// for 209. Other keys ask for the present width, and no limit is applied here.
void CPanelToggleCtrl::OnKeyDown(WPARAM key) {
  const int width = owner_->GetTabbedPanelWidth();
  if (key == VK_RIGHT) {
    owner_->SetTabbedPanelWidth(width - kKeyStep);
  } else if (key == VK_LEFT) {
    owner_->SetTabbedPanelWidth(width + kKeyStep);
  } else {
    owner_->SetTabbedPanelWidth(width);
  }
}

void CPanelToggleCtrl::OnMouseMove() {
  // Without the capture no drag is under way and the cursor is merely passing over.
  if (GetCapture() != GetHwnd()) return;
  // Only once the cursor has left the bar sideways does it drive the width: a press that
  // wanders inside the bar changes nothing. The rectangle's right edge is the first column past
  // the bar.
  POINT cursor{};
  RECT bar{};
  if (!GetCursorPos(&cursor) || !GetWindowRect(GetHwnd(), &bar)) return;
  // For a bar from 790 to 800, x 795 changes nothing while 789 and 800 set the width.
  if (cursor.x < bar.left || cursor.x >= bar.right) owner_->SetTabbedPanelWidthFromCursor();
}

bool CPanelToggleCtrl::HandleBarMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
  // The handlers called below use owner_ without a test of their own and depend on this return.
  if (owner_ == nullptr) return false;
  switch (message) {
    case WM_SETCURSOR:
      // The sizing cursor appears only over the client area and while the panels are open, as only
      // then can a drag start.
      if (LOWORD(lParam) != HTCLIENT || !owner_->ArePanelsShown()) return false;
      SetCursor(LoadCursorW(nullptr, IDC_SIZEWE));
      result = TRUE;
      return true;
    case WM_COMMAND:
      OnControlClicked(LOWORD(wParam));
      return true;
    case WM_KEYDOWN:
      OnKeyDown(wParam);
      return true;
    case WM_LBUTTONDOWN:
      if (owner_->ArePanelsShown()) {
        // The capture keeps mouse moves coming once the cursor is outside the bar, which is where
        // OnMouseMove acts on them.
        SetCapture(GetHwnd());
        owner_->PauseThumbnailLoading();
      }
      return true;
    case WM_MOUSEMOVE:
      OnMouseMove();
      return true;
    case WM_LBUTTONUP:
      // ReleaseCapture would also take the mouse from another window of this thread, so the holder
      // is checked first.
      if (GetCapture() == GetHwnd()) ReleaseCapture();
      if (owner_->ArePanelsShown()) owner_->ResumeThumbnailLoading();
      return true;
    case WM_NCCALCSIZE:
      result = wParam != 0 ? 0x300 : 0;
      return true;
    default:
      return false;
  }
}

}  // namespace OXU
