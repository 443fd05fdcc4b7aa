// The message a markup dialog shows when it refuses what the user asked: the string, under the
// product's name, with the error icon (or the one given).
#pragma once

#include "platform/win/Win.h"
#include "platform/win/dialogs/Dialogs.h"

namespace OXU {

void ShowMarkupDialogMessage(HWND dialog, unsigned stringId, UINT icon = MB_ICONERROR);

}  // namespace OXU
