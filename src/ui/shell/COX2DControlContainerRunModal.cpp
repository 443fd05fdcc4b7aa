// Long operations under the modal status dialog.
#include "ui/shell/CGenericStatusDlg.h"
#include "ui/shell/COX2DControlContainer.h"
#include "ui/shell/StatusGuard.h"

namespace OXU {

void COX2DControlContainer::RunModal(int32_t operation, bool allowCancel, bool showDialog, bool marquee) {
  RunUnderStatus(operation, true, allowCancel, showDialog, marquee);
}

void COX2DControlContainer::RunModalNoCancel(int32_t operation, bool showDialog, bool marquee) {
  RunUnderStatus(operation, false, false, showDialog, marquee);
}

void COX2DControlContainer::RunUnderStatus(int32_t operation, bool cancellable, bool allowCancel, bool showDialog,
                                           bool marquee) {
  if (owner_ == nullptr || !owner_->HasParameters()) return;
  // Closing the document or destroying a container waits until the dialog has ended.
  StatusDialogScope running;
  owner_->SetOperationContainer(this, cancellable);
  BeginOperation();
  HWND focus = GetFocus();
  CGenericStatusDlg status(this, operation);
  activeStatus_ = &status;
  status.marquee = marquee;
  status.canCancel = cancellable && allowCancel && owner_->AllowsStatusCancel();
  status.visible = showDialog && owner_->AllowsStatusDialog();
  HCURSOR previous = SetCursor(LoadCursorW(nullptr, IDC_WAIT));
  status.DoModal(GetActiveWindow());
  activeStatus_ = nullptr;
  owner_->SetOperationContainer(nullptr, cancellable);
  if (focus != nullptr && IsWindow(focus)) SetFocus(focus);
  SetCursor(previous);
}

HWND COX2DControlContainer::GetEffectiveHwnd() const {
  if (activeStatus_ != nullptr && activeStatus_->GetWindow() != nullptr) return activeStatus_->GetWindow();
  return GetHwnd();
}

}  // namespace OXU
