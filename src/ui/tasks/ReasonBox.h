// The redaction dialogs' reason box: filled from the redaction options with the current reason
// chosen, and read back as the reason the user picked or, where the options allow reasons of
// the user's own, typed.
#pragma once

#include "foundation/DLString.h"
#include "platform/win/WinTypes.h"

namespace OXU {

class CRedactionOptions;

// Without reasons of the user's own the box becomes a drop-down list, so only listed reasons
// can be chosen. The reasons are added once; the current one is shown (the first reason when
// it is not listed and only listed reasons count, none when the user may type one).
void FillReasonBox(HWND dialog, int id, const CRedactionOptions* options);
DLString ReasonBoxText(HWND dialog, int id);

}  // namespace OXU
