/*
 * Runs a modal colour popup at a given position and leaves the choice in colour. While it is shown
 * the palette holds the mouse capture, so clicks anywhere arrive as palette clicks and
 * OnControlClicked sorts them by cursor position: outside the popup, on the palette, or on the
 * button for more colours. That button opens the system colour dialog, for which the capture is
 * given up and taken again if the user cancels. Every way out goes through End.
 */
#include "ui/shell/CColorSelectionDlg.h"

#include <array>
#include <mutex>

#include "platform/res/ResourceWindows.h"
#include "platform/win/commdlg/CommDlg.h"
#include "platform/win/dialogs/Dialogs.h"
#include "ui/shell/COXColorPalette.h"
#include "ui/shell/DialogHelpers.h"
#include "ui/shell/ShellModule.h"

namespace OXU {
namespace {

// The system dialog's own colours, kept from one use to the next for the life of the process.
struct CustomColours {
  std::mutex lock;
  // ChooseColorW requires an array of exactly 16 entries; they start out white.
  std::array<COLORREF, 16> colours;
  CustomColours() { colours.fill(0xFFFFFF); }
};

CustomColours& SharedCustomColours() {
  static CustomColours shared;
  return shared;
}

// The right and bottom edges count as inside, unlike with PtInRect: a rectangle from 0 to 100
// contains 100.
bool Contains(const RECT& rect, POINT point) {
  return point.x >= rect.left && point.x <= rect.right && point.y >= rect.top && point.y <= rect.bottom;
}

}  // namespace

CColorSelectionDlg::CColorSelectionDlg(HWND owner, int x, int y) : COX2DControlContainer(owner, nullptr), x_(x), y_(y) {}

CColorSelectionDlg::~CColorSelectionDlg() { DestroyControls(); }

intptr_t CColorSelectionDlg::RunModal(HWND parent) {
  return DialogBoxParamW(ShellModule(), MAKEINTRESOURCEW(kTemplate), parent, &Procedure, reinterpret_cast<LPARAM>(this));
}

INT_PTR CColorSelectionDlg::Procedure(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  auto* self = static_cast<CColorSelectionDlg*>(BindDialogObject(dialog, message, lParam));
  if (self == nullptr) return FALSE;
  // Set before the message is handled, because OnInitDialog already works on window_.
  if (message == WM_INITDIALOG) self->window_ = dialog;
  LRESULT result = 0;
  return self->HandleMessage(message, wParam, lParam, result) ? HandledDialogMessage(dialog, message, result) : FALSE;
}

bool CColorSelectionDlg::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
  bool handled = true;
  switch (message) {
    case WM_INITDIALOG:
      OnInitDialog();
      result = FALSE;  // the palette has the focus
      return true;
    case WM_SHOWWINDOW:
      // The capture is taken on showing; returning false leaves the message to its default
      // handling as well.
      if (wParam) HoldMouse();
      else ReleaseCapture();
      return false;
    case WM_PAINT:
      result = OnPaint(message, wParam, lParam, handled);
      return true;
    case WM_ERASEBKGND:
      result = OnEraseBkgnd(message, wParam, lParam, handled);
      return true;
    case WM_CTLCOLORSTATIC:
      result = OnCtlColor(message, wParam, lParam, handled);
      return true;
    case WM_DESTROY:
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
      result = 0;
      return true;
    case WM_LBUTTONDOWN:
      // The macros keep the sign, so a point left of the window arrives as, say, -5 and not 65531.
      OnLButtonDownAt(POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
      return true;
    case WM_COMMAND:
      // A button click has 0 in the high word; other notifications are not commands here.
      if (HIWORD(wParam) != 0) return false;
      switch (LOWORD(wParam)) {
        case IDCLOSE: End(IDCLOSE); return true;
        case IDCANCEL: End(IDCANCEL); return true;
        case kMoreColors: OnMoreColors(); return true;
        default: return false;
      }
    default:
      return false;
  }
}

void CColorSelectionDlg::OnInitDialog() {
  auto palette = std::make_unique<COXColorPalette>(this, GetDlgItem(window_, 579));
  palette_ = palette.get();
  AdoptControl(std::move(palette));
  SetFocus(palette_->GetWindow());
  ApplyColors();
  RECT client{};
  GetClientRect(window_, &client);
  MoveWindow(window_, x_, y_, client.right - client.left, client.bottom - client.top, TRUE);
  InvalidateRect(window_, nullptr, TRUE);
}

// Every click reaches the palette while the mouse is held: where the cursor is decides.
void CColorSelectionDlg::OnControlClicked(int32_t) {
  POINT cursor{};
  GetCursorPos(&cursor);
  RECT popup{}, palette{}, more{};
  GetWindowRect(window_, &popup);
  if (!Contains(popup, cursor)) {
    // A click outside closes the popup with IDOK too, but colour keeps the value it had.
    End(IDOK);
    return;
  }
  if (palette_ != nullptr && palette_->GetWindow() != nullptr) {
    GetWindowRect(palette_->GetWindow(), &palette);
    if (Contains(palette, cursor)) {
      colour = palette_->GetSelectedColor();
      End(IDOK);
      return;
    }
  }
  // The button gets no click of its own while the palette holds the capture, so its screen
  // rectangle is tested here.
  if (HWND button = GetDlgItem(window_, kMoreColors)) {
    GetWindowRect(button, &more);
    if (Contains(more, cursor)) OnMoreColors();
  }
}

void CColorSelectionDlg::OnControlKey(int32_t, UINT key) {
  // Space accepts the palette's current colour, as a click on it does.
  if (key != VK_SPACE || palette_ == nullptr) return;
  colour = palette_->GetSelectedColor();
  End(IDOK);
}

void CColorSelectionDlg::OnLButtonDownAt(POINT client) {
  RECT area{};
  GetClientRect(window_, &area);
  if (!Contains(area, client)) End(IDOK);
}

void CColorSelectionDlg::OnMoreColors() {
  // The system dialog needs the mouse while it runs.
  ReleaseCapture();
  // The system dialog works on a copy, so cancelling leaves colour untouched.
  COLORREF chosen = colour;
  if (ChooseMoreColors(chosen)) {
    colour = chosen;
    End(IDOK);
    return;
  }
  HoldMouse();
}

bool CColorSelectionDlg::ChooseMoreColors(COLORREF& chosen) const {
  CustomColours& custom = SharedCustomColours();
  // Held until the system dialog closes, because it writes to the shared array; another thread's
  // dialog waits for that.
  std::lock_guard<std::mutex> guard(custom.lock);
  CHOOSECOLORW request{};
  request.lStructSize = sizeof(request);
  request.hwndOwner = window_;
  request.rgbResult = chosen;
  request.lpCustColors = custom.colours.data();
  // CC_RGBINIT starts the dialog on the current colour, and CC_FULLOPEN shows the custom colour
  // controls at once.
  request.Flags = CC_RGBINIT | CC_FULLOPEN;
  if (!ChooseColorW(&request)) return false;
  chosen = request.rgbResult;
  return true;
}

void CColorSelectionDlg::HoldMouse() const {
  if (palette_ != nullptr && palette_->GetWindow() != nullptr) SetCapture(palette_->GetWindow());
}

void CColorSelectionDlg::End(intptr_t result) {
  // The capture is released before the dialog ends, so the palette does not keep the mouse while
  // the popup closes.
  ReleaseCapture();
  EndDialog(window_, result);
}

}  // namespace OXU
