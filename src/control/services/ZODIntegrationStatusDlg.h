// The invisible modal dialog behind a threaded document request: its initialisation starts the
// worker that runs the manager's fetch, its modal loop keeps the control's windows answering
// while the integration works, and the worker's completion message ends it. The window stays at
// zero size, so nothing shows.
#pragma once

#include <cstdint>
#include <thread>

#include "foundation/DLString.h"
#include "platform/win/WinConstants.h"
#include "platform/win/WinTypes.h"

namespace OXU {

class IIntegrationOwner;
class ZODIntegrationManager;

class ZODIntegrationStatusDlg {
 public:
  static constexpr int kTemplate = 707;
  static constexpr int kStatusText = 708;
  // Posted by the worker when the fetch is done.
  static constexpr UINT kFetchDone = WM_USER + 118;
  static constexpr UINT_PTR kTimerId = 1006;
  static constexpr UINT kTimerPeriod = 400;

  ZODIntegrationStatusDlg(HWND parent, IIntegrationOwner* owner);
  // Waits for the worker when it still runs.
  ~ZODIntegrationStatusDlg();
  ZODIntegrationStatusDlg(const ZODIntegrationStatusDlg&) = delete;
  ZODIntegrationStatusDlg& operator=(const ZODIntegrationStatusDlg&) = delete;

  void SetManager(ZODIntegrationManager* manager) { manager_ = manager; }
  void SetRequestedId(const DLString& id) { requestedId_ = id; }
  // Runs modally with `owner` as the owner window; ends when the worker is done (at once when
  // it cannot start, with an empty result), and returns only once the worker has finished.
  INT_PTR DoModal(HWND owner);

  HWND GetHwnd() const { return dialog_; }
  // Empty means the fetch failed.
  const DLString& GetResultPath() const { return resultPath_; }
  // Given only for an in-memory result.
  const DLString& GetExtension() const { return extension_; }
  const DLString& GetKey() const { return key_; }
  const uint8_t* GetData() const { return data_; }
  uint64_t GetDataSize() const { return dataSize_; }
  bool IsByteRange() const { return byteRange_; }

 private:
  static INT_PTR Procedure(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
  void OnInitDialog(HWND dialog);
  void OnFetchDone();
  void StartTimer();
  void StopTimer();
  // The worker: the manager's fetch into the result fields, then the completion message.
  void Fetch();
  void JoinWorker();

  HWND parent_;
  IIntegrationOwner* owner_;
  ZODIntegrationManager* manager_ = nullptr;
  HWND dialog_ = nullptr;
  std::thread worker_;
  DLString requestedId_;
  DLString resultPath_;
  DLString extension_;
  DLString key_;
  const uint8_t* data_ = nullptr;
  uint64_t dataSize_ = 0;
  bool byteRange_ = false;
  UINT_PTR timerId_ = 0;
  uint32_t ticks_ = 0;
};

}  // namespace OXU
