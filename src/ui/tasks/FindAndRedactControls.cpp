/*
 * Changes dialog controls purely through window messages and keeps no state of its own. Listed
 * texts are looked up with CB_FINDSTRINGEXACT, which compares whole strings but ignores letter
 * case.
 */
#include "ui/tasks/FindAndRedactControls.h"

#include <algorithm>
#include <initializer_list>

#include "platform/win/Win.h"
#include "platform/win/controls/Controls.h"
#include "platform/win/dialogs/Dialogs.h"
#include "ui/tasks/ReasonBox.h"

namespace OXU {

void MakeDefaultButton(HWND dialog, int to, std::initializer_list<int> buttons) {
  for (int id : buttons)
    if (id != to) SendDlgItemMessageW(dialog, id, BM_SETSTYLE, BS_PUSHBUTTON, TRUE);
  // Sets which button Enter presses; the button styles only change how the buttons are drawn.
  SendMessageW(dialog, DM_SETDEFID, static_cast<WPARAM>(to), 0);
  SendDlgItemMessageW(dialog, to, BM_SETSTYLE, BS_DEFPUSHBUTTON, TRUE);
}

void AddUniqueComboText(HWND dialog, int id, const DLString& text) {
  if (text.GetLength() == 0) return;
  // Starting at -1 searches the whole list. With "draft" listed, "Draft" is not added.
  if (SendDlgItemMessageW(dialog, id, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                          reinterpret_cast<LPARAM>(text.GetData())) != CB_ERR)
    return;
  SendDlgItemMessageW(dialog, id, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.GetData()));
}

void MoveComboTextLast(HWND dialog, int id, const DLString& text) {
  if (text.GetLength() == 0) return;
  const LRESULT listed = SendDlgItemMessageW(dialog, id, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                                             reinterpret_cast<LPARAM>(text.GetData()));
  if (listed != CB_ERR) SendDlgItemMessageW(dialog, id, CB_DELETESTRING, static_cast<WPARAM>(listed), 0);
  // Index -1 appends even in a sorted list, where CB_ADDSTRING would sort the text in. The new
  // spelling replaces the one deleted above.
  SendDlgItemMessageW(dialog, id, CB_INSERTSTRING, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(text.GetData()));
}

void SizeReasonDropDown(HWND dialog, int id) {
  constexpr LRESULT kMostShown = 10;
  HWND box = GetDlgItem(dialog, id);
  if (box == nullptr) return;
  const LRESULT field = SendMessageW(box, CB_GETITEMHEIGHT, static_cast<WPARAM>(-1), 0);
  const LRESULT item = SendMessageW(box, CB_GETITEMHEIGHT, 0, 0);
  const LRESULT count = std::max<LRESULT>(0, SendMessageW(box, CB_GETCOUNT, 0, 0));
  RECT dropped{};
  if (field == CB_ERR || item == CB_ERR ||
      SendMessageW(box, CB_GETDROPPEDCONTROLRECT, 0, reinterpret_cast<LPARAM>(&dropped)) == CB_ERR)
    return;
  // The height of a drop-down box includes its opened list. With a field and items of 16 pixels,
  // 25 items and an edge of 2, it is 16 + 160 + 8 = 184.
  const int height = static_cast<int>(field + item * std::min(count, kMostShown)) + 4 * GetSystemMetrics(SM_CYEDGE);
  SetWindowPos(box, nullptr, 0, 0, dropped.right - dropped.left, height, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void RefillReasonBox(HWND dialog, int id, const CRedactionOptions* options) {
  // What the user typed in an editable box is its window text, which the refill keeps unless the
  // options name their current reason.
  SendDlgItemMessageW(dialog, id, CB_RESETCONTENT, 0, 0);
  FillReasonBox(dialog, id, options);
}

}  // namespace OXU
