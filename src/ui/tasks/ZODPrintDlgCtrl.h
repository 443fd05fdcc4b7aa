// The modal Print dialog: the printer and its set-up, the General and Scale pages in a tab strip
// (General alone while compared documents are shown together), the sizes of the output on the
// paper, and the buttons that start the job, open the print banner editor, help and the
// defaults dialog. The settings live in the print driver; the dialog and its page change them
// there and the job runs under the print status dialog once the dialog has closed.
#pragma once

#include <memory>

#include "platform/win/WinConstants.h"
#include "platform/win/WinTypes.h"

namespace OXU {

class IPrintDialogOwner;
class ZODPrintCtrl;
class ZODPrtGeneralOptsCtrl;
class ZODPrtScaleOptsCtrl;

class ZODPrintDlgCtrl {
 public:
  static constexpr int kTemplate = 132;
  static constexpr int kPrint = 1;
  static constexpr int kCancel = 2;
  static constexpr int kHelp = 3;
  static constexpr int kBanners = 333;
  static constexpr int kDefaults = 684;
  static constexpr int kPrinterName = 269;
  static constexpr int kPrinterSetup = 268;
  static constexpr int kTabs = 272;
  static constexpr int kPreview = 270;
  static constexpr int kActualSize = 314;
  static constexpr int kCurrentScaling = 315;
  static constexpr int kScaledOutput = 316;
  static constexpr int kPaperSize = 317;
  static constexpr int kPrintableArea = 318;
  static constexpr int kCropped = 713;
  static constexpr int kRotated = 714;
  static constexpr int kPageNumber = 715;
  static constexpr int kHelpTopic = 51;
  // Sent to the dialog when its printer changed.
  static constexpr UINT kPrinterChanged = WM_USER + 121;

  ZODPrintDlgCtrl(ZODPrintCtrl& driver, IPrintDialogOwner* owner);
  ~ZODPrintDlgCtrl();
  ZODPrintDlgCtrl(const ZODPrintDlgCtrl&) = delete;
  ZODPrintDlgCtrl& operator=(const ZODPrintDlgCtrl&) = delete;

  // Runs the dialog over `parent`; after "Print" the job runs under the status dialog. IDOK
  // when the job was started, IDCANCEL when the dialog was cancelled.
  intptr_t DoModal(HWND parent);

  // The pages' calls after a change.
  void RefreshPreview();
  void EnablePrint(bool on);
  // Shows the driver's printer, the colours it offers and the output on its paper.
  void OnPrinterChanged();

 private:
  static INT_PTR Procedure(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
  void OnInitDialog();
  void OnCommand(int id);
  void BuildPages();
  void ShowPage(int tab);
  void RestrictToGeneralPage();
  void ShowPreviewTexts();
  void RunDefaultsDialog();

  ZODPrintCtrl& driver_;
  IPrintDialogOwner* owner_;
  HWND window_ = nullptr;
  std::unique_ptr<ZODPrtGeneralOptsCtrl> general_;
  std::unique_ptr<ZODPrtScaleOptsCtrl> scale_;
};

}  // namespace OXU
