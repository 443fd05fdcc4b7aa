// The modal dialog behind a long operation: it starts the operation from its own first showing,
// shows its progress, offers Cancel when allowed, and ends when the operation returns. An
// invisible one is shrunk to nothing but still runs, with the wait cursor and the mouse captured.
#pragma once

#include <cstdint>

#include "foundation/DLString.h"
#include "platform/win/Win.h"

namespace OXU {

class COX2DControlContainer;

class CGenericStatusDlg {
 public:
  static constexpr int kTemplate = 3419;
  static constexpr int kText = 3847;
  static constexpr int kBar = 3845;
  static constexpr int kMarqueeBar = 3846;
  static constexpr int kCancel = 3853;

  CGenericStatusDlg(COX2DControlContainer* container, int32_t operationId)
      : container_(container), operationId_(operationId) {}

  // -1 when the operation ended (or the container has no owner window to run it for).
  intptr_t DoModal(HWND parent);
  void SetStatusText(const DLString& text, int position, bool reset);
  // Handles what waits in the queue (Cancel among it) between steps of the operation.
  void ServeQueue();
  void EnableCancel(bool enable);
  HWND GetWindow() const { return window_; }

  bool marquee = false;
  bool canCancel = false;
  bool visible = true;

 private:
  static INT_PTR Procedure(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
  void OnInitDialog();
  void RunOperation();
  bool HoldsThePointer() const { return !canCancel || !visible; }

  COX2DControlContainer* container_;
  int32_t operationId_;
  HWND window_ = nullptr;
  DLString text_;
  bool captured_ = false;
  // The operation runs now, and has run: the dialog closes only after it.
  bool running_ = false;
  bool ran_ = false;
};

}  // namespace OXU
