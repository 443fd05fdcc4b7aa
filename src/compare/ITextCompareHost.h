// What the text compare container asks of the control that shows it, without knowing the
// control.
#pragma once

#include "foundation/DLString.h"
#include "platform/win/Win.h"

namespace OXU {

class CCompareOptions;
class CDisplayListApp;
class ZODCompareController;
class ZODCompareView;

class ITextCompareHost {
 public:
  virtual ~ITextCompareHost() = default;
  // The compare view mode the control records (10 while the text compare panes are shown).
  virtual int GetRecordedCompareViewMode() = 0;
  // The compare view and its controller; null without a document.
  virtual ZODCompareView* GetCompareView() = 0;
  virtual ZODCompareController* GetCompareController() = 0;
  // The user's compare options; null before the control has its parameters.
  virtual const CCompareOptions* GetCompareOptions() = 0;
  // The first document (side 1) or the compare document (side 2) becomes the active one.
  virtual void SetActiveDocument(int side) = 0;
  // The resize bar shows the active side.
  virtual void OnActiveSideChanged() = 0;
  virtual void HandleKeystroke(UINT message, WPARAM key) = 0;
  virtual HCURSOR GetToolCursor() = 0;

  // The printable report: the application whose colours and progress it uses, the local date
  // and time in the control's format, and the names its integration gives the two documents
  // (false while either document is missing).
  virtual CDisplayListApp* GetApplication() = 0;
  virtual DLString FormatNow() = 0;
  virtual bool GetReportDocumentNames(DLString& first, DLString& second) = 0;
  // The user's report command: whether the command may run, the file the user picks (false
  // when cancelled or the host took the request), and the control's export of it.
  virtual bool IsCommandAvailable(int32_t command) = 0;
  virtual bool PromptReportFile(DLString& path) = 0;
  virtual void ExportTextCompareReport(const DLString& path) = 0;
};

}  // namespace OXU
