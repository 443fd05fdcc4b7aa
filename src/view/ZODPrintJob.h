// A print job on the application's printer: started with its name and the document pages it
// will print, then one call per page, then ended or aborted. A page may ask for the redaction
// reason report and for the changemark notes: each report is printed once, after the last page,
// the reasons first; an aborted job prints neither. While the spooler works, the abort
// procedure lets the thread's windows handle their messages (the status dialog records a
// cancel there); a page whose view or document went away meanwhile aborts the job.
#pragma once

#include <memory>
#include <vector>

#include "export/ReasonReportBuilder.h"
#include "export/RedactedOutput.h"
#include "geometry/DLPoint.h"
#include "markup/model/MarkupLayerStates.h"
#include "platform/print/Spooler.h"

namespace OXU {

class CChangemarkPrintReport;
class IRedlineableDocument;
class ZODDocument;
class ZODPrinterWrapper;
class ZODView;

// The print driver's options for one page.
struct ZODPrintJobPage {
  int page = 0;
  bool monochrome = false;  // a monochrome printer or the forced-monochrome option
  bool allBlack = false;
  bool outlineHides = false;
  float minimumLineWeight = 0.0f;
  float scale = 1.0f;
  float rotationDegrees = 0.0f;
  // The page point at the middle of the printable area.
  float centreX = 0.0f;
  float centreY = 0.0f;
  bool notes = false;
  bool reasons = false;
  const DLPoint* clip = nullptr;  // four page corners, or null
};

class ZODPrintJob {
 public:
  explicit ZODPrintJob(ZODPrinterWrapper& printer);
  ~ZODPrintJob();
  ZODPrintJob(const ZODPrintJob&) = delete;
  ZODPrintJob& operator=(const ZODPrintJob&) = delete;

  // The printer's context with its document started, or null (no printer, or the spooler
  // refused the document): the caller then prints none of the pages.
  HDC StartJob(const DLString& name, const std::vector<int32_t>& pages);
  // `markups` are the markup layers of the view's document (the controller's markup side).
  void PrintPage(ZODView* view, IRedlineableDocument* markups, HDC dc, const ZODPrintJobPage& page);
  // Prints the reports asked for and ends the document, or aborts it; deletes the context.
  // True when the document went to the spooler.
  bool EndJob(HDC dc, bool aborted);
  // The job was aborted because its view or document went away while it printed.
  bool LostItsDocument() const { return lost_; }

 private:
  void PrintReasonReport(HDC dc);
  void PrintNotes(HDC dc);
  void Forget();

  ZODPrinterWrapper& printer_;
  DLString name_;
  std::vector<int32_t> pages_;
  bool started_ = false;
  bool firstPage_ = false;
  bool printNotes_ = false;
  bool printReasons_ = false;
  bool lost_ = false;
  bool refused_ = false;  // the redactions could not be kept on paper: the job was aborted
  std::vector<std::unique_ptr<CChangemarkPrintReport>> notes_;
  std::unique_ptr<ReasonReportBuilder> reasonReport_;
  ZODView* view_ = nullptr;
  ZODDocument* document_ = nullptr;
  IRedlineableDocument* savedLayers_ = nullptr;
  MarkupLayerStates layerStates_;
  // What the job burnt for the paper, given back to the open document when the job ends.
  std::unique_ptr<OutputBurnScope> burn_;
};

// Lets every pending message of the thread be handled; printing always goes on.
BOOL PrintAbortProc(HDC dc, int error);

}  // namespace OXU
