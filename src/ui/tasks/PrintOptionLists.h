// The drop-down lists of the print option pages: entries of a string with a number as their
// data, selected and read by that number.
#pragma once

#include "foundation/DLString.h"
#include "platform/win/WinTypes.h"

namespace OXU {

void AddListEntry(HWND list, const DLString& text, int data);
void AddListEntry(HWND list, unsigned stringId, int data);
// Selects the entry whose data is `data`; none when no entry has it.
void SelectListData(HWND list, int data);
// The data of the selected entry, -1 without a selection.
int SelectedListData(HWND list);

}  // namespace OXU
