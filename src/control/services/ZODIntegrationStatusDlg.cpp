/*
 * Runs one document request on a worker thread under a modal dialog loop and hands the answer back
 * through plain member fields. DoModal reaches OnInitDialog through Procedure, which starts Fetch;
 * Fetch fills the result fields without a lock and posts kFetchDone, and OnFetchDone then ends the
 * loop. The join is what makes those fields readable: DoModal joins before it returns, so the
 * result getters are meant to be read after that.
 */
#include "control/services/ZODIntegrationStatusDlg.h"

#include <system_error>

#include "control/services/ControlStringIds.h"
#include "control/services/IIntegrationOwner.h"
#include "control/services/ZODIntegrationManager.h"
#include "platform/res/ResourceWindows.h"
#include "platform/res/Resources.h"
#include "platform/win/Win.h"
#include "platform/win/dialogs/Dialogs.h"
#include "ui/shell/DialogHelpers.h"

namespace OXU {

ZODIntegrationStatusDlg::ZODIntegrationStatusDlg(HWND parent, IIntegrationOwner* owner)
    : parent_(parent), owner_(owner) {}

// The worker writes into this object: it must be done before the object goes.
ZODIntegrationStatusDlg::~ZODIntegrationStatusDlg() { JoinWorker(); }

void ZODIntegrationStatusDlg::JoinWorker() {
  if (worker_.joinable()) worker_.join();
}

INT_PTR ZODIntegrationStatusDlg::DoModal(HWND owner) {
  HINSTANCE module = owner_ != nullptr ? owner_->GetResourceModule() : nullptr;
  // The dialog is ended with -1 whether the fetch worked or not, so the return value tells nothing
  // about success; GetResultPath does.
  const INT_PTR result = DialogBoxParamW(module, MAKEINTRESOURCEW(kTemplate), owner != nullptr ? owner : parent_,
                                         &Procedure, reinterpret_cast<LPARAM>(this));
  // However the loop ended, the results are read only once the worker has written them.
  JoinWorker();
  dialog_ = nullptr;
  return result;
}

INT_PTR ZODIntegrationStatusDlg::Procedure(HWND dialog, UINT message, WPARAM, LPARAM lParam) {
  auto* self = static_cast<ZODIntegrationStatusDlg*>(BindDialogObject(dialog, message, lParam));
  if (self == nullptr) return FALSE;
  switch (message) {
    case WM_INITDIALOG:
      self->OnInitDialog(dialog);
      return TRUE;
    case WM_SHOWWINDOW:
    case WM_DESTROY:
      return TRUE;
    case kFetchDone:
      self->OnFetchDone();
      return TRUE;
    case WM_TIMER:
      ++self->ticks_;
      return TRUE;
    default:
      return FALSE;
  }
}

void ZODIntegrationStatusDlg::OnInitDialog(HWND dialog) {
  dialog_ = dialog;
  if (owner_ == nullptr) {
    EndDialog(dialog, -1);
    return;
  }
  CentreOverWindow(dialog, owner_->GetControlWindow());
  SetDlgItemTextW(dialog, kStatusText, res::LoadString(owner_->GetResourceModule(), ControlString::kRequestingDocument).c_str());
  resultPath_.Empty();
  RECT rect{};
  GetWindowRect(dialog, &rect);
  SetWindowPos(dialog, nullptr, rect.left, rect.top, 0, 0, SWP_NOZORDER | SWP_NOACTIVATE);
  StartTimer();
  try {
    worker_ = std::thread([this] { Fetch(); });
  } catch (const std::system_error&) {
    // No worker, no completion message: the request ends at once with an empty result.
    StopTimer();
    EndDialog(dialog, -1);
  }
}

void ZODIntegrationStatusDlg::Fetch() {
  // Whatever id holds after the call becomes resultPath_, while requestedId_ stays as it was set.
  DLString id = requestedId_;
  DLString extension;
  DLString key;
  const uint8_t* data = nullptr;
  uint64_t size = 0;
  bool byteRange = false;
  try {
    if (manager_ != nullptr && manager_->FetchDocument(id, extension, data, size, key, byteRange)) {
      // An in-memory result needs both a pointer and a size. The byte-range flag is looked at only
      // when one is lacking. The pointer alone is stored here, not a copy of the bytes.
      if (data != nullptr && size != 0) {
        extension_ = extension;
        data_ = data;
        dataSize_ = size;
      } else if (byteRange) {
        byteRange_ = true;
      }
      resultPath_ = id;
      key_ = key;
    }
  } catch (...) {
    resultPath_.Empty();
  }
  // Posted after a failure or an exception too, because nothing else ends the modal loop once the
  // worker has started.
  PostMessageW(dialog_, kFetchDone, 0, 0);
}

void ZODIntegrationStatusDlg::OnFetchDone() {
  StopTimer();
  EndDialog(dialog_, -1);
  JoinWorker();
}

void ZODIntegrationStatusDlg::StartTimer() {
  StopTimer();
  if (dialog_ != nullptr) timerId_ = SetTimer(dialog_, kTimerId, kTimerPeriod, nullptr);
}

void ZODIntegrationStatusDlg::StopTimer() {
  if (timerId_ != 0) KillTimer(dialog_, timerId_);
  timerId_ = 0;
  ticks_ = 0;
}

}  // namespace OXU
