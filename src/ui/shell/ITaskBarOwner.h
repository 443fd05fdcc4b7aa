// What the task bar asks of the control that owns it, without knowing the control. Almost every
// button and menu item of the bar is one of these calls; a call whose work the control lacks
// answers E_NOTIMPL, and the bar leaves it at that.
#pragma once

#include <cstdint>

#include "foundation/DLString.h"
#include "platform/wintypes.h"

namespace OXU {

class ITaskBarOwner {
 public:
  virtual ~ITaskBarOwner() = default;

  // ---- what the bar's rules read
  virtual bool IsDocumentLoaded() const = 0;
  virtual bool IsMarkupEditLoaded() const = 0;
  virtual bool IsStampTemplateLoaded() const = 0;
  // The document is a display-list file, and that file's markup and measurement switches.
  virtual bool IsDisplayListFile() const = 0;
  virtual bool IsFileMarkupEnabled() const = 0;
  virtual bool IsFileMeasurementEnabled() const = 0;
  virtual bool CanDownloadOriginal() const = 0;
  // A control parameter read as a switch, and set as the host sets it.
  virtual bool GetParameterFlag(const DLString& name) const = 0;
  virtual DLString GetParameterText(const DLString& name) const = 0;
  virtual void SetParameter(const DLString& name, const DLString& value) = 0;
  // The persisted takeoff choice of the viewer settings.
  virtual bool GetTakeoffChoice() const = 0;
  virtual void SetTakeoffChoice(bool takeoff) = 0;
  // Whether a command is available now (its state is 0).
  virtual bool IsCommandAvailable(int32_t command) const = 0;

  // ---- what the buttons and menu items do
  virtual void SetMouseTool(int tool) = 0;
  // One of the control's markup commands by its command id (new, save, close, consolidate and
  // the stamp template's new, save and close).
  virtual void RunMarkupCommand(int32_t command) = 0;
  virtual void OpenMarkupEdit() = 0;
  virtual void SaveMarkupAs() = 0;
  virtual void SaveMarkupAsDxf() = 0;
  virtual void OpenStampTemplate() = 0;
  virtual void SaveStampTemplateAs() = 0;
  virtual void OpenMarkupReview() = 0;
  virtual void CloseMarkupReview() = 0;
  virtual int GetOpenMarkupCount() = 0;
  // Consolidates the open markups into the edited one.
  virtual void ConsolidateMarkups() = 0;
  virtual HRESULT ShowPrintCtrl() = 0;
  virtual HRESULT EditPrintBanners() = 0;
  virtual HRESULT ShowMeasurementSettings() = 0;
  virtual HRESULT PublishPdf() = 0;
  virtual HRESULT PublishTiff() = 0;
  virtual HRESULT PublishCsf() = 0;
  virtual void SaveViewAs() = 0;
  // An export parameter of an export kind (1 PDF, 2 TIFF).
  virtual HRESULT SetExportParam(int32_t kind, const DLString& name, const DLString& value) = 0;
  virtual HRESULT DownloadOriginal() = 0;
  virtual HRESULT SignAll() = 0;
  virtual HRESULT EditSignatureItems() = 0;
  // The user picks a redaction script and it runs.
  virtual HRESULT RunRedactionScript() = 0;
  // The side panels shown with the verify panel on the kind of verification (0 the redaction
  // reasons, 1 the image areas).
  virtual HRESULT ShowVerifyPanel(int kind) = 0;
  virtual HRESULT ShowFocusedReview() = 0;
  // The side panels shown with the takeoff panel.
  virtual HRESULT ShowTakeoffPanel() = 0;
  // The changemark panel shown, then its review, next or previous changemark.
  enum class ChangemarkStep { kReview, kNext, kPrevious };
  virtual HRESULT StepChangemarks(ChangemarkStep step) = 0;
  // The bookmarks the integration keeps outside the document.
  enum class ExternalBookmark { kOpen, kAdd, kDelete };
  virtual HRESULT RunExternalBookmark(ExternalBookmark action) = 0;
  // The host hears that one of its buttons was pressed.
  virtual void FireButtonPressed(int32_t buttonId) = 0;
};

}  // namespace OXU
