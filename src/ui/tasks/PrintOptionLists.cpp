/*
 * Fills drop-down lists whose entries carry a number beside their text, then selects and reads
 * entries by that number, so callers need not know positions.
 */
#include "ui/tasks/PrintOptionLists.h"

#include "platform/win/Win.h"
#include "platform/win/controls/Controls.h"
#include "ui/shell/ShellModule.h"

namespace OXU {

void AddListEntry(HWND list, const DLString& text, int data) {
  const auto index = SendMessageW(list, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.GetData()));
  // The data is attached through the index CB_ADDSTRING returned, because a sorted list may place
  // the entry anywhere.
  SendMessageW(list, CB_SETITEMDATA, static_cast<WPARAM>(index), data);
}

void AddListEntry(HWND list, unsigned stringId, int data) { AddListEntry(list, ShellString(stringId), data); }

void SelectListData(HWND list, int data) {
  const auto count = SendMessageW(list, CB_GETCOUNT, 0, 0);
  for (LRESULT index = 0; index < count; ++index) {
    // The first match wins when entries share a number.
    if (SendMessageW(list, CB_GETITEMDATA, static_cast<WPARAM>(index), 0) == data) {
      SendMessageW(list, CB_SETCURSEL, static_cast<WPARAM>(index), 0);
      return;
    }
  }
  SendMessageW(list, CB_SETCURSEL, static_cast<WPARAM>(-1), 0);
}

int SelectedListData(HWND list) {
  const auto index = SendMessageW(list, CB_GETCURSEL, 0, 0);
  // CB_GETCURSEL answers with a negative index when nothing is selected.
  return index < 0 ? -1 : static_cast<int>(SendMessageW(list, CB_GETITEMDATA, static_cast<WPARAM>(index), 0));
}

}  // namespace OXU
