#include "ui/shell/COXSlider.h"

#include "ui/shell/COXControlContainer.h"
#include "ui/shell/GdiPlusHandles.h"

namespace OXU {
namespace {

// Skin keys of the pictures.
constexpr int32_t kHotThumbKey = 12;
constexpr int32_t kThumbKey = 13;
constexpr int32_t kTrackKey = 14;
constexpr int kTrackEdge = 4;
constexpr int kThumbEdge = 2;

}  // namespace

COXSlider::COXSlider(COXControlContainer* container, HWND window)
    : COXControl(container, window, kControlId, kOxid) {
  paintedByContainer_ = 1;
  auto load = [&](int32_t key, COXGdiPlusBitmap& picture) {
    int32_t id = -1;
    if (container != nullptr && container->GetControlProperty(key, id) && id >= 0) LoadPicture(picture, id);
  };
  load(kThumbKey, thumb_);
  load(kHotThumbKey, hotThumb_);
  load(kTrackKey, track_);
}

COXSlider::~COXSlider() = default;

void COXSlider::UpdateLayout() {
  if (track_.IsEmpty() || GetWindow() == nullptr) return;
  const int height = static_cast<int>(track_.Height());
  Resize(trackWidth_, height);
  thumbX_ = trackWidth_ / 2;
  thumbCentreY_ = height / 2;
  SetThumbPosition(thumbX_);
}

void COXSlider::SetThumbPosition(int x) {
  if (track_.IsEmpty() || thumb_.IsEmpty()) return;
  thumbX_ = x;
  const int half = static_cast<int>(thumb_.Width() * 0.5);
  const SIZE client = ClientSize();
  if (thumbX_ > client.cx - half) thumbX_ = client.cx - half;
  if (thumbX_ < half) thumbX_ = half;
  thumbRect_[0] = static_cast<REAL>(thumbX_ - half);
  thumbRect_[1] = static_cast<REAL>(thumbCentreY_ - static_cast<int>(thumb_.Height() * 0.5));
  thumbRect_[2] = static_cast<REAL>(thumb_.Width());
  thumbRect_[3] = static_cast<REAL>(thumb_.Height());
  Redraw();
}

void COXSlider::Draw(HDC dc) {
  if (!shown_ || dc == nullptr) return;
  GraphicsHandle graphics = WidgetGraphics(dc);
  if (!graphics) return;
  const SIZE client = ClientSize();
  DrawThreePart(0, 0, static_cast<REAL>(client.cx), static_cast<REAL>(client.cy), track_, graphics.get(), kTrackEdge);
  if (!thumb_.IsEmpty() && !hotThumb_.IsEmpty()) {
    const COXGdiPlusBitmap& picture = hot_ && thumbHover_ ? hotThumb_ : thumb_;
    DrawThreePart(thumbRect_[0], thumbRect_[1], thumbRect_[2], thumbRect_[3], picture, graphics.get(), kThumbEdge);
  }
  if (ShowsFocusFrame())
    if (PenHandle pen = MakePen(ArgbOf(textColor_, 90), 1))
      GdipDrawRectangleI(graphics.get(), pen.get(), 0, 0, client.cx - 1, client.cy - 1);
}

LRESULT COXSlider::ProcessMessage(UINT message, WPARAM wParam, LPARAM lParam, bool& handled) {
  switch (message) {
    case WM_PAINT:
      return ValidatePaint();
    case WM_TIMER:
      OnTimer();
      return 0;
    case WM_MOUSEMOVE:
      OnMouseMoveAt(GET_X_LPARAM(lParam));
      return 0;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
      OnLButtonDownAt(GET_X_LPARAM(lParam));
      return 0;
    default:
      return COXControl::ProcessMessage(message, wParam, lParam, handled);
  }
}

bool COXSlider::StartHover() {
  if (hot_) return false;
  TRACKMOUSEEVENT track{};
  track.cbSize = sizeof(track);
  track.dwFlags = TME_LEAVE;
  track.hwndTrack = GetWindow();
  track.dwHoverTime = HOVER_DEFAULT;
  TrackMouseEvent(&track);
  hot_ = 1;
  if (GetContainer() != nullptr) GetContainer()->OnControlHover(GetControlId());
  return true;
}

// The thumb's own centre line is the y tested, so only the cursor's x decides.
bool COXSlider::CursorOverThumb() const {
  return thumbRect_[0] < thumbX_ && thumbX_ < thumbRect_[0] + thumbRect_[2] && thumbRect_[1] < thumbCentreY_ &&
         thumbCentreY_ < thumbRect_[1] + thumbRect_[3];
}

void COXSlider::TellContainer(bool post) {
  HWND window = GetContainer() != nullptr ? GetContainer()->GetHwnd() : nullptr;
  if (window == nullptr) return;
  const auto self = reinterpret_cast<WPARAM>(this);
  if (post) PostMessageW(window, kMessageSliderMoved, self, 0);
  else SendMessageW(window, kMessageSliderMoved, self, 0);
}

void COXSlider::OnMouseMoveAt(int x) {
  const bool started = StartHover();
  const int before = thumbX_;
  const bool wasOver = thumbHover_;
  thumbX_ = x;
  if (pressed_ && !thumb_.IsEmpty()) {
    SetThumbPosition(x);
    TellContainer(true);
  }
  thumbHover_ = CursorOverThumb();
  if (started || thumbX_ != before || thumbHover_ != wasOver) Redraw();
}

void COXSlider::OnLButtonDownAt(int x) {
  SetCapture(GetWindow());
  SetThumbPosition(x);
  thumbHover_ = true;
  pressed_ = 1;
  Redraw();
}

void COXSlider::OnLButtonUp() {
  ReleaseCapture();
  TellContainer(false);
  COXControl::OnLButtonUp();
}

void COXSlider::OnMouseLeave() {
  ReleaseCapture();
  hot_ = pressed_ = 0;
  thumbHover_ = false;
  Redraw();
}

// A plain slider starts no timer itself; one started for it repeats the click as a held button.
void COXSlider::OnTimer() {
  if (repeat_.RepeatsNow() && GetContainer() != nullptr) GetContainer()->OnControlClicked(GetControlId());
  ++repeat_.ticks;
}

void COXSlider::CentreThumb() {
  const SIZE client = ClientSize();
  thumbX_ = client.cx / 2;
  thumbCentreY_ = client.cy / 2;
  SetThumbPosition(thumbX_);
}

}  // namespace OXU
