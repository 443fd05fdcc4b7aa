// The "Checkview" question: the instructions a checkview gives its reviewers, or a reviewer's
// reply to it, typed in one multi-line box under a label that says which.
#pragma once

#include <cstdint>

#include "foundation/DLString.h"
#include "platform/win/Win.h"

namespace OXU {

class IMarkupDialogOwner;

class CheckviewEditCtrl {
 public:
  static constexpr int kTemplate = 3671;
  static constexpr int kHelp = 3672, kText = 3673, kLabel = 3674;
  static constexpr int kReplyHelpTopic = 45, kInstructionsHelpTopic = 27;

  CheckviewEditCtrl(IMarkupDialogOwner* owner, bool replyMode) : owner_(owner), replyMode_(replyMode) {}

  // An empty label keeps the template's.
  void SetLabel(const DLString& label) { label_ = label; }
  void SetText(const DLString& text) { text_ = text; }
  // After OK: what was typed.
  const DLString& GetText() const { return text_; }
  // IDOK or IDCANCEL; -1 when the dialog could not be made.
  intptr_t DoModal(HWND parent);

 private:
  static INT_PTR Procedure(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

  IMarkupDialogOwner* owner_;
  bool replyMode_;
  DLString label_;
  DLString text_;
};

}  // namespace OXU
