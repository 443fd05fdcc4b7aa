// A dialog's owner-drawn colour button: the colour as a framed square in the button's middle,
// chosen anew in the colour dialog when the button is pressed.
#pragma once

#include "platform/win/WinTypes.h"
#include "platform/win/controls/Controls.h"

namespace OXU {

// The colour dialog over `owner`, starting at `colour`; true, with the choice in `colour`,
// unless the user cancelled.
bool ChooseButtonColour(HWND owner, COLORREF& colour);
// Draws the button of the item with the colour (greyed while the button is disabled).
void DrawColourButton(const DRAWITEMSTRUCT& item, COLORREF colour);

}  // namespace OXU
