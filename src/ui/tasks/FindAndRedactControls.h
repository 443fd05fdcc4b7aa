// What the find-and-redact dialogs share: which button is the default after a search (Close,
// with Redact disabled until the text changes) and before one (Redact), the reason box filled
// again from the options, and a text added once to a drop-down box's list.
#pragma once

#include <initializer_list>

#include "foundation/DLString.h"
#include "platform/win/WinTypes.h"

namespace OXU {

class CRedactionOptions;

// `to` becomes the default button (its default style and DM_SETDEFID), every other of `buttons` plain.
void MakeDefaultButton(HWND dialog, int to, std::initializer_list<int> buttons);
// Adds the text at the end of the box's list unless empty or listed already (exact text).
void AddUniqueComboText(HWND dialog, int id, const DLString& text);
// The reason box emptied and filled from the options, their current reason shown.
void RefillReasonBox(HWND dialog, int id, const CRedactionOptions* options);

}  // namespace OXU
