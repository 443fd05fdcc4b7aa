// The text compare area of the control: a header row with the current difference group and
// buttons to the next and previous group, the two document panes with the align strip between
// them, a legend beside each pane and the horizontal scroll bar of both. The container starts
// the comparison of the compare view's two documents (inside the status dialog), owns its
// manager, applies the user's compare options, and shows the panes' selection in the document
// view. Its panes paint and read the pointer through the manager's compare user interface.
#pragma once

#include <cstdint>
#include <memory>

#include "compare/CTextCompareLegendArea.h"
#include "compare/TextCompareReportData.h"
#include "compare/TextComparePaneWidgets.h"
#include "foundation/DLString.h"
#include "ui/shell/COX2DControlContainer.h"

namespace OXU {

class COXTBButton;
class CompareViewSelection;
class ITextCompareHost;
class ZODTextCompareManager;

class CTextCompareContainerCtrl : public COX2DControlContainer, public ITextComparePaneOwner {
 public:
  static constexpr int kTemplate = 3427;
  static constexpr int32_t kControlId = 900;
  static constexpr int32_t kContainerType = 31;
  static constexpr int32_t kRegionType = 13;
  // Dialog items.
  static constexpr int kNextItem = 3050;
  static constexpr int kPreviousItem = 3051;
  static constexpr int kLabelItem = 3054;
  static constexpr int kDividerItem = 3046;
  static constexpr int kSpareItem = 3045;
  static constexpr int kScrollBarItem = 3617;
  static constexpr int kScrollRange = 10000;
  // The status dialog's work: a comparison, or the report (after a comparison when none exists).
  static constexpr int32_t kCompareOperation = 1;
  static constexpr int32_t kReportOperation = 0;
  // The command of the user's report.
  static constexpr int32_t kReportCommand = 288;

  // Makes the container's window at once, as a child of `parent`; without one the error stays
  // the thread's last error.
  CTextCompareContainerCtrl(HWND parent, IContainerOwner* containerOwner, ITextCompareHost* host);
  ~CTextCompareContainerCtrl() override;

  HWND GetHwnd() const override { return window_; }
  int32_t GetCtrlId() const override { return kControlId; }
  int32_t GetContainerId() const override { return kContainerType; }
  int32_t GetRegionType() const override { return kRegionType; }
  // Hidden unless the control shows the text compare panes; then the no-differences notice
  // when due, the buttons' states, the scroll bar and the group label.
  void Refresh() override;
  void RunOperation(int32_t operation) override;
  void OnControlClicked(int32_t item) override;
  void UpdateControl(int32_t item) override;
  // The header labels over the two document panes.
  void PaintOverlay() override;

  // True when the documents are compared, comparing them first when they are not.
  bool EnsureCompared();
  // The comparison goes (its panes show nothing).
  void CloseCompare();
  // The compare user interface's report of the current difference group.
  void SetGroupPosition(int count, int current, bool relayout);
  void ApplyCompareOptions();
  // Writes the printable report of the comparison (comparing first when there is none) to the
  // file; the description ("TextCompareReportData" with "Document1" and "Document2") names the
  // documents. False when no comparison could be made or the file was not written.
  bool ExportReport(const DLString& path, const DLString& description);
  // The user's report: the file asked for, then the control's export of it.
  void ExportReportCommand();
  const TextCompareReportData& GetReportData() const { return reportData_; }
  // Whether the keyboard focus is on the container, a pane or a legend.
  bool HasFocus() const;
  int GetActiveSide() const { return activeSide_; }
  // The height the control gives the area (negative values become 0).
  void SetSplitHeight(int height) { splitHeight_ = height < 0 ? 0 : height; }
  int GetSplitHeight() const { return splitHeight_; }
  // A text selection made in the document view shows in the pane of its side.
  void ShowDocumentSelection();
  // The panes' answer to their repaint events.
  void RepaintPanes();

  int GetGroupCount() const { return groupCount_; }
  int GetCurrentGroup() const { return currentGroup_; }
  bool IsCompared() const { return compared_; }
  HWND GetPaneWindow(int side) const { return side == 2 ? pane2_ : pane1_; }
  HWND GetAlignWindow() const { return align_; }
  CTextCompareLegendArea* GetLegend(int side) const { return side == 2 ? legend2_.get() : legend1_.get(); }

  // ITextComparePaneOwner
  ZODTextCompareManager* GetCompareManager() override { return manager_.get(); }
  void SetActiveSide(int side) override;
  void RefreshPanes() override { Refresh(); }
  void HandleKeystroke(UINT message, WPARAM key) override;
  HCURSOR GetToolCursor() override;

 private:
  static INT_PTR Procedure(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
  bool HandleMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result);
  void CreateControls();
  // The panes' and the header's widgets go (their windows go with the container's).
  void DestroyWidgets();
  void LayoutPanes();
  void LayoutHeader();
  // The group label's background: the header's colour behind it.
  HBRUSH LabelBrush(HWND label);
  void UpdateScrollBar();
  void OnHorizontalScroll(int code);
  void Compare();
  void WriteReport();
  void SetReportNames(const DLString& description);
  // Once after a comparison: the panes move to the first difference group.
  void GoToFirstGroup();
  // `id`'s text followed by "a / b".
  static DLString GroupText(unsigned id, int a, int b);

  ITextCompareHost* host_;
  HWND window_ = nullptr;
  COXTBButton* next_ = nullptr;
  COXTBButton* previous_ = nullptr;
  COXControl* label_ = nullptr;
  HWND pane1_ = nullptr, pane2_ = nullptr, align_ = nullptr;
  std::unique_ptr<COXTextCompareDocArea> paneWidget1_, paneWidget2_;
  std::unique_ptr<COXTextCompareAlignArea> alignWidget_;
  std::unique_ptr<CTextCompareLegendArea> legend1_, legend2_;
  std::unique_ptr<ZODTextCompareManager> manager_;
  std::unique_ptr<CompareViewSelection> selection_;
  TextCompareReportData reportData_;
  bool compared_ = false;
  bool reportWritten_ = false;
  bool groupReportSeen_ = false;
  bool goToFirstGroup_ = false;
  int pane1X_ = -1, pane2X_ = -1;
  int splitHeight_ = -1;
  int activeSide_ = 0;
  bool wrapLines_ = false;
  int currentGroup_ = 0, groupCount_ = 0;
  bool noDifferencesPending_ = false;
  HBRUSH labelBrush_ = nullptr;
  COLORREF labelColour_ = 0;
};

}  // namespace OXU
