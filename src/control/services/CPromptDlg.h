// The question a stamp asks its user for one of its texts: the token's parameter is the
// question, its value the answer offered. Lives for one question.
#pragma once

#include <cstdint>

#include "foundation/DLString.h"
#include "platform/win/WinTypes.h"

namespace OXU {

class IControlOwner;

class CPromptDlg {
 public:
  static constexpr int kTemplate = 2396;
  static constexpr int kQuestion = 2407;
  static constexpr int kAnswer = 2404;
  static constexpr int kHelp = 2405;
  // The longest answer taken.
  static constexpr int kAnswerLimit = 255;

  // A question that is not empty is shown with a colon after it.
  CPromptDlg(IControlOwner* owner, const DLString& question, const DLString& answer);

  // IDOK with the typed text as the answer, IDCANCEL, or -1 when the dialog could not be made.
  intptr_t DoModal(HWND parent);
  const DLString& GetAnswer() const { return answer_; }

 private:
  static INT_PTR Procedure(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

  IControlOwner* owner_;
  DLString question_;
  DLString answer_;
};

}  // namespace OXU
