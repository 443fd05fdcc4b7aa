/*
 * Runs a common dialog modally and keeps the error code per thread, so one thread's failure does
 * not show in another's CommDlgExtendedError.
 */
#include "platform/win/commdlg/CommonDialog.h"

#include "platform/win/commdlg/CommDlg.h"
#include "platform/win/dialogs/Dialogs.h"

namespace oxu::win {
namespace {

thread_local DWORD lastError = 0;

}  // namespace

void SetCommonDialogError(DWORD code) { lastError = code; }

INT_PTR RunCommonDialog(const std::vector<uint8_t>& bytes, HWND owner, DLGPROC proc, LPARAM param, ModalKind kind) {
  // Cleared first, so a cancel reports 0; a code set during the run survives unless the result is
  // -1.
  SetCommonDialogError(0);
  INT_PTR result = RunModalDialog(nullptr, bytes.data(), bytes.size(), 0, owner, proc, param, kind);
  if (result == -1) SetCommonDialogError(CDERR_DIALOGFAILURE);
  return result;
}

}  // namespace oxu::win

DWORD CommDlgExtendedError() { return oxu::win::lastError; }
