// The message a markup dialog shows when it refuses what the user asked: the string, under the
// product's name, with the error icon.
#pragma once

#include "platform/win/Win.h"

namespace OXU {

void ShowMarkupDialogMessage(HWND dialog, unsigned stringId);

}  // namespace OXU
