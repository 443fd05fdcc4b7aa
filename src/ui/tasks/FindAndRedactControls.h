// What the find-and-redact dialogs share: which button is the default after a search (Close,
// with Redact disabled until the text changes) and before one (Redact), the reason box filled
// again from the options and its dropped list sized to its reasons, and a text added once to a
// drop-down box's list.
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
// Puts the text at the end of the box's list, taking it from where it was listed (exact text);
// nothing for an empty text.
void MoveComboTextLast(HWND dialog, int id, const DLString& text);
// The reason box's list drops down as high as ten of its items at most, and no wider than the box.
void SizeReasonDropDown(HWND dialog, int id);
// The reason box emptied and filled from the options, their current reason shown.
void RefillReasonBox(HWND dialog, int id, const CRedactionOptions* options);

}  // namespace OXU
