// The modal three-way question: Yes, No and, unless switched off, Cancel, on one row below the
// question.
#pragma once

#include <cstdint>

#include "foundation/DLString.h"
#include "platform/win/Win.h"

namespace OXU {

class CYesNoOrCancelDlg {
 public:
  static constexpr int kTemplate = 267;
  static constexpr int kYes = 1;
  static constexpr int kNo = 618;
  static constexpr int kCancel = 2;
  static constexpr int kText = 619;
  enum Choice { kChoiceYes = 0, kChoiceNo = 1, kChoiceCancel = 2 };

  CYesNoOrCancelDlg() = default;

  // 1 (Yes), 618 (No) or 2 (Cancel); -1 when the dialog could not be made.
  intptr_t DoModal(HWND parent);
  void SetText(const DLString& text);
  void SetCaption(const DLString& caption);
  void SetShowCancel(bool show);
  Choice GetChoice() const { return choice_; }

 private:
  static INT_PTR Procedure(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
  void LayoutButtons();

  HWND window_ = nullptr;
  DLString text_;
  DLString caption_;
  bool showCancel_ = true;
  Choice choice_ = kChoiceYes;
};

}  // namespace OXU
