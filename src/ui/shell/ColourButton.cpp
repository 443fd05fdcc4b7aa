/*
 * Asks for a colour in the common dialog and paints an owner-drawn button with it; the two
 * functions share no state, so the caller keeps the colour between them.
 */
#include "ui/shell/ColourButton.h"

#include <array>

#include "platform/gdi/Gdi.h"
#include "platform/win/commdlg/CommDlg.h"
#include "platform/win/controls/CommonControls.h"

namespace OXU {

namespace {

constexpr int kSwatchSize = 10;

}  // namespace

bool ChooseButtonColour(HWND owner, COLORREF& colour) {
  std::array<COLORREF, 16> custom{};
  // The custom colours start white on each call and last only as long as it does.
  custom.fill(0xFFFFFF);
  CHOOSECOLORW choice{};
  choice.lStructSize = sizeof(choice);
  choice.hwndOwner = owner;
  choice.rgbResult = colour;
  choice.lpCustColors = custom.data();
  choice.Flags = CC_RGBINIT | CC_ANYCOLOR;
  if (!ChooseColorW(&choice)) return false;
  // Written only after a confirmed choice, so a cancelled dialog leaves the caller's colour as it
  // was.
  colour = choice.rgbResult;
  return true;
}

void DrawColourButton(const DRAWITEMSTRUCT& item, COLORREF colour) {
  const bool enabled = (item.itemState & ODS_DISABLED) == 0;
  RECT face = item.rcItem;
  FillRect(item.hDC, &face, GetSysColorBrush(COLOR_BTNFACE));
  DrawEdge(item.hDC, &face, (item.itemState & ODS_SELECTED) != 0 ? EDGE_SUNKEN : EDGE_RAISED, BF_RECT);
  const int x = (item.rcItem.left + item.rcItem.right - kSwatchSize) / 2;
  const int y = (item.rcItem.top + item.rcItem.bottom - kSwatchSize) / 2;
  RECT swatch{x, y, x + kSwatchSize, y + kSwatchSize};
  HBRUSH fill = CreateSolidBrush(enabled ? colour : GetSysColor(COLOR_GRAYTEXT));
  FillRect(item.hDC, &swatch, fill);
  // Only the brush created here is deleted; the system and stock brushes belong to Windows.
  DeleteObject(fill);
  FrameRect(item.hDC, &swatch, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
}

}  // namespace OXU
