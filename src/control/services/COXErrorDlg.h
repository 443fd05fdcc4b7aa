// The error dialog: the message and its details in one read-only box that the dialog sizes to
// the text, an OK button and, for codes with a help topic, a Help button.
#pragma once

#include <cstdint>

#include "foundation/DLString.h"
#include "platform/win/WinTypes.h"

namespace OXU {

class IControlOwner;

class COXErrorDlg {
 public:
  static constexpr int kTemplate = 478;
  static constexpr int kOk = 925;
  static constexpr int kHelp = 930;
  static constexpr int kText = 929;
  static constexpr int kTextMirror = 957;

  explicit COXErrorDlg(IControlOwner* owner) : owner_(owner) {}

  void SetMessage(const DLString& message) { message_ = message; }
  void SetTitle(const DLString& title) { title_ = title; }
  void SetHelpVisible(bool visible) { helpVisible_ = visible; }
  void SetHelpTopic(uint16_t topic) { helpTopic_ = topic; }
  bool WasHelpPressed() const { return helpPressed_; }
  // Runs modally; 925 (OK), 2 (cancel) or -1 when the dialog could not be made.
  intptr_t DoModal(HWND parent);

 private:
  static INT_PTR Procedure(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
  void OnInitDialog(HWND dialog);
  void Layout(HWND dialog);

  IControlOwner* owner_;
  DLString message_;
  DLString title_;
  int textLeft_ = 0;
  int textTop_ = 0;
  int textWidth_ = 0;
  int textHeight_ = 0;
  bool okVisible_ = true;
  bool helpVisible_ = false;
  bool helpPressed_ = false;
  uint16_t helpTopic_ = 0;
};

}  // namespace OXU
