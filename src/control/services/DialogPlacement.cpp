/*
 * Centres a dialog by comparing its window rectangle with that of another window or of the primary
 * screen.
 */
#include "control/services/DialogPlacement.h"

#include "platform/win/Win.h"

namespace OXU {

void CentreOverWindow(HWND dialog, HWND over) {
  RECT own{};
  GetWindowRect(dialog, &own);
  RECT area{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
  if (over != nullptr && IsWindow(over)) GetWindowRect(over, &area);
  const int width = own.right - own.left;
  const int height = own.bottom - own.top;
  // A dialog larger than the area gets a negative offset and overhangs both sides: width 500 over
  // 300 starts at left - 100.
  const int x = area.left + ((area.right - area.left) - width) / 2;
  const int y = area.top + ((area.bottom - area.top) - height) / 2;
  SetWindowPos(dialog, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

}  // namespace OXU
