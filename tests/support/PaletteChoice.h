// Choosing a colour as a user does on the shell's colour button: a click on the button, then a
// click on a cell of the palette in the popup that opens below it.
#pragma once

#include "platform/win/Win.h"
#include "platform/win/testing/Driver.h"
#include "ui/shell/CColorSelectionDlg.h"
#include "ui/shell/COXColorPalette.h"

namespace testsupport {

// The palette's blue cell (column 2 of row 1) and where a click lands on it.
constexpr COLORREF kPaletteBlue = 0xFF0000;
constexpr POINT kPaletteBlueCell{40, 20};

// The step of a dialog's answer that picks the palette's blue from the colour button `button`.
inline oxu::win::testing::Action PickFromPalette(oxu::win::testing::Driver& driver, int button) {
  using oxu::win::testing::Action;
  using oxu::win::testing::Match;
  return Action::Run([&driver, button](HWND dialog) {
    driver.Answer(Match::Dialog(OXU::CColorSelectionDlg::kTemplate), {Action::Run([&driver](HWND popup) {
                    driver.Click(GetDlgItem(popup, OXU::COXColorPalette::kControlId), kPaletteBlueCell);
                  })});
    driver.ClickControl(dialog, button);
  });
}

}  // namespace testsupport
