// The prompt that closes review markups: it lists the open review markups by file name and
// closes the ones the user selects.
#pragma once

#include <cstdint>

#include "platform/win/Win.h"

namespace OXU {

class IMarkupDialogOwner;
class IReviewMarkupList;

class CDLCMCloseCtrl {
 public:
  static constexpr int kTemplate = 196;
  static constexpr int kList = 459;
  static constexpr int kHelp = 458;
  // A selection this large is refused: the user is told to choose fewer.
  static constexpr int kMaxSelected = 500;
  static constexpr int kHelpTopic = 6;
  static constexpr unsigned kTooManyString = 462;

  CDLCMCloseCtrl(IMarkupDialogOwner* owner, IReviewMarkupList* markups) : owner_(owner), markups_(markups) {}

  // IDOK after the selected review markups were closed, IDCANCEL otherwise; -1 when the dialog
  // could not be made.
  intptr_t DoModal(HWND parent);

 private:
  static INT_PTR Procedure(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
  void OnInitDialog(HWND dialog);
  // False, with the reason shown, when the selection is too large to close.
  bool CloseSelected(HWND dialog);

  IMarkupDialogOwner* owner_;
  IReviewMarkupList* markups_;
};

}  // namespace OXU
