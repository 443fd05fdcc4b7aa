// The question before markups that do not fit the open document are shown: continue opening
// them or not.
#pragma once

#include <cstdint>

#include "platform/win/Win.h"

namespace OXU {

class IMarkupDialogOwner;

class CMrkExtentsMismatchDlg {
 public:
  static constexpr int kTemplate = 3804;
  static constexpr int kContinue = 3805;
  static constexpr int kCancel = 3806;
  static constexpr int kHelp = 3807;
  static constexpr int kHelpTopic = 4;

  explicit CMrkExtentsMismatchDlg(IMarkupDialogOwner* owner) : owner_(owner) {}

  // 3805 (Continue), 3806 (Cancel) or IDCANCEL (the window closed); -1 when the dialog could
  // not be made.
  intptr_t DoModal(HWND parent);
  bool Continues() const { return continues_; }

 private:
  static INT_PTR Procedure(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

  IMarkupDialogOwner* owner_;
  bool continues_ = false;
};

}  // namespace OXU
