// What the task bar reaches of the control: the host's own members for markups, printing,
// publishing, measuring and the panels, the parameters and the persisted takeoff choice.
#pragma once

#include "ui/shell/ITaskBarOwner.h"

namespace OXU {

class COrlixXView;

// The task bar works through this interface and needs no knowledge of the control class. The
// object has no state but its reference, so answers can change from one call to the next as
// documents open and close.
class ControlTaskBarOwner final : public ITaskBarOwner {
 public:
  // Only binds the reference and calls nothing on the control, which may itself still be under
  // construction.
  explicit ControlTaskBarOwner(COrlixXView& control) : control_(control) {}
  bool IsDocumentLoaded() const override;
  bool IsMarkupEditLoaded() const override;
  bool IsStampTemplateLoaded() const override;
  bool IsDisplayListFile() const override;
  bool IsFileMarkupEnabled() const override;
  bool IsFileMeasurementEnabled() const override;
  bool CanDownloadOriginal() const override;
  // False, like the empty text of GetParameterText, is also the answer of a control without
  // parameters.
  bool GetParameterFlag(const DLString& name) const override;
  DLString GetParameterText(const DLString& name) const override;
  void SetParameter(const DLString& name, const DLString& value) override;
  bool GetTakeoffChoice() const override;
  void SetTakeoffChoice(bool takeoff) override;
  bool IsCommandAvailable(int32_t command) const override;
  void SetMouseTool(int tool) override;
  void RunMarkupCommand(int32_t command) override;
  void OpenMarkupEdit() override;
  void SaveMarkupAs() override;
  void SaveMarkupAsDxf() override;
  void OpenStampTemplate() override;
  void SaveStampTemplateAs() override;
  void OpenMarkupReview() override;
  void CloseMarkupReview() override;
  int GetOpenMarkupCount() override;
  void ConsolidateMarkups() override;
  HRESULT ShowPrintCtrl() override;
  HRESULT EditPrintBanners() override;
  HRESULT ShowMeasurementSettings() override;
  HRESULT PublishPdf() override;
  HRESULT PublishTiff() override;
  HRESULT PublishCsf() override;
  void SaveViewAs() override;
  HRESULT SetExportParam(int32_t kind, const DLString& name, const DLString& value) override;
  HRESULT DownloadOriginal() override;
  HRESULT SignAll() override;
  HRESULT EditSignatureItems() override;
  // S_FALSE means that no script was run because no path was obtained.
  HRESULT RunRedactionScript() override;
  HRESULT ShowVerifyPanel(int kind) override;
  HRESULT ShowFocusedReview() override;
  HRESULT ShowTakeoffPanel() override;
  // Displays the changemark panel as a side effect, and answers E_FAIL when the control has no
  // such panel.
  HRESULT StepChangemarks(ChangemarkStep step) override;
  // S_FALSE reports a missing service, so SUCCEEDED alone does not show that the action was passed
  // on.
  HRESULT RunExternalBookmark(ExternalBookmark action) override;
  void FireButtonPressed(int32_t buttonId) override;

 private:
  // The side panels shown, as a task that needs one shows them.
  void ShowPanels();

  // Borrowed, not owned: the control must outlive this object.
  COrlixXView& control_;
};

}  // namespace OXU
