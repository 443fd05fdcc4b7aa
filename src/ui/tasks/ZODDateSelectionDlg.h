// "Expiration Date": a calendar on which the day a secure container expires is picked, from
// tomorrow to the end of the year 3000.
#pragma once

#include <ctime>

#include "platform/kernel/clock.h"
#include "platform/win/WinTypes.h"

namespace OXU {

class ZODDateSelectionDlg {
 public:
  static constexpr int kTemplate = 952;
  static constexpr int kOk = 955;
  static constexpr int kCancel = 956;
  static constexpr int kCalendar = 958;

  // The date shown first and, after OK, the date picked; owned by the caller.
  explicit ZODDateSelectionDlg(SYSTEMTIME& date) : date_(date) {}

  // The local calendar day of a moment, as the calendar shows and answers it.
  static SYSTEMTIME LocalDate(std::time_t moment);

  // kOk, kCancel, or IDCANCEL (2) on Escape.
  intptr_t DoModal(HWND parent);

 private:
  static INT_PTR Procedure(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
  void OnInitDialog(HWND dialog);

  SYSTEMTIME& date_;
};

}  // namespace OXU
