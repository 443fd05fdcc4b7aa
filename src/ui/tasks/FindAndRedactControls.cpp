#include "ui/tasks/FindAndRedactControls.h"

#include <initializer_list>

#include "platform/win/Win.h"
#include "platform/win/controls/Controls.h"
#include "platform/win/dialogs/Dialogs.h"
#include "ui/tasks/ReasonBox.h"

namespace OXU {

void MakeDefaultButton(HWND dialog, int to, std::initializer_list<int> buttons) {
  for (int id : buttons)
    if (id != to) SendDlgItemMessageW(dialog, id, BM_SETSTYLE, BS_PUSHBUTTON, TRUE);
  SendMessageW(dialog, DM_SETDEFID, static_cast<WPARAM>(to), 0);
  SendDlgItemMessageW(dialog, to, BM_SETSTYLE, BS_DEFPUSHBUTTON, TRUE);
}

void AddUniqueComboText(HWND dialog, int id, const DLString& text) {
  if (text.GetLength() == 0) return;
  if (SendDlgItemMessageW(dialog, id, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                          reinterpret_cast<LPARAM>(text.GetData())) != CB_ERR)
    return;
  SendDlgItemMessageW(dialog, id, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.GetData()));
}

void RefillReasonBox(HWND dialog, int id, const CRedactionOptions* options) {
  // What the user typed in an editable box is its window text, which the refill keeps unless the
  // options name their current reason.
  SendDlgItemMessageW(dialog, id, CB_RESETCONTENT, 0, 0);
  FillReasonBox(dialog, id, options);
}

}  // namespace OXU
