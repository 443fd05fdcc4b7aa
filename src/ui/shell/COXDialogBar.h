// A bar or panel of the control that is a child dialog of the shell's resources: it makes its
// window from its template, builds its widgets when the dialog starts, lays them out again at
// every size and paints through the container's back buffer. What else a bar handles, it
// answers in HandleBarMessage.
#pragma once

#include "ui/shell/COX2DControlContainer.h"

namespace OXU {

class COXDialogBar : public COX2DControlContainer {
 public:
  ~COXDialogBar() override;

  HWND GetHwnd() const override { return window_; }

 protected:
  COXDialogBar(HWND parent, IContainerOwner* owner, int templateId);
  // Makes the window once the bar is whole, since the dialog's start calls back into it;
  // without a window the error stays the thread's last error.
  void CreateBarWindow(HWND parent);

  // WM_INITDIALOG, once the window is known.
  virtual void CreateControls() = 0;
  // WM_INITDIALOG after the widgets, and every WM_SIZE.
  virtual void LayoutBar() = 0;
  // The bar's other messages; false leaves a message to the dialog's default handling.
  virtual bool HandleBarMessage(UINT, WPARAM, LPARAM, LRESULT&) { return false; }
  // WM_DESTROY, while the widgets still have their windows.
  virtual void OnBarDestroyed() { DestroyControls(); }

 private:
  static INT_PTR Procedure(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
  bool HandleMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result);

  int templateId_;
  HWND window_ = nullptr;
};

}  // namespace OXU
