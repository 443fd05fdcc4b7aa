// The modal "Redaction Results" dialog: how many redactions an automatic redaction created and
// how many it took away, one line each, with one OK button.
#pragma once

#include <cstdint>

#include "foundation/DLString.h"
#include "platform/win/WinTypes.h"

namespace OXU {

class CAutoRedactionResultsDlg {
 public:
  static constexpr int kTemplate = 794;
  static constexpr int kMessage = 793;
  static constexpr int kOk = 791;
  // What the dialog ends with for its OK button; Enter ends it with IDOK, Escape with IDCANCEL.
  static constexpr int kEndedByOk = 33;

  // `centreOver` is the window the dialog is centred on.
  explicit CAutoRedactionResultsDlg(HWND centreOver) : centreOver_(centreOver) {}

  // The end code: 33, 1 (Enter), 2 (Escape or the close box), or -1 when it could not be made.
  intptr_t DoModal(HWND parent);
  void SetText(const DLString& text);

  // The message: the created count with `createdSuffix` when anything was created or nothing
  // was removed, then, on its own line, the removed count with `removedSuffix` when anything
  // was removed.
  static DLString ComposeText(int created, int removed, const DLString& createdSuffix, const DLString& removedSuffix);

 private:
  static INT_PTR Procedure(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

  HWND centreOver_;
  HWND window_ = nullptr;
  DLString text_;
};

}  // namespace OXU
