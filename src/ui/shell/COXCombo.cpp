#include "ui/shell/COXCombo.h"

#include "platform/win/dialogs/Dialogs.h"
#include "ui/shell/COXControlContainer.h"
#include "ui/shell/GdiPlusHandles.h"

namespace OXU {
namespace {

constexpr int kWidth = 100;
constexpr int kHeight = 25;
// Below the frame: the bottom edge of the native combo on current systems.
constexpr int kFrameBottomInset = 5;

}  // namespace

COXComboEdit::COXComboEdit(COXCombo& combo, HWND edit)
    : COXControl(combo.GetContainer(), edit, static_cast<int32_t>(GetWindowLongPtrW(edit, GWLP_ID)), 0),
      combo_(combo) {}

LRESULT COXComboEdit::ProcessMessage(UINT message, WPARAM wParam, LPARAM lParam, bool& handled) {
  COXControlContainer* container = combo_.GetContainer();
  switch (message) {
    case WM_GETDLGCODE:
      if (wParam == VK_RETURN) return DLGC_WANTALLKEYS;
      handled = false;
      return 0;
    case WM_ERASEBKGND:
      return 1;
    case WM_CHAR:
      if (wParam == u'\r' && container != nullptr) container->OnControlEnter(combo_.GetOxid());
      handled = false;
      return 0;
    case WM_SETFOCUS:
      if (container != nullptr) container->NotifyOwner(GetWindow());
      handled = false;
      return 0;
    case WM_DESTROY:
      return COXControl::ProcessMessage(message, wParam, lParam, handled);
    default:
      handled = false;
      return 0;
  }
}

COXCombo::COXCombo(COXControlContainer* container, HWND combo) : COXControl(container, combo, kControlId, kOxid) {
  paintedByContainer_ = 1;
  standardHeight = kHeight;
  if (GetWindow() == nullptr) return;
  editWindow_ = ChildWindowFromPoint(GetWindow(), POINT{3, 3});
  if (editWindow_ == GetWindow()) editWindow_ = nullptr;
  if (editWindow_ != nullptr) edit_ = std::make_unique<COXComboEdit>(*this, editWindow_);
  Resize(kWidth, kHeight);
}

// The edit goes first, given back to its own procedure and destroyed with its subclass.
COXCombo::~COXCombo() { edit_.reset(); }

bool COXCombo::SetDropPicture(int32_t id, const DLString& kind) {
  LoadPicture(dropPicture_, id, kind);
  return !dropPicture_.IsEmpty();
}

LRESULT COXCombo::ProcessMessage(UINT message, WPARAM wParam, LPARAM lParam, bool& handled) {
  switch (message) {
    case WM_PAINT: {
      PAINTSTRUCT paint{};
      BeginPaint(GetWindow(), &paint);
      Redraw();
      EndPaint(GetWindow(), &paint);
      return 0;
    }
    case WM_ERASEBKGND:
      return 1;
    case WM_MOUSEMOVE:
      OnMouseMoveAt(POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
      return 0;
    case WM_MOUSELEAVE:
      OnMouseLeave();
      return 0;
    // The widget lets its window go at its end and answers its id; the native combo handles
    // everything else (focus, keys and clicks).
    case WM_DESTROY:
    case kMessageGetOxid:
      return COXControl::ProcessMessage(message, wParam, lParam, handled);
    default:
      handled = false;
      return 0;
  }
}

void COXCombo::OnMouseMoveAt(POINT client) {
  if (!hot_) {
    TRACKMOUSEEVENT track{};
    track.cbSize = sizeof(track);
    track.dwFlags = TME_LEAVE;
    track.hwndTrack = GetWindow();
    track.dwHoverTime = HOVER_DEFAULT;
    TrackMouseEvent(&track);
    hot_ = 1;
  }
  bool overDrop = false;
  if (editWindow_ != nullptr) {
    POINT inEdit = client;
    MapWindowPoints(GetWindow(), editWindow_, &inEdit, 1);
    RECT edit{};
    GetClientRect(editWindow_, &edit);
    overDrop = inEdit.x > edit.right;
  }
  if (overDrop == hotDrop_) return;
  hotDrop_ = overDrop;
  Redraw();
}

void COXCombo::OnMouseLeave() {
  const bool wasHot = hotDrop_;
  hot_ = pressed_ = 0;
  hotDrop_ = false;
  if (wasHot) Redraw();
}

void COXCombo::Enable(int flag) {
  if (GetWindow() != nullptr) EnableWindow(GetWindow(), flag ? TRUE : FALSE);
  enabled_ = flag != 0;
  if (editWindow_ != nullptr) ShowWindow(editWindow_, enabled_ ? SW_SHOW : SW_HIDE);
}

// The native edit keeps its own pixels: only the drop-down area is copied to the window.
void COXCombo::RedrawNow() {
  HWND window = GetWindow();
  if (window == nullptr) return;
  const SIZE size = ClientSize();
  HDC dc = GetDC(window);
  if (dc == nullptr) return;
  if (editWindow_ != nullptr && IsWindowVisible(editWindow_))
    ExcludeClipRect(dc, 0, 0, size.cx - GetSystemMetrics(SM_CXHTHUMB), size.cy);
  PaintInto(window, dc);
  ReleaseDC(window, dc);
}

void COXCombo::Draw(HDC dc) {
  if (dc == nullptr) return;
  GraphicsHandle graphics = WidgetGraphics(dc);
  if (!graphics) return;
  const SIZE size = ClientSize();
  const int W = size.cx, H = size.cy, T = GetSystemMetrics(SM_CXHTHUMB);
  if (!dropPicture_.IsEmpty() && enabled_ && hotDrop_) DrawPicture(graphics.get(), dropPicture_.Get(), W - T, 2, nullptr);
  if (PenHandle arrow = MakePen(ArgbOf(textColor_, enabled_ ? 233 : 100), 1)) {
    const int x0 = static_cast<int>((2 * W - T) / 2.0) - 2, y0 = static_cast<int>(H / 2.0) - 2;
    GdipDrawLineI(graphics.get(), arrow.get(), x0 + 2, y0, x0 + 2, y0 + 2);
    GdipDrawLineI(graphics.get(), arrow.get(), x0, y0, x0 + 4, y0);
    GdipDrawLineI(graphics.get(), arrow.get(), x0 + 1, y0 + 1, x0 + 3, y0 + 1);
    GdipDrawLineI(graphics.get(), arrow.get(), x0 + 2, y0 + 2, x0 + 2, y0 + 2);
  }
  if (PenHandle frame = MakePen(ArgbOf(borderColor, enabled_ ? 255 : 100), 1))
    GdipDrawRectangleI(graphics.get(), frame.get(), 0, 1, W - 1, H - kFrameBottomInset);
  if (editWindow_ != nullptr && IsWindowVisible(editWindow_)) return;
  const int length = GetWindowTextLengthW(GetWindow());
  DLString text;
  if (length > 0) {
    std::u16string buffer(static_cast<size_t>(length) + 1, u'\0');
    GetWindowTextW(GetWindow(), buffer.data(), length + 1);
    text = DLString(buffer.c_str());
  }
  FontHandle font = MakeFont(fontFace_.GetData(), static_cast<REAL>(fontPointSize_), FontStyleRegular);
  StringFormatHandle format = MakeFormat(StringAlignmentNear, StringAlignmentNear, StringTrimmingEllipsisCharacter);
  SolidBrushHandle brush = MakeBrush(ArgbOf(textColor_, 100));
  const GpRectF box{2, 2, static_cast<REAL>(W - 2), static_cast<REAL>(H - 6)};
  if (font && format && brush && text.GetLength() > 0)
    GdipDrawString(graphics.get(), text.GetData(), text.GetLength(), font.get(), &box, format.get(), brush.get());
}

}  // namespace OXU
