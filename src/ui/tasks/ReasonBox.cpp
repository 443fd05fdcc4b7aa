#include "ui/tasks/ReasonBox.h"

#include <string>

#include "platform/win/Win.h"
#include "platform/win/controls/Controls.h"
#include "platform/win/dialogs/Dialogs.h"
#include "ui/customisation/options/CRedactionOptions.h"
#include "ui/shell/DialogHelpers.h"

namespace OXU {

namespace {

bool IsDropDownList(HWND combo) { return (GetWindowLongW(combo, GWL_STYLE) & CBS_DROPDOWNLIST) == CBS_DROPDOWNLIST; }

}  // namespace

std::vector<ComboBoxStyleUpdater::Record> ReasonBoxStyle(int id, const CRedactionOptions* options) {
  if (options != nullptr && options->GetAllowUserReasons()) return {};
  // A drop-down list whose text scrolls, sorted when the resource sorts it.
  return {ComboBoxStyleUpdater::Record{3, CBS_DROPDOWNLIST | CBS_AUTOHSCROLL, id, 0}};
}

void FillReasonBox(HWND dialog, int id, const CRedactionOptions* options) {
  HWND combo = GetDlgItem(dialog, id);
  const bool userReasons = options != nullptr && options->GetAllowUserReasons();
  if (SendMessageW(combo, CB_GETCOUNT, 0, 0) == 0 && options != nullptr)
    for (const DLString& reason : options->GetReasons())
      SendMessageW(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(reason.GetData()));
  const DLString current = options != nullptr ? options->GetLastUsedReason() : DLString();
  LRESULT index = SendMessageW(combo, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                               reinterpret_cast<LPARAM>(current.GetData()));
  if (index == CB_ERR) index = userReasons ? -1 : 0;
  SendMessageW(combo, CB_SETCURSEL, static_cast<WPARAM>(index), 0);
}

DLString ReasonBoxText(HWND dialog, int id) {
  HWND combo = GetDlgItem(dialog, id);
  if (!IsDropDownList(combo)) return DialogItemText(dialog, id);
  const LRESULT selected = SendMessageW(combo, CB_GETCURSEL, 0, 0);
  if (selected == CB_ERR) return DLString();
  std::u16string text(static_cast<size_t>(SendMessageW(combo, CB_GETLBTEXTLEN, static_cast<WPARAM>(selected), 0)) + 1,
                      u'\0');
  SendMessageW(combo, CB_GETLBTEXT, static_cast<WPARAM>(selected), reinterpret_cast<LPARAM>(text.data()));
  return DLString(text.c_str());
}

}  // namespace OXU
