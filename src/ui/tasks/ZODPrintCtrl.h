// The viewer's print driver: the job settings (kept in the PrintOptions section of the settings
// store), the layout of every page on the paper, and the job loop over copies and pages that runs
// under the print status dialog, pumping messages between pages so that Cancel is served. The
// drawing of a page and the opening of printer jobs belong to the view's print job; this decides
// what is printed, in which order and with which parameters.
#pragma once

#include <vector>

#include "foundation/DLString.h"
#include "ui/tasks/IPrintHost.h"
#include "ui/tasks/PrintJobSettings.h"
#include "ui/tasks/PrintPageLayout.h"

namespace OXU {

class ZODPrintJob;

class ZODPrintCtrl {
 public:
  // The longest printer name the driver takes from the printer service.
  static constexpr int kPrinterNameCharacters = 1024;

  explicit ZODPrintCtrl(IPrintHost* host);

  // The printer, the stored options and the layout of the current page, and the document's
  // title as the job name.
  void LoadPrintSettings();
  void RefreshPrinterInfo();
  void ReadPrintOptions();
  void SavePrintOptions();
  void ResetToDefaults() { settings_.ResetToDefaults(); }
  // A print of the region drawn with the print-region tool (four corners) instead of pages.
  void SetPrintRegion(bool on, const DLPoint* corners);
  void UpdateLayout();
  void ComputePageLayout(int page);
  // Follows the system's default printer unless the user chose one (or `force`); true when the
  // printer was reset.
  bool EnsureDefaultPrinter(bool force);
  // A printer the host chose stays chosen when the system's default printer changes.
  void NoteHostChosePrinter() { printerChosenByUser_ = true; }

  // The system's printer set-up over `parent`: a printer chosen there is the driver's from then
  // on, kept over later changes of the default printer. True when the user chose one.
  bool ShowPrinterSetup(HWND parent);

  // The Print dialog's picture of the current page on the paper, into `area` of `dc`; it is
  // drawn afresh after InvalidatePreviewPage (what it does not see changed: the banners).
  void DrawPreview(const RECT& area, HDC dc);
  void InvalidatePreviewPage();

  // The job under the modal status dialog (hidden when the host asks), then the completion events.
  void PrintWithStatus(bool fromDialog);
  // The job under a progress of the caller's (a host without windows), then the completion events.
  void PrintWithProgress(IPrintProgress& progress);
  // The copy and page loop; without a progress nothing prints.
  void RunPrintJob(bool fromDialog, IPrintProgress* progress);
  // Stops a running loop before its next page; the open job is aborted.
  void Abort() { abort_ = true; }

  // The automation members' prints: each checks the printer first (error 17 without one) and
  // restores the range and page list afterwards.
  void PrintCurrentView();
  void PrintPageRange(int first, int last);
  void PrintDesignatedPages(const DLString& list);
  // The range kept in the settings (0, 1 or 3; others are ignored) and the colour mode stored.
  void SetStoredPrintRange(int range);
  void SetStoredColourMode(int mode);
  int GetStoredColourMode();

  // What the Print dialog shows: the page count and current page of the document, the region
  // request, whether the document has changemarks or pending redactions, and the sizes of the
  // current page before and after scaling (inches, or millimetres for that unit type; document
  // units for the actual size with non-paperspace units).
  int GetPageCount();
  int GetCurrentPage();
  bool IsRegionMode() const { return regionMode_; }
  bool DocumentHasChangemarks() const { return hasChangemarks_; }
  bool DocumentHasRedactions() const { return hasRedactions_; }
  void GetActualSize(double& width, double& height) const;
  void GetScaledSize(double& width, double& height) const;
  // Whether a host gives the current page's measurement scale, and that scale (1 without one).
  bool HasCalibratedScale() const { return host_ != nullptr; }
  double GetCalibratedFactor();
  // The ratio the scale mode stands for: a standard scale as 1 and its denominator, the custom
  // ratio as entered, the calibrated factor and 1; 1 and 1 otherwise.
  void GetScaleRatio(double& numerator, double& denominator);

  PrintJobSettings& Settings() { return settings_; }
  const PrintPaper& Paper() const { return paper_; }
  const PrintPageLayout& Layout() const { return layout_; }
  const DLString& GetJobName() const { return jobName_; }
  const DLString& GetPrinterName() const { return printerName_; }
  bool IsPrinterMonochrome() const { return printerMonochrome_; }
  bool IsPrinting() const { return printing_; }
  // Pages sent in the last job over all copies, and whether every copy reached the spooler.
  int GetPagesPrinted() const { return pagesPrinted_; }
  bool AllCopiesSent() const { return allSent_; }
  // Values of the stored options that were refused when they were read.
  const std::vector<DLString>& GetRefusedOptions() const { return refused_; }

 private:
  class RangeScope;
  bool HasPrinter();
  // The current view and a drawn region print their region instead of the whole page.
  bool IsRegionPath() const;
  bool CanPrintPages();
  void PrintJobPage(int page);
  void FinishJob(bool cancelled);
  DLString ReadDefaultPrinterName();

  IPrintHost* host_;
  PrintJobSettings settings_;
  PrintPaper paper_;
  PrintPageLayout layout_;
  PrintPageGeometry geometry_;
  PrintRegion region_;
  DLString jobName_;
  DLString printerName_;
  DLString defaultPrinterName_;
  std::vector<DLString> refused_;
  bool printerChosenByUser_ = false;
  bool printerMonochrome_ = false;
  bool regionMode_ = false;
  bool hasChangemarks_ = false;
  bool hasRedactions_ = false;
  bool printing_ = false;
  bool abort_ = false;
  bool allSent_ = false;
  int pagesPrinted_ = 0;
  ZODPrintJob* job_ = nullptr;
  HDC jobDc_ = nullptr;
};

}  // namespace OXU
