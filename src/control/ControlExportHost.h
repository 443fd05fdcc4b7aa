// The control as the publish driver sees it: its parameters, file manager, command states and
// active document, and its own publishing members.
#pragma once

#include "ui/tasks/IExportHost.h"

namespace OXU {

class COrlixXView;

// Keeps nothing but a reference to the control, so the control must outlive it and answers can
// change between two calls. The const methods promise only that the reference stays the same; the
// control behind it can still change.
class ControlExportHost final : public IExportHost {
 public:
  explicit ControlExportHost(COrlixXView& view) : view_(view) {}

  // Read value only after true.
  bool GetParameter(const char16_t* key, Parameter& value) const override;
  bool HasFileManager() const override;
  bool IsHostHandled(int requestKind) const override;
  bool IsIntegrationMode() const override;
  bool BrowseOutput(int requestKind, DLString& name) override;
  bool IsCommandAvailable(int32_t command) override;
  bool HasActiveDocument() override;
  bool IsDisplayListDocument() override;
  bool WaitForCompleteDocument() override;
  // Null without an active document, so test the result before use.
  std::unique_ptr<IExportController> CreateExportController() override;
  ExportDocumentFacts GetDocumentFacts() override;
  void ExportPDFEx(const COXPDFExportSettings& settings) override;
  void ExportTiffEx(const COXTIFFExportSettings& settings, int32_t dpi) override;
  void ExportCSFEx(const COXCSFExportSettings& settings) override;
  // Pass the same output type here and to DeliverCsf: a file made for publishing is deleted on
  // delivery, while a mailed one is left to the file manager.
  DLString MakeCsfOutputName(int32_t outputType) override;
  void DeliverCsf(int32_t outputType, const DLString& file) override;
  bool GetServerSecurityFile(DLString& path) override;
  void PrepareMarkupsForBurnIn() override;
  void FinishMarkupBurnIn(bool written) override;
  HWND GetDialogParent() override;
  bool GetCurrentPageInfo(COXPageInfo& info) override;
  int GetLayerCount() override;
  bool IsMarkupOpen() override;
  bool HasRotatedPages() override;
  void ShowHelp(int context) override;
  void EditBanners(bool print) override;
  int CountRedactions(bool burnedIntoContainerOnly) override;
  bool RedactionsNotBurnedIn() override;
  // The flag is output only; whatever the caller put in it is overwritten.
  DLString GetViewWatermark(bool& editable) override;
  void SetViewWatermark(const DLString& text) override;
  DLString GetViewBanner(bool& editable) override;
  void SetViewBanner(const DLString& text) override;

 private:
  COrlixXView& view_;
};

}  // namespace OXU
