// What the print driver needs of the control that owns it, without knowing the control: the
// application, view and document it prints, the rights and parameters that allow printing, the
// page the user looks at, and the events and errors a job reports to the host.
#pragma once

#include "foundation/DLString.h"
#include "geometry/DLPoint.h"
#include "platform/win/WinTypes.h"

namespace OXU {

class CDisplayListApp;
class IRedlineableDocument;
class ZODDocument;
class ZODView;

class IPrintHost {
 public:
  virtual ~IPrintHost() = default;
  // Null while the control has no document open; the application holds the printer and the
  // settings store.
  virtual CDisplayListApp* GetApp() = 0;
  virtual ZODView* GetView() = 0;
  virtual ZODDocument* GetDocument() = 0;
  // The markup layers of the document, or null.
  virtual IRedlineableDocument* GetMarkups() = 0;
  virtual DLString GetDocumentTitle() = 0;
  virtual int GetCurrentPage() = 0;
  // The view's rotation in degrees.
  virtual float GetViewRotation() = 0;
  // The four corners of what the view shows, in page coordinates: (left, bottom), (right,
  // bottom), (right, top), (left, top); false without a view window.
  virtual bool GetVisibleCorners(DLPoint corners[4]) = 0;
  // The measurement scale of a page; 1 when it has none.
  virtual double GetCalibratedFactor(int page) = 0;
  virtual bool HasChangemarks() = 0;
  // The document holds redactions not yet applied.
  virtual bool HasPendingRedactions() = 0;
  // The host allows printing and the document grants its print right.
  virtual bool MayPrint() = 0;
  // The print status dialog is shown (it runs hidden otherwise).
  virtual bool ShowsStatusDialog() = 0;
  virtual HWND GetDialogParent() = 0;

  // Error 17: there is no printer.
  virtual void ReportNoPrinter() = 0;
  // The printer named refused to open the job of a copy.
  virtual void ReportJobRefused(const DLString& printer) = 0;
  // Before each page printed: its number from 1 and the entries of the page list.
  virtual void OnPageOutput(int pageNumber, int totalPages) = 0;
  // After a job that printed and was not cancelled.
  virtual void OnPrintJobComplete(const DLString& jobName, int totalPages) = 0;
};

// Where a running job shows its progress and learns that the user cancelled.
class IPrintProgress {
 public:
  virtual ~IPrintProgress() = default;
  virtual bool CancelRequested() const = 0;
  // Before each page: the page of the job from 1 (all copies) and the copy from 1.
  virtual void ShowPage(int pageOfJob, int copy) = 0;
};

}  // namespace OXU
