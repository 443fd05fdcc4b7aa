// The control as the print driver sees it: its application, view and document, the leave to
// print (the host's AllowPrinting and the document's print right), the status dialog parameter,
// error 17 and the print events; and for the Print dialog, the print banner editor and help.
#pragma once

#include "ui/tasks/IPrintDialogOwner.h"
#include "ui/tasks/IPrintHost.h"

namespace OXU {

class COrlixXView;

class ControlPrintHost final : public IPrintHost, public IPrintDialogOwner {
 public:
  explicit ControlPrintHost(COrlixXView& view) : view_(view) {}

  CDisplayListApp* GetApp() override;
  ZODView* GetView() override;
  ZODDocument* GetDocument() override;
  IRedlineableDocument* GetMarkups() override;
  DLString GetDocumentTitle() override;
  int GetCurrentPage() override;
  float GetViewRotation() override;
  bool GetVisibleCorners(DLPoint corners[4]) override;
  double GetCalibratedFactor(int page) override;
  bool HasChangemarks() override;
  bool HasPendingRedactions() override;
  bool MayPrint() override;
  bool ShowsStatusDialog() override;
  HWND GetDialogParent() override;
  void ReportNoPrinter() override;
  void ReportJobRefused(const DLString& printer) override;
  void OnPageOutput(int pageNumber, int totalPages) override;
  void OnPrintJobComplete(const DLString& jobName, int totalPages) override;
  void EditPrintBanners() override;
  void ShowHelpTopic(int topic) override;
  bool PrintsComparedPages() override;

 private:
  COrlixXView& view_;
};

}  // namespace OXU
