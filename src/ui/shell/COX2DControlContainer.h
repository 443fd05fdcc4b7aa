// The container that every bar, panel, dialog and manager derives from: it knows the control
// that owns it and answers customisation, command states, the mouse tool and readiness from it,
// sends its notifications to the control window, keeps the skin table of the widgets' pictures
// and maps pop-up menus to the pseudo command ids the customisation knows them by.
#pragma once

#include "ui/shell/COXControlContainer.h"
#include "ui/shell/IContainerOwner.h"

namespace OXU {

class CGenericStatusDlg;

class COX2DControlContainer : public COXControlContainer {
 public:
  COX2DControlContainer(HWND parentWindow, IContainerOwner* owner);

  HWND GetOwnerHwnd() const override;
  void PostCustomButtonInvoked(int32_t oxid) override;
  void PostContextMenu(int32_t value) override;
  void NotifyOwner(HWND window) override;
  void GetCtrlCustomizationState(int32_t oxid, int32_t& bits) const override;
  int32_t GetCtrlState(int32_t oxid) const override;
  void GetCommandState(int32_t command, int32_t& state) const override;
  int32_t GetCurrentMouseTool() const override;
  int FindSubmenuPosition(int32_t pseudoId, HMENU menu) const override;
  int32_t MapCommandId(int32_t firstItemId) const override;
  bool IsReady() const override;
  bool GetControlProperty(int32_t key, int32_t& value) const override;

  // A side panel's number among the control's panels; 0 for a container that is none.
  virtual int32_t GetPanelId() const { return 0; }
  // What a container shows of the markups or the document goes when a markup file closes, a
  // document opens, or the view is reset as its document closes.
  virtual void OnMarkupClosed() {}
  virtual void OnDocumentLoaded() {}
  virtual void OnViewReset() {}

  void CancelOperation(int32_t) override { cancelRequested_ = true; }
  // Runs the operation under a modal status dialog, which is visible only when the host allows
  // it and `showDialog` asks for it, and offers Cancel on the same terms. Nothing without an
  // owner or its parameters.
  void RunModal(int32_t operation, bool allowCancel, bool showDialog, bool marquee);
  void RunModalNoCancel(int32_t operation, bool showDialog, bool marquee);
  // The running status dialog's window, else the container's.
  HWND GetEffectiveHwnd() const;
  CGenericStatusDlg* ActiveStatus() const { return activeStatus_; }
  // Asked by every progress call of the running operation: once a cancel was seen, every
  // later call of the same run answers stop.
  bool ShouldStopOperation();
  // The run asked to stop, or stopped.
  bool WasOperationCancelled() const { return cancelRequested_ || operationCancelled_; }
  // A new run starts with neither flag set.
  void BeginOperation() { cancelRequested_ = operationCancelled_ = false; }

 private:
  void RunUnderStatus(int32_t operation, bool cancellable, bool allowCancel, bool showDialog, bool marquee);

  bool cancelRequested_ = false;
  bool operationCancelled_ = false;
  CGenericStatusDlg* activeStatus_ = nullptr;
  IContainerOwner* owner_;
  CUICustomizationManager* customizationManager_;
};

}  // namespace OXU
