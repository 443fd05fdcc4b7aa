// What the container's painting leaves to the windows that paint themselves, and the frames it
// draws around a widget or its client area.

#include "ui/shell/COXControl.h"
#include "ui/shell/COXControlContainer.h"
#include "ui/shell/GdiPlusHandles.h"

namespace OXU {
namespace {

constexpr uint32_t kOutlineAlpha = 130;

// The window's rectangle in the client coordinates of `client`; false for a hidden window.
bool VisibleRectIn(HWND window, HWND client, RECT& place) {
  // The rectangle is meaningful only after a true result. A window whose parent is hidden counts
  // as hidden too.
  if (window == nullptr || !IsWindowVisible(window) || !GetWindowRect(window, &place)) return false;
  MapWindowPoints(nullptr, client, reinterpret_cast<POINT*>(&place), 2);
  return true;
}

}  // namespace

void COXControlContainer::ExcludeControlRects(HDC dc) const {
  HWND window = GetHwnd();
  if (window == nullptr || dc == nullptr) return;
  for (const COXControl* control : controls_) {
    RECT place{};
    // Widgets drawn by the container stay inside the clip, since their pixels reach the screen
    // only through the back buffer.
    if (!control->IsPaintedByContainer() && VisibleRectIn(control->GetWindow(), window, place))
      ExcludeClipRect(dc, place.left, place.top, place.right, place.bottom);
  }
}

// A visible child's picture is also in this back buffer, through PaintIntoParent, but on screen
// its area is left to the child's own painting.
void COXControlContainer::ExcludeChildContainerRects(HDC dc) const {
  HWND window = GetHwnd();
  if (window == nullptr || dc == nullptr) return;
  for (const COXControlContainer* child : childContainers_) {
    RECT place{};
    if (VisibleRectIn(child->GetHwnd(), window, place)) ExcludeClipRect(dc, place.left, place.top, place.right, place.bottom);
  }
}

void COXControlContainer::DrawControlOutline(int32_t controlId) {
  HWND window = GetHwnd();
  const COXControl* control = FindControlByDlgId(controlId);
  RECT place{};
  if (window == nullptr || control == nullptr || !VisibleRectIn(control->GetWindow(), window, place)) return;
  GraphicsHandle graphics = WidgetGraphics(GetBackBufferDC());
  PenHandle pen = MakePen(ArgbOf(textColor, kOutlineAlpha), 1);
  if (graphics && pen)
    GdipDrawRectangleI(graphics.get(), pen.get(), place.left - 1, place.top - 1, place.right - place.left + 1,
                       place.bottom - place.top + 1);
}

void COXControlContainer::DrawClientOutline() {
  HWND window = GetHwnd();
  RECT client{};
  if (window == nullptr || !GetClientRect(window, &client)) return;
  GraphicsHandle graphics = WidgetGraphics(GetBackBufferDC());
  PenHandle pen = MakePen(ArgbOf(textColor, kOutlineAlpha), 1);
  // A client area 200 pixels wide has its last column at 199, so without the subtraction the right
  // and bottom lines would be drawn out of view.
  if (graphics && pen) GdipDrawRectangleI(graphics.get(), pen.get(), 0, 0, client.right - 1, client.bottom - 1);
}

}  // namespace OXU
