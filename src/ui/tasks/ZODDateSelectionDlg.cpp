#include "ui/tasks/ZODDateSelectionDlg.h"

#include <ctime>

#include "platform/res/ResourceWindows.h"
#include "platform/win/Win.h"
#include "platform/win/controls/CommonControls.h"
#include "platform/win/dialogs/Dialogs.h"
#include "ui/shell/DialogHelpers.h"
#include "ui/shell/ShellModule.h"

namespace OXU {

namespace {

constexpr WORD kLastYear = 3000;

}  // namespace

SYSTEMTIME ZODDateSelectionDlg::LocalDate(std::time_t moment) {
  std::tm local{};
  localtime_r(&moment, &local);
  SYSTEMTIME date{};
  date.wYear = static_cast<WORD>(local.tm_year + 1900);
  date.wMonth = static_cast<WORD>(local.tm_mon + 1);
  date.wDay = static_cast<WORD>(local.tm_mday);
  date.wDayOfWeek = static_cast<WORD>(local.tm_wday);
  return date;
}

intptr_t ZODDateSelectionDlg::DoModal(HWND parent) {
  return DialogBoxParamW(ShellModule(), MAKEINTRESOURCEW(kTemplate), parent, &Procedure, reinterpret_cast<LPARAM>(this));
}

INT_PTR ZODDateSelectionDlg::Procedure(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  auto* self = static_cast<ZODDateSelectionDlg*>(BindDialogObject(dialog, message, lParam));
  if (self == nullptr) return FALSE;
  if (message == WM_INITDIALOG) {
    self->OnInitDialog(dialog);
    return TRUE;
  }
  // The calendar's selection notifications need nothing: OK reads the selection.
  if (message == WM_NOTIFY) return TRUE;
  if (message != WM_COMMAND || HIWORD(wParam) != BN_CLICKED) return FALSE;
  switch (LOWORD(wParam)) {
    case kOk:
      SendDlgItemMessageW(dialog, kCalendar, MCM_GETCURSEL, 0, reinterpret_cast<LPARAM>(&self->date_));
      EndDialog(dialog, kOk);
      return TRUE;
    case kCancel: EndDialog(dialog, kCancel); return TRUE;
    case IDCANCEL: EndDialog(dialog, IDCANCEL); return TRUE;
    default: return FALSE;
  }
}

void ZODDateSelectionDlg::OnInitDialog(HWND dialog) {
  SYSTEMTIME range[2] = {LocalDate(std::time(nullptr) + 86400), SYSTEMTIME{}};
  range[1].wYear = kLastYear;
  range[1].wMonth = 12;
  range[1].wDay = 31;
  SendDlgItemMessageW(dialog, kCalendar, MCM_SETRANGE, GDTR_MIN | GDTR_MAX, reinterpret_cast<LPARAM>(range));
  SendDlgItemMessageW(dialog, kCalendar, MCM_SETCURSEL, 0, reinterpret_cast<LPARAM>(&date_));
  CentreOverWindow(dialog, GetParent(dialog));
}

}  // namespace OXU
