#include "ui/shell/COXColorPalette.h"

#include "ui/shell/COXControlContainer.h"
#include "ui/shell/GdiPlusHandles.h"
#include "ui/shell/StandardColors.h"

namespace OXU {
namespace {

// The picture's swatches sit on these pitches, each inside a 1-pixel grid line.
constexpr int kCellWidth = 17;
constexpr int kCellHeight = 15;
constexpr COLORREF kNoSelection = 0x0000FF;

}  // namespace

COXColorPalette::COXColorPalette(COXControlContainer* container, HWND item) : COXControl(container, item, kControlId, 0) {
  paintedByContainer_ = 1;
  LoadPicture(picture_, kPicture);
  UpdateLayout();
  SetAccName(kStandardColors[0].name);
}

void COXColorPalette::UpdateLayout() {
  if (picture_.IsEmpty()) {
    Resize(0, 0);
    return;
  }
  Resize(static_cast<int>(picture_.Width()), static_cast<int>(picture_.Height()));
}

COLORREF COXColorPalette::GetSelectedColor() const {
  const int index = SelectedIndex();
  return index < 0 || index > 15 ? kNoSelection : kStandardColors[static_cast<size_t>(index)].color;
}

LRESULT COXColorPalette::ProcessMessage(UINT message, WPARAM wParam, LPARAM lParam, bool& handled) {
  switch (message) {
    case WM_GETDLGCODE: {
      const auto* asked = reinterpret_cast<const MSG*>(lParam);
      const bool arrow = asked != nullptr && asked->message == WM_KEYDOWN &&
                         (asked->wParam == VK_LEFT || asked->wParam == VK_UP || asked->wParam == VK_RIGHT || asked->wParam == VK_DOWN);
      return arrow ? DLGC_BUTTON | DLGC_WANTARROWS : DLGC_BUTTON;
    }
    case WM_KEYDOWN:
      OnKeyDown(static_cast<UINT>(wParam));
      return 0;
    case WM_MOUSEMOVE:
      OnMouseMoveAt(LOWORD(static_cast<DWORD_PTR>(lParam)), HIWORD(static_cast<DWORD_PTR>(lParam)));
      return 0;
    default:
      return COXControl::ProcessMessage(message, wParam, lParam, handled);
  }
}

void COXColorPalette::OnLButtonUp() {
  COXControl::OnLButtonUp();
  Redraw();
}

// Moving is selecting: the colour under the mouse is the one a click takes.
void COXColorPalette::OnMouseMoveAt(int x, int y) {
  constexpr int kWidth = 70, kHeight = 62;
  if (x < 0 || x >= kWidth || y < 0 || y >= kHeight) return;
  column_ = static_cast<int>(static_cast<double>(x) / kWidth * kColumns);
  row_ = static_cast<int>(static_cast<double>(y) / kHeight * kRows);
  Redraw();
}

void COXColorPalette::OnKeyDown(UINT key) {
  const int before = SelectedIndex();
  switch (key) {
    case VK_LEFT: column_ = column_ <= 0 ? kColumns - 1 : column_ - 1; break;
    case VK_UP: row_ = row_ <= 0 ? kRows - 1 : row_ - 1; break;
    case VK_RIGHT: column_ = column_ >= kColumns - 1 ? 0 : column_ + 1; break;
    case VK_DOWN: row_ = row_ >= kRows - 1 ? 0 : row_ + 1; break;
    default:
      if (GetContainer() != nullptr) GetContainer()->OnControlKey(GetControlId(), key);
      break;
  }
  const int after = SelectedIndex();
  if (after != before && after >= 0 && after <= 15) {
    SetAccName(kStandardColors[static_cast<size_t>(after)].name);
    NotifyWinEvent(EVENT_OBJECT_NAMECHANGE, GetWindow(), OBJID_WINDOW, CHILDID_SELF);
  }
  Redraw();
}

void COXColorPalette::PaintIntoOwner(HDC dc) {
  if (GetWindow() == nullptr || !IsWindowVisible(GetWindow()) || GetContainer() == nullptr) return;
  PaintInto(GetContainer()->GetHwnd(), dc);
}

void COXColorPalette::Draw(HDC dc) {
  if (dc == nullptr || !IsShown()) return;
  GraphicsHandle graphics = WidgetGraphics(dc);
  if (!graphics) return;
  const SIZE size = ClientSize();
  if (ShowsFocusFrame())
    if (PenHandle focus = MakePen(ArgbOf(textColor_, 130), 1)) GdipDrawRectangleI(graphics.get(), focus.get(), 0, 0, size.cx - 1, size.cy - 1);
  if (picture_.IsEmpty()) return;
  const int x = static_cast<int>(size.cx * 0.5 - picture_.Width() * 0.5);
  const int y = static_cast<int>(size.cy * 0.5 - picture_.Height() * 0.5);
  AttributesHandle attributes = PictureAttributes(!enabled_);
  DrawPicture(graphics.get(), picture_.Get(), x, y, attributes.get());
  if (SelectedIndex() < 0) return;
  if (PenHandle frame = MakePen(ArgbOf(textColor_, 222), 1))
    GdipDrawRectangleI(graphics.get(), frame.get(), x + column_ * kCellWidth + 1, y + row_ * kCellHeight + 1, 16, 14);
}

}  // namespace OXU
