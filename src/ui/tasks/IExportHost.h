// What the publish driver needs of the control that owns it, without knowing the control: its
// parameters, its file manager's dialogs and routing, the active document's export controller,
// and the control's own publishing members, which every interactive publish ends in.
#pragma once

#include <cstdint>
#include <memory>

#include "foundation/DLString.h"
#include "geometry/DLColor.h"
#include "platform/win/WinTypes.h"
#include "ui/customisation/export/COXExportSettings.h"
#include "ui/tasks/COXPageInfo.h"

namespace OXU {

class COXCSFExportSettings;
class COXPDFExportSettings;
class COXTIFFExportSettings;
class IExportController;

class IExportHost {
 public:
  // A parameter's text and the forms the export keys are read in.
  struct Parameter {
    DLString text;
    int32_t number = 0;
    bool flag = false;
    DLColor colour{0, 0, 0};  // "R|G|B"
    int32_t layerMode = 0;    // "single" 1, "all" 2, "visible" 3, else 0
    int64_t expiry = 0;       // an expiry date's time; "0" is the end of tomorrow
  };

  virtual ~IExportHost() = default;
  // False while the control has no parameter object.
  virtual bool GetParameter(const char16_t* key, Parameter& value) const = 0;
  virtual bool HasFileManager() const = 0;
  // The file request kind (9 PDF, 10 TIFF, 12 CSF) is answered by the host.
  virtual bool IsHostHandled(int requestKind) const = 0;
  virtual bool IsIntegrationMode() const = 0;
  // The file manager's save dialog of the request kind; false when cancelled.
  virtual bool BrowseOutput(int requestKind, DLString& name) = 0;
  virtual bool IsCommandAvailable(int32_t command) = 0;
  virtual bool HasActiveDocument() = 0;
  // The active document is a sealed container.
  virtual bool IsDisplayListDocument() = 0;
  // Waits for the rest of a package still arriving; false when the user stopped waiting.
  virtual bool WaitForCompleteDocument() = 0;
  // The active document's controller for one export; null without a document.
  virtual std::unique_ptr<IExportController> CreateExportController() = 0;
  virtual ExportDocumentFacts GetDocumentFacts() = 0;
  virtual void ExportPDFEx(const COXPDFExportSettings& settings) = 0;
  virtual void ExportTiffEx(const COXTIFFExportSettings& settings, int32_t dpi) = 0;
  virtual void ExportCSFEx(const COXCSFExportSettings& settings) = 0;
  // Where a published container goes by the output type: its name before the publish (empty
  // when none can be made), and its mail or hand-over to the host after it.
  virtual DLString MakeCsfOutputName(int32_t outputType) = 0;
  virtual void DeliverCsf(int32_t outputType, const DLString& file) = 0;
  // The document server's security settings for a container in integration mode with
  // `securityoptionsfromserver` on: a local file that the caller deletes; false without one.
  virtual bool GetServerSecurityFile(DLString& path) = 0;
  // Around a write that burns the redactions into its output: the open markups show burnt in,
  // and afterwards (on every way out of the write) the view is given back as it was; a write
  // that was not written leaves the burned-in mark as it was.
  virtual void PrepareMarkupsForBurnIn() = 0;
  virtual void FinishMarkupBurnIn(bool written) = 0;

  // ---- what the publish options and status dialogs show and change
  // The window the dialogs belong to (the active window).
  virtual HWND GetDialogParent() = 0;
  // False without a document.
  virtual bool GetCurrentPageInfo(COXPageInfo& info) = 0;
  virtual int GetLayerCount() = 0;
  // A markup is loaded for editing or a markup file is open.
  virtual bool IsMarkupOpen() = 0;
  virtual bool HasRotatedPages() = 0;
  virtual void ShowHelp(int context) = 0;
  // The banner editor of the print (true) or publish banners.
  virtual void EditBanners(bool print) = 0;
  // The document's redactions, or only those a container brought burned in.
  virtual int CountRedactions(bool burnedIntoContainerOnly) = 0;
  // No publish burnt the open markups' redactions in since they were loaded.
  virtual bool RedactionsNotBurnedIn() = 0;
  // The on-screen watermark and banner texts as typed, and whether the host lets them change.
  virtual DLString GetViewWatermark(bool& editable) = 0;
  virtual void SetViewWatermark(const DLString& text) = 0;
  virtual DLString GetViewBanner(bool& editable) = 0;
  virtual void SetViewBanner(const DLString& text) = 0;
};

}  // namespace OXU
