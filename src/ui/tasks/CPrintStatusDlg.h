// The modal dialog a print job runs under: the job name, a progress bar that steps once a page,
// the page and copy counters and Cancel. It starts the driver's job loop once it is shown and
// closes itself when the loop returns; a hidden one is shrunk to nothing and cannot be cancelled.
#pragma once

#include "platform/win/WinTypes.h"
#include "ui/tasks/IPrintHost.h"

namespace OXU {

class ZODPrintCtrl;

class CPrintStatusDlg final : public IPrintProgress {
 public:
  static constexpr int kTemplate = 142;
  static constexpr int kCancel = 319;
  static constexpr int kProgress = 320;
  static constexpr int kJobName = 321;
  static constexpr int kPage = 323;
  static constexpr int kTotal = 324;
  static constexpr int kCopy = 325;
  // The progress bar's units per page (its default step).
  static constexpr int kUnitsPerPage = 10;

  CPrintStatusDlg(ZODPrintCtrl& driver, bool fromDialog, bool hidden)
      : driver_(driver), fromDialog_(fromDialog), hidden_(hidden) {}

  intptr_t DoModal(HWND parent);
  bool CancelRequested() const override { return cancelled_; }
  void ShowPage(int pageOfJob, int copy) override;

 private:
  static INT_PTR Procedure(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
  void OnInitDialog();

  ZODPrintCtrl& driver_;
  bool fromDialog_;
  bool hidden_;
  bool cancelled_ = false;
  bool started_ = false;
  HWND window_ = nullptr;
};

}  // namespace OXU
