// The three-zone layout: start, centre and end along one axis. The centre is centred in the
// client area but never starts before the start zone ends; the end zone is pushed past the
// centre rather than overlap it, so widgets may run past the client edge.
#include <algorithm>

#include "ui/shell/COXControl.h"
#include "ui/shell/COXControlContainer.h"

namespace OXU {
namespace {

bool InZone(const COXControl* control) { return control->zone >= 0 && control->zone <= 2; }

RECT ClientOf(HWND window) {
  RECT rect{};
  if (window != nullptr) GetClientRect(window, &rect);
  return rect;
}

// Half of a length, computed in floating point and truncated towards zero.
int Half(int length) { return static_cast<int>(static_cast<double>(length) / 2.0); }

}  // namespace

void COXControlContainer::LayoutControls() {
  std::fill(std::begin(zoneExtent_), std::end(zoneExtent_), 0);
  for (const COXControl* control : controls_) {
    if (!control->IsShown() || !InZone(control)) continue;
    RECT client = ClientOf(control->GetWindow());
    int length = vertical ? client.bottom - client.top : client.right - client.left;
    zoneExtent_[control->zone] += length + control->leadingMargin + control->trailingMargin;
  }
}

// Zone starts along a length: the start at 0, the centre centred but after the start, the end
// at the far edge but after the centre.
static void ZoneStarts(int length, const int32_t extent[3], int cursor[3]) {
  cursor[0] = 0;
  cursor[1] = extent[1] >= 1 ? std::max(0, Half(length) - Half(extent[1])) : 0;
  cursor[1] = std::max(cursor[1], extent[0]);
  cursor[2] = std::max(0, length - extent[2]);
  cursor[2] = std::max(cursor[2], cursor[1] + extent[1]);
  cursor[2] = std::max(cursor[2], extent[0]);
}

void COXControlContainer::CenterControlsHorizontally(int offset) {
  HWND window = GetHwnd();
  if (window == nullptr) return;
  RECT client = ClientOf(window);
  int cursor[3];
  ZoneStarts(client.right - client.left, zoneExtent_, cursor);
  int height = client.bottom - client.top;
  for (COXControl* control : controls_) {
    if (!InZone(control)) continue;
    RECT own = ClientOf(control->GetWindow());
    int y = Half(height) + offset - Half(own.bottom);
    int x = cursor[control->zone] + control->leadingMargin;
    MoveWindow(control->GetWindow(), x, y, own.right, own.bottom, TRUE);
    if (control->IsShown()) cursor[control->zone] = x + own.right + control->trailingMargin;
  }
}

void COXControlContainer::CenterControlsVertically() {
  HWND window = GetHwnd();
  if (window == nullptr) return;
  RECT client = ClientOf(window);
  int cursor[3];
  ZoneStarts(client.bottom - client.top, zoneExtent_, cursor);
  for (COXControl* control : controls_) {
    if (!InZone(control)) continue;
    RECT own = ClientOf(control->GetWindow());
    int y = cursor[control->zone] + control->leadingMargin;
    MoveWindow(control->GetWindow(), 2, y, own.right, own.bottom, TRUE);
    if (control->IsShown()) cursor[control->zone] = y + own.bottom + control->trailingMargin;
  }
}

}  // namespace OXU
