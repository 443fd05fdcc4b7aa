// The small progress window of a copy of changemarks with their images: it runs the copy once it
// shows and ends when the copy returns. The control's copy-progress callback finds the running
// one and updates its text and bar.
#pragma once

#include <functional>

#include "foundation/DLString.h"
#include "platform/win/Win.h"

namespace OXU {

class IContainerOwner;

class ChangemarksCopyStatusDlg {
 public:
  static constexpr int kTemplate = 1178;
  static constexpr int kText = 920;
  static constexpr int kProgress = 921;
  static constexpr unsigned kPreparingString = 1172;
  static constexpr UINT kEndMessage = WM_USER + 111;
  static constexpr UINT kRunMessage = WM_USER + 112;

  ChangemarksCopyStatusDlg(IContainerOwner* owner, std::function<void()> copy)
      : owner_(owner), copy_(std::move(copy)) {}

  // -1 when it ran (or could not, without an owner).
  intptr_t DoModal(HWND parent);
  // The text changes only when it differs; a restart sets the bar to 0 first.
  void UpdateProgress(const DLString& text, int percent, bool restart);
  // The window of this thread that is running a copy, or null.
  static ChangemarksCopyStatusDlg* Running();

 private:
  static INT_PTR Procedure(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
  void OnInitDialog(HWND dialog);

  IContainerOwner* owner_;
  std::function<void()> copy_;
  HWND window_ = nullptr;
  bool started_ = false;
};

}  // namespace OXU
