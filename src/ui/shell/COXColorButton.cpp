#include "ui/shell/COXColorButton.h"

#include <string>

#include "platform/win/Accessibility.h"
#include "ui/shell/CColorSelectionDlg.h"
#include "ui/shell/COXControlContainer.h"
#include "ui/shell/ShellModule.h"
#include "ui/shell/StandardColors.h"

namespace OXU {
namespace {

constexpr int32_t kComboBoxRole = 46;
constexpr int kSquare = 10;

DLString Decimal(int value) {
  const std::string digits = std::to_string(value);
  return DLString(std::u16string(digits.begin(), digits.end()).c_str());
}

}  // namespace

COXColorButton::COXColorButton(COXControlContainer* container, HWND window, int32_t controlId, int32_t oxid)
    : COXTBButton(container, window, controlId, oxid) {
  paintedByContainer_ = 1;
  showLabel = false;
  SetImages(kPicture, kPicture, u"png");
  SetDropDownMode(kArrow);
  UpdateLayout();
  SetColor(0x0000FF);
  SetAccRole(kComboBoxRole);
}

COXColorButton::~COXColorButton() {
  if (brush_ != nullptr) DeleteObject(brush_);
}

void COXColorButton::SetColor(COLORREF color) {
  if (brush_ != nullptr) DeleteObject(brush_);
  brush_ = nullptr;
  color_ = color;
  if (color == kNoColor) return;
  brush_ = CreateSolidBrush(color);
  SetAccValue(AccessibleValue());
  if (GetWindow() != nullptr) NotifyWinEvent(EVENT_OBJECT_VALUECHANGE, GetWindow(), OBJID_WINDOW, CHILDID_SELF);
}

DLString COXColorButton::AccessibleValue() const {
  int32_t labelId = kColorLabelString;
  if (GetContainer() != nullptr) GetContainer()->GetControlProperty(kColorLabelKey, labelId);
  DLString value = ShellString(static_cast<unsigned>(labelId));
  if (const char16_t* name = StandardColorName(color_)) {
    value += u". ";
    value += name;
    return value;
  }
  value += u". RGB Value: R = ";
  value += Decimal(GetRValue(color_));
  value += u". G = ";
  value += Decimal(GetGValue(color_));
  value += u". B = ";
  value += Decimal(GetBValue(color_));
  return value;
}

LRESULT COXColorButton::ProcessMessage(UINT message, WPARAM wParam, LPARAM lParam, bool& handled) {
  switch (message) {
    case WM_GETDLGCODE: {
      const auto* asked = reinterpret_cast<const MSG*>(lParam);
      const bool down = asked != nullptr && asked->message == WM_KEYDOWN && asked->wParam == VK_DOWN;
      return down ? DLGC_BUTTON | DLGC_WANTARROWS : DLGC_BUTTON;
    }
    case WM_KEYDOWN:
      OnKeyDown(static_cast<UINT>(wParam));
      return 0;
    default:
      return COXTBButton::ProcessMessage(message, wParam, lParam, handled);
  }
}

void COXColorButton::OnKeyDown(UINT key) {
  if (key != VK_DOWN || !IsEnabled()) return;
  ChooseFromPopup();
  if (GetContainer() != nullptr) GetContainer()->OnControlClicked(GetControlId());
  Redraw();
}

// The click is reported after the popup closes, however it closed.
void COXColorButton::OnLButtonUp() {
  if (IsEnabled()) ChooseFromPopup();
  pressed_ = 1;
  COXTBButton::OnLButtonUp();
  if (GetWindow() != nullptr) InvalidateRect(GetWindow(), nullptr, TRUE);
}

void COXColorButton::ChooseFromPopup() {
  RECT place{};
  GetWindowRect(GetWindow(), &place);
  HWND active = GetActiveWindow();
  CColorSelectionDlg popup(active, place.left, place.bottom + 1);
  popup.colour = color_;
  popup.RunModal(active);
  SetColor(popup.colour);
}

void COXColorButton::DrawOverlay(HDC dc) {
  const COXGdiPlusBitmap& picture = UsesDarkVariant() ? PictureForDarkRegion() : PictureForLightRegion();
  if (brush_ == nullptr || picture.IsEmpty() || dc == nullptr) return;
  const RECT& image = ImagePart();
  const int x = static_cast<int>((image.right - image.left) * 0.5 - kSquare / 2.0);
  const int y = static_cast<int>((image.bottom - image.top) * 0.5 - kSquare / 2.0);
  HGDIOBJ oldPen = SelectObject(dc, GetStockObject(BLACK_PEN));
  HGDIOBJ oldBrush = SelectObject(dc, brush_);
  Rectangle(dc, x, y, x + kSquare, y + kSquare);
  SelectObject(dc, oldBrush);
  SelectObject(dc, oldPen);
}

}  // namespace OXU
