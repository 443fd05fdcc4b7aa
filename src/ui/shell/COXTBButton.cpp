/*
 * Draws and drives a push button built from a picture, a label and a drop-down arrow set side by
 * side. UpdateLayout computes the three parts and resizes the window, so the setters for picture,
 * label and drop-down mode end by calling it; Draw and the mouse hit test read the stored
 * rectangles. Draw picks a skin from the hot, checked and pressed flags, then puts the focus
 * frame, picture, label and arrow over it. Key presses end in a click, a drop-down request or a
 * forwarded key on the container, and nothing is sent when there is no container.
 */
#include "ui/shell/COXTBButton.h"

#include <algorithm>
#include <cmath>

#include "platform/res/Resources.h"
#include "platform/win/Accessibility.h"
#include "platform/win/controls/Controls.h"
#include "platform/win/dialogs/Dialogs.h"
#include "ui/shell/COXControlContainer.h"
#include "ui/shell/DialogHelpers.h"
#include "ui/shell/GdiPlusHandles.h"
#include "ui/shell/ShellModule.h"

namespace OXU {
namespace {

// Skin keys: dark and light pictures of each role, and the spoken texts.
constexpr int32_t kSplitHotDark = 0, kSplitHotLight = 1;
constexpr int32_t kHotDark = 2, kHotLight = 3;
constexpr int32_t kPressedDark = 4, kPressedLight = 5;
// The split pressed keys pair across these two lines: 6 goes with 8 for the whole button and 7
// with 9 for its arrow, so the light key is not simply the dark key plus one.
constexpr int32_t kSplitPressedDark = 6, kSplitArrowPressedDark = 7;
constexpr int32_t kSplitPressedLight = 8, kSplitArrowPressedLight = 9;
constexpr int32_t kPressedText = 10, kSplitText = 11;
constexpr int kSplitEdge = 14, kEdge = 5, kCheckedSplitEdge = 11;

}  // namespace

COXTBButton::COXTBButton(COXControlContainer* container, HWND window, int32_t controlId, int32_t oxid)
    : COXControl(container, window, controlId, oxid) {
  if (window == nullptr) return;
  paintedByContainer_ = 1;
  UpdateLayout();
  SetLabel(WindowText(GetWindow()));
}

void COXTBButton::SetImages(int32_t lightId, int32_t darkId, const DLString& kind) {
  lightId_ = lightId;
  darkId_ = darkId;
  LoadPicture(lightImage_, lightId, kind);
  LoadPicture(darkImage_, darkId, kind);
  // Both pictures must be loaded first, because the layout takes its width from whichever one the
  // current theme selects.
  UpdateLayout();
}

void COXTBButton::SetLabel(const DLString& text) {
  label_ = text;
  if (GetWindow() != nullptr) SetWindowTextW(GetWindow(), text.GetData());
  UpdateLayout();
}

// The split text is added once here; later names get it from SetAccName.
void COXTBButton::SetDropDownMode(int32_t mode) {
  dropDownMode_ = mode;
  if (mode == kSplit) {
    DLString name = GetAccName();
    name += SkinString(kSplitText);
    // dropDownMode_ is already kSplit here, so this class's own SetAccName would append the split
    // text a second time.
    COXControl::SetAccName(name);
  }
  UpdateLayout();
}

void COXTBButton::SetChecked(int flag) {
  checked_ = flag;
  HWND window = GetWindow();
  if (window == nullptr) return;
  // When either of the two low style bits is set, the window's own check state carries the flag
  // and the accessible state and name stay untouched.
  if ((GetWindowLongPtrW(window, GWL_STYLE) & 3) != 0) {
    SendMessageW(window, BM_SETCHECK, flag ? 1 : 0, 0);
    return;
  }
  SetAccState(STATE_SYSTEM_FOCUSABLE | (flag ? STATE_SYSTEM_PRESSED : 0));
  // The name is rebuilt from the tooltip text, not from the current name, so repeated calls do not
  // pile up pressed texts. In split mode SetAccName then appends the split text at the end.
  DLString name = tooltipText_;
  if (flag) name += SkinString(kPressedText);
  SetAccName(name);
}

HRESULT COXTBButton::SetAccName(const DLString& text) {
  if (dropDownMode_ != kSplit) return COXControl::SetAccName(text);
  DLString name = text;
  name += SkinString(kSplitText);
  return COXControl::SetAccName(name);
}

DLString COXTBButton::SkinString(int32_t key) const {
  int32_t id = -1;
  if (GetContainer() == nullptr || !GetContainer()->GetControlProperty(key, id) || id < 0) return DLString();
  return DLString(res::LoadString(ShellModule(), static_cast<UINT>(id)).c_str());
}

bool COXTBButton::LoadSkin(int32_t darkKey, int32_t lightKey, COXGdiPlusBitmap& picture) const {
  int32_t id = -1;
  return GetContainer() != nullptr && GetContainer()->GetControlProperty(themeVariant_ ? darkKey : lightKey, id) &&
         id >= 0 && LoadPicture(picture, id);
}

// Lays the parts out from left to right and fits the window to their sum. The picture part is 2
// pixels wider than the picture beside a label and 4 wider without one. A 16-pixel picture, a
// 30-pixel label and an arrow give parts 0 to 18, 18 to 48 and 48 to 60. With no drop-down the
// arrow part is empty, its left equal to its right.
void COXTBButton::UpdateLayout() {
  if (GetWindow() == nullptr) return;
  const int W = showLabel ? static_cast<int>(MeasureText(WindowText(GetWindow())).cx) : 0;
  const int labelWidth = std::max(W, 0);
  const COXGdiPlusBitmap& picture = Picture();
  const int I = picture.IsEmpty() ? 0 : static_cast<int>(picture.Width()) + (W < 1 ? 4 : 2);
  const int H = standardHeight;
  const int arrow = dropDownMode_ != kNoDropDown ? kArrowWidth : 0;
  imagePart_ = {0, 0, I, H};
  labelPart_ = {I, 0, I + labelWidth, H};
  arrowPart_ = {I + labelWidth, 0, I + labelWidth + arrow, H};
  Resize(labelWidth + I + arrow, H);
}

void COXTBButton::DrawSkin(HDC dc, const COXGdiPlusBitmap& skin, int edge, int widthLess) {
  GraphicsHandle graphics = WidgetGraphics(dc);
  const SIZE size = ClientSize();
  if (graphics)
    DrawThreePart(0, 0, static_cast<REAL>(size.cx - widthLess), static_cast<REAL>(size.cy), skin, graphics.get(), edge);
}

void COXTBButton::DrawHotBackground(HDC dc) {
  COXGdiPlusBitmap skin;
  const bool split = dropDownMode_ == kSplit;
  if (LoadSkin(split ? kSplitHotDark : kHotDark, split ? kSplitHotLight : kHotLight, skin))
    DrawSkin(dc, skin, split ? kSplitEdge : kEdge);
}

void COXTBButton::DrawPressedBackground(HDC dc) {
  COXGdiPlusBitmap skin;
  if (dropDownMode_ != kSplit) {
    if (LoadSkin(kPressedDark, kPressedLight, skin)) DrawSkin(dc, skin, kEdge);
    return;
  }
  if (!checked_ || hot_) {
    if (!LoadSkin(kSplitPressedDark, kSplitPressedLight, skin)) return;
    // The arrow skin replaces the button skin in the same object, so one picture is drawn. If it
    // does not load, no background appears.
    if (arrowPressed_ && !LoadSkin(kSplitArrowPressedDark, kSplitArrowPressedLight, skin)) return;
    DrawSkin(dc, skin, kSplitEdge);
    return;
  }
  // Checked but not hot: the plain pressed skin stops kArrowWidth short, so on a 60-pixel button
  // it covers 0 to 48 and leaves the arrow part bare.
  if (LoadSkin(kPressedDark, kPressedLight, skin)) DrawSkin(dc, skin, kCheckedSplitEdge, kArrowWidth);
}

void COXTBButton::Draw(HDC dc) {
  if (GetWindow() == nullptr || dc == nullptr) return;
  // A disabled button gets no background, nor does one that is neither hot nor checked, even while
  // pressed. Without a press, checked and hot shows the hot skin, and checked alone shows the
  // pressed one.
  if (enabled_ && (hot_ || checked_)) {
    if (pressed_ || arrowPressed_) DrawPressedBackground(dc);
    else if (!checked_ || hot_) DrawHotBackground(dc);
    else DrawPressedBackground(dc);
  }
  GraphicsHandle graphics = WidgetGraphics(dc);
  if (!graphics) return;
  const SIZE size = ClientSize();
  if (ShowsFocusFrame())
    if (PenHandle pen = MakePen(ArgbOf(textColor_, 130), 1))
      GdipDrawRectangleI(graphics.get(), pen.get(), 0, 0, size.cx - 1, size.cy - 1);
  const COXGdiPlusBitmap& picture = Picture();
  if (!picture.IsEmpty()) {
    AttributesHandle attributes = PictureAttributes(!enabled_);
    const int partWidth = imagePart_.right - imagePart_.left, partHeight = imagePart_.bottom - imagePart_.top;
    DrawPicture(graphics.get(), picture.Get(),
                imagePart_.left + partWidth / 2 - static_cast<int>(picture.Width()) / 2,
                imagePart_.top + partHeight / 2 - static_cast<int>(picture.Height()) / 2, attributes.get());
  }
  const DLString text = WindowText(GetWindow());
  if (showLabel && text.GetLength() > 0) {
    FontHandle font = MakeFont(fontFace_.GetData(), static_cast<REAL>(fontPointSize_), FontStyleBold);
    StringFormatHandle format = MakeFormat(StringAlignmentCenter, StringAlignmentCenter, StringTrimmingEllipsisCharacter);
    SolidBrushHandle brush = MakeBrush(ArgbOf(textColor_, enabled_ ? 255 : 100));
    const GpRectF box{static_cast<REAL>(labelPart_.left), static_cast<REAL>(labelPart_.top),
                      static_cast<REAL>(labelPart_.right - labelPart_.left),
                      static_cast<REAL>(labelPart_.bottom - labelPart_.top)};
    if (font && format && brush)
      GdipDrawString(graphics.get(), text.GetData(), text.GetLength(), font.get(), &box, format.get(), brush.get());
  }
  if (dropDownMode_ != kNoDropDown)
    if (PenHandle pen = MakePen(ArgbOf(textColor_, 233), 1)) {
      const double cx = (arrowPart_.left + arrowPart_.right) / 2.0, cy = (arrowPart_.top + arrowPart_.bottom) / 2.0;
      GpGraphics* g = graphics.get();
      if (arrowDirection_ == kRight) {
        // For an arrow part of 48 to 60 and a height of 24, x0 is 53 and y0 is 10. The columns
        // span 10 to 14, 11 to 13 and a zero-length 12, so the extra line along row 12 is what
        // reaches the tip.
        const int x0 = static_cast<int>(std::floor(cx)) - 1, y0 = static_cast<int>(std::floor(cy)) - 2;
        for (int c = 0; c < 3; ++c) GdipDrawLineI(g, pen.get(), x0 + c, y0 + c, x0 + c, y0 + 4 - c);
        GdipDrawLineI(g, pen.get(), x0, y0 + 2, x0 + 2, y0 + 2);
      } else {
        // The same part gives x0 51 and y0 10: rows from 51 to 55 and 52 to 54, then the tip at
        // 53, reached by the vertical line.
        const int x0 = static_cast<int>(std::floor(cx - 2.5)), y0 = static_cast<int>(std::floor(cy - 1.5));
        for (int r = 0; r < 3; ++r) GdipDrawLineI(g, pen.get(), x0 + r, y0 + r, x0 + 4 - r, y0 + r);
        GdipDrawLineI(g, pen.get(), x0 + 2, y0, x0 + 2, y0 + 2);
      }
    }
  DrawOverlay(dc);
}

LRESULT COXTBButton::ProcessMessage(UINT message, WPARAM wParam, LPARAM lParam, bool& handled) {
  switch (message) {
    case WM_GETDLGCODE:
      return OnGetDlgCode(reinterpret_cast<const MSG*>(lParam));
    case WM_KEYDOWN:
      OnKeyDown(static_cast<UINT>(wParam));
      return 0;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
      OnLButtonDownAt(GET_X_LPARAM(lParam));
      return 0;
    default:
      return COXControl::ProcessMessage(message, wParam, lParam, handled);
  }
}

// Tells the dialog manager which keys to leave to the button. Otherwise a dialog would use the
// arrow key to move the focus and Escape to cancel before OnKeyDown saw them.
LRESULT COXTBButton::OnGetDlgCode(const MSG* asked) const {
  if (asked != nullptr && asked->message == WM_KEYDOWN) {
    if (dropDownMode_ == kSplit && asked->wParam == OpeningKey()) return DLGC_BUTTON | DLGC_WANTARROWS;
    if (asked->wParam == VK_ESCAPE) return DLGC_BUTTON | DLGC_WANTALLKEYS;
  }
  return DLGC_BUTTON;
}

void COXTBButton::NotifyDropDown() {
  if (GetContainer() == nullptr) return;
  if (external) GetContainer()->PostContextMenu(GetOxid());
  else GetContainer()->OnControlDropDown(GetControlId());
}

void COXTBButton::NotifyClick() {
  if (GetContainer() == nullptr) return;
  if (external) GetContainer()->PostCustomButtonInvoked(GetOxid());
  else GetContainer()->OnControlClicked(GetControlId());
}

void COXTBButton::OnKeyDown(UINT key) {
  if (dropDownMode_ == kSplit && key == OpeningKey()) NotifyDropDown();
  else if (key == VK_SPACE) NotifyClick();
  else if (GetContainer() != nullptr) GetContainer()->OnControlKey(GetControlId(), key);
}

// A press strictly inside the arrow part is the arrow's; on its edges it is the button's.
void COXTBButton::OnLButtonDownAt(int x) {
  // With a part of 48 to 60, x from 49 to 59 belongs to the arrow. An empty part can never match,
  // so a button without an arrow takes the other branch. Outside split mode an arrow press is
  // marked but requests no drop-down.
  if (arrowPart_.left < x && x < arrowPart_.right) {
    arrowPressed_ = true;
    pressed_ = 0;
    if (dropDownMode_ == kSplit) {
      Redraw();
      NotifyDropDown();
    }
  } else {
    pressed_ = 1;
    arrowPressed_ = false;
  }
  Redraw();
}

void COXTBButton::OnLButtonUp() {
  // The flag is private to this class, so it is cleared here before the base handles the release;
  // otherwise the arrow would stay marked as pressed.
  arrowPressed_ = false;
  COXControl::OnLButtonUp();
}

void COXTBButton::OnMouseLeave() {
  arrowPressed_ = false;
  COXControl::OnMouseLeave();
}

}  // namespace OXU
