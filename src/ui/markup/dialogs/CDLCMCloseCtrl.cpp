/*
 * Fills a list box with the open review markups and closes the chosen ones on OK. Each list item
 * carries the number of its markup, and closing works from those numbers, not from the names
 * shown. A selection that is too large keeps the dialog open; otherwise OK ends it, even with
 * nothing selected. The markup list belongs to the caller and must not change from elsewhere while
 * the dialog is up, since the numbers are taken once at the start.
 */
#include "ui/markup/dialogs/CDLCMCloseCtrl.h"

#include <vector>

#include "platform/res/ResourceWindows.h"
#include "platform/win/controls/Controls.h"
#include "platform/win/dialogs/Dialogs.h"
#include "ui/markup/dialogs/IMarkupDialogOwner.h"
#include "ui/markup/dialogs/IReviewMarkupList.h"
#include "ui/markup/dialogs/MarkupDialogMessage.h"
#include "ui/shell/DialogHelpers.h"
#include "ui/shell/ShellModule.h"

namespace OXU {

intptr_t CDLCMCloseCtrl::DoModal(HWND parent) {
  return DialogBoxParamW(ShellModule(), MAKEINTRESOURCEW(kTemplate), parent, &Procedure, reinterpret_cast<LPARAM>(this));
}

INT_PTR CDLCMCloseCtrl::Procedure(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  auto* self = static_cast<CDLCMCloseCtrl*>(BindDialogObject(dialog, message, lParam));
  if (self == nullptr) return FALSE;
  if (message == WM_INITDIALOG) {
    self->OnInitDialog(dialog);
    return TRUE;
  }
  if (message != WM_COMMAND || HIWORD(wParam) != BN_CLICKED) return FALSE;
  switch (LOWORD(wParam)) {
    case IDOK:
      if (self->CloseSelected(dialog)) EndDialog(dialog, IDOK);
      return TRUE;
    case IDCANCEL: EndDialog(dialog, IDCANCEL); return TRUE;
    case kHelp:
      if (self->owner_ != nullptr) self->owner_->DisplayHelpTopic(kHelpTopic);
      return TRUE;
    default: return FALSE;
  }
}

void CDLCMCloseCtrl::OnInitDialog(HWND dialog) {
  HWND list = GetDlgItem(dialog, kList);
  SendMessageW(list, LB_RESETCONTENT, 0, 0);
  // Without an owner or a markup list the dialog still opens, but with an empty list.
  if (owner_ == nullptr || markups_ == nullptr) return;
  CentreOverWindow(dialog, owner_->GetOwnerWindow());
  const int count = markups_->GetReviewMarkupCount();
  for (int index = 0; index < count; ++index) {
    DLString name = markups_->GetReviewMarkupFileName(index);
    const LRESULT item = SendMessageW(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(name.GetFileName()));
    // The number is kept with the item, so two markups with the same file name can still be told
    // apart. A negative result means that the string was not added, and there is no item to mark.
    if (item >= 0) SendMessageW(list, LB_SETITEMDATA, static_cast<WPARAM>(item), index);
  }
}

// From the last selected to the first, so that the numbers still to close stay valid.
bool CDLCMCloseCtrl::CloseSelected(HWND dialog) {
  HWND list = GetDlgItem(dialog, kList);
  const auto selected = static_cast<int>(SendMessageW(list, LB_GETSELCOUNT, 0, 0));
  // The limit itself is refused: 499 selected markups are closed, 500 are not.
  if (selected >= kMaxSelected) {
    ShowMarkupDialogMessage(dialog, kTooManyString);
    return false;
  }
  // The count is negative when the list box reports an error, which is treated like an empty
  // selection: nothing is closed and the dialog may end.
  if (selected <= 0 || markups_ == nullptr) return true;
  std::vector<int> items(static_cast<size_t>(selected));
  const auto got = static_cast<int>(
      SendMessageW(list, LB_GETSELITEMS, static_cast<WPARAM>(selected), reinterpret_cast<LPARAM>(items.data())));
  // With numbers 1 and 3 selected, 3 is closed first and 1 still names the same markup; the other
  // way round, closing 1 would turn 3 into 2. This relies on the items standing in the order of
  // their numbers. If fetching the selection fails, the count is negative and the loop does not
  // run.
  for (int i = got - 1; i >= 0; --i) {
    const LRESULT number = SendMessageW(list, LB_GETITEMDATA, static_cast<WPARAM>(items[static_cast<size_t>(i)]), 0);
    markups_->CloseReviewMarkup(static_cast<int>(number));
  }
  return true;
}

}  // namespace OXU
