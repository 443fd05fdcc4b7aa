#include "ui/tasks/ReasonBox.h"

#include <string>

#include "platform/win/Win.h"
#include "platform/win/controls/Controls.h"
#include "platform/win/dialogs/Dialogs.h"
#include "ui/customisation/options/CRedactionOptions.h"
#include "ui/shell/DialogHelpers.h"

namespace OXU {

namespace {

bool UserReasons(const CRedactionOptions* options) { return options != nullptr && options->GetAllowUserReasons(); }

// The combo box that holds the list: an extended combo box's inner one, else the box itself.
HWND ListCombo(HWND box) {
  COMBOBOXINFO info{};
  info.cbSize = sizeof(info);
  return box != nullptr && GetComboBoxInfo(box, &info) && info.hwndCombo != nullptr ? info.hwndCombo : box;
}

bool IsDropDownList(HWND box) {
  return (GetWindowLongW(ListCombo(box), GWL_STYLE) & CBS_DROPDOWNLIST) == CBS_DROPDOWNLIST;
}

}  // namespace

std::vector<ComboBoxStyleUpdater::Record> ReasonBoxStyle(int id, const CRedactionOptions* options) {
  if (UserReasons(options)) return {};
  // A drop-down list whose text scrolls, sorted when the resource sorts it.
  return {ComboBoxStyleUpdater::Record{3, CBS_DROPDOWNLIST | CBS_AUTOHSCROLL, id, 0}};
}

std::vector<ComboBoxStyleUpdater::Record> ExtendedReasonBoxStyle(int id, const CRedactionOptions* options) {
  if (!UserReasons(options)) return {};
  // The inner combo box is the one whose parent carries the id.
  return {ComboBoxStyleUpdater::Record{3, CBS_DROPDOWN | CBS_AUTOHSCROLL, id, 1}};
}

void FillReasonBox(HWND dialog, int id, const CRedactionOptions* options) {
  HWND combo = GetDlgItem(dialog, id);
  const bool userReasons = UserReasons(options);
  if (SendMessageW(combo, CB_GETCOUNT, 0, 0) == 0 && options != nullptr)
    for (const DLString& reason : options->GetReasons())
      SendMessageW(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(reason.GetData()));
  const DLString current = options != nullptr ? options->GetLastUsedReason() : DLString();
  LRESULT index = SendMessageW(combo, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                               reinterpret_cast<LPARAM>(current.GetData()));
  if (index == CB_ERR) index = userReasons ? -1 : 0;
  SendMessageW(combo, CB_SETCURSEL, static_cast<WPARAM>(index), 0);
  // A reason of the user's own shows as it was typed, listed in another case or not at all.
  if (userReasons && current.GetLength() > 0) SetWindowTextW(combo, current.GetData());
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
