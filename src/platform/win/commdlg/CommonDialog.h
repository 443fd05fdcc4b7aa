// What the common dialogs share: the last error they report and the runner of their templates.
#pragma once

#include <vector>

#include "platform/win/Modal.h"
#include "platform/win/WinTypes.h"

namespace oxu::win {

void SetCommonDialogError(DWORD code);

// Runs a dialog template built in code; IDOK, IDCANCEL, or -1 (reported as a dialog failure).
INT_PTR RunCommonDialog(const std::vector<uint8_t>& bytes, HWND owner, DLGPROC proc, LPARAM param, ModalKind kind);

}  // namespace oxu::win
