// What the text compare container and its resize bar reach of the control.
#pragma once

#include "compare/CTextCompareResizeCtrl.h"
#include "compare/ITextCompareHost.h"

namespace OXU {

class COrlixXView;

// One object serves both the container and the resize bar, so the two work on the same control
// through a single reference.
class ControlTextCompareOwner final : public ITextCompareHost, public ITextCompareSplitOwner {
 public:
  explicit ControlTextCompareOwner(COrlixXView& control) : control_(control) {}

  // ITextCompareHost
  int GetRecordedCompareViewMode() override;
  // This pointer and the next two are borrowed and may be null; ask again instead of keeping them.
  ZODCompareView* GetCompareView() override;
  ZODCompareController* GetCompareController() override;
  const CCompareOptions* GetCompareOptions() override;
  // Side 2 is the compare document; other values mean the first.
  void SetActiveDocument(int side) override;
  void OnActiveSideChanged() override;
  void HandleKeystroke(UINT message, WPARAM key) override;
  HCURSOR GetToolCursor() override;
  CDisplayListApp* GetApplication() override;
  DLString FormatNow() override;
  // On false both strings are left as they were.
  bool GetReportDocumentNames(DLString& first, DLString& second) override;
  bool IsCommandAvailable(int32_t command) override;
  bool PromptReportFile(DLString& path) override;
  void ExportTextCompareReport(const DLString& path) override;

  // ITextCompareSplitOwner
  int GetTextCompareSplit() override;
  void SetTextCompareSplit(int split) override;
  void DragTextCompareSplit(int screenY) override;
  bool IsTextCompareShown() override;
  int GetActiveSide() override;
  COLORREF GetTextColor() override;

 private:
  // Not owned; it must outlive this object, since each member goes through it except
  // GetToolCursor.
  COrlixXView& control_;
};

}  // namespace OXU
