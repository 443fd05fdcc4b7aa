// The print driver's host in a program without a window: the document, view and application it
// prints, no status dialog (the job runs unattended and is never cancelled), and the names of
// printers that refused a job, for the program's error message.
#pragma once

#include <string>

#include "ui/tasks/IPrintHost.h"

namespace OXU {
class CRedlineableDisplayListApp;
}

namespace printhost {

class PrintHostAdapter final : public OXU::IPrintHost {
 public:
  // `reasons` and `notes`: the redaction reason report and the changemark notes are asked for.
  PrintHostAdapter(OXU::CRedlineableDisplayListApp& app, OXU::ZODView& view, OXU::ZODDocument& document,
                   OXU::DLString title, bool reasons, bool notes)
      : app_(app), view_(view), document_(document), title_(std::move(title)), reasons_(reasons), notes_(notes) {}

  OXU::CDisplayListApp* GetApp() override;
  OXU::ZODView* GetView() override { return &view_; }
  OXU::ZODDocument* GetDocument() override { return &document_; }
  OXU::IRedlineableDocument* GetMarkups() override { return nullptr; }
  OXU::DLString GetDocumentTitle() override { return title_; }
  int GetCurrentPage() override { return 0; }
  float GetViewRotation() override { return 0.0f; }
  bool GetVisibleCorners(OXU::DLPoint[4]) override { return false; }
  double GetCalibratedFactor(int) override { return 1.0; }
  // The reports are printed when asked; the job itself finds whether there is anything in them.
  bool HasChangemarks() override { return notes_; }
  bool HasPendingRedactions() override { return reasons_; }
  // The document's print right (a program has no AllowPrinting of a host page).
  bool MayPrint() override;
  bool ShowsStatusDialog() override { return false; }
  HWND GetDialogParent() override { return nullptr; }
  void ReportNoPrinter() override {}
  void ReportJobRefused(const OXU::DLString& printer) override;
  void OnPageOutput(int, int) override {}
  void OnPrintJobComplete(const OXU::DLString&, int) override {}

  const std::string& RefusedBy() const { return refusedBy_; }

 private:
  OXU::CRedlineableDisplayListApp& app_;
  OXU::ZODView& view_;
  OXU::ZODDocument& document_;
  OXU::DLString title_;
  bool reasons_;
  bool notes_;
  std::string refusedBy_;
};

class UnattendedProgress final : public OXU::IPrintProgress {
 public:
  bool CancelRequested() const override { return false; }
  void ShowPage(int, int) override {}
};

}  // namespace printhost
