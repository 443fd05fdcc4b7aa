// The redaction dialogs' reason box: filled from the redaction options with the current reason
// chosen, and read back as the reason the user picked or, where the options allow reasons of
// the user's own, typed.
#pragma once

#include <vector>

#include "foundation/DLString.h"
#include "platform/win/WinTypes.h"
#include "ui/shell/ComboBoxStyleUpdater.h"

namespace OXU {

class CRedactionOptions;

// Without reasons of the user's own the box is made as a drop-down list, so only listed reasons
// can be chosen: a dialog holds a ComboStyleScope of these records while its window is made.
std::vector<ComboBoxStyleUpdater::Record> ReasonBoxStyle(int id, const CRedactionOptions* options);
// An extended combo box made as a drop-down list: where the options allow reasons of the user's
// own, its inner combo box is made an editable drop-down instead.
std::vector<ComboBoxStyleUpdater::Record> ExtendedReasonBoxStyle(int id, const CRedactionOptions* options);
// The reasons are added once; the current one is shown (the first reason when it is not listed
// and only listed reasons count; as typed when the user may type one).
void FillReasonBox(HWND dialog, int id, const CRedactionOptions* options);
DLString ReasonBoxText(HWND dialog, int id);

}  // namespace OXU
