// The takeoff side panel: the takeoff categories of the open markups with their visibility,
// colour, number of measurements, total quantity and name, sorted by name; New, Edit and Delete
// of categories through the markup manager, Export of their totals, the current category (the
// one new measurements go to) following the selected row, and the current page's scale.
#pragma once

#include <cstdint>
#include <vector>

#include "foundation/DLString.h"
#include "geometry/DLColor.h"
#include "platform/win/Win.h"
#include "platform/win/controls/CommonControls.h"
#include "platform/win/controls/ImageList.h"
#include "ui/shell/COXDialogBar.h"

namespace OXU {

class COXTBButton;
class ITakeoffPanelOwner;
class ZODMarkupManager;

class CMeasurementPanel : public COXDialogBar {
 public:
  static constexpr int kTemplate = 2862;
  static constexpr int32_t kNew = 2982, kEdit = 2983, kDelete = 2984, kList = 2985, kExport = 2986;
  static constexpr int32_t kScale = 2987, kScaleLabel = 2989;
  enum Column : int { kVisibilityColumn = 0, kColorColumn = 1, kCountColumn = 2, kTotalColumn = 3, kCategoryColumn = 4 };

  CMeasurementPanel(HWND parent, IContainerOwner* containerOwner, ITakeoffPanelOwner* owner);
  ~CMeasurementPanel() override;

  int32_t GetThickness() const override { return 0; }
  int32_t GetCtrlId() const override { return 700; }
  DLString GetWindowName() const override { return DLString(u"MeasurePanel"); }
  void OnControlClicked(int32_t controlId) override;
  void Refresh() override;

  // The rows made again from the categories, the current category's row selected.
  void Reload();
  // A new document lists its categories by name from A again.
  void OnDocumentLoaded() override;
  // The markups changed: the rows follow when a category is current.
  void OnMarkupChanged();
  bool IsSortedAscending() const { return ascending_; }

 protected:
  void CreateControls() override;
  void LayoutBar() override;
  bool HandleBarMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;

 private:
  struct Row {
    DLString name;
    DLColor colour;
    bool visible = true;
    bool editable = false;
    DLString identifier;
  };
  ZODMarkupManager* Markups() const;
  HWND List() const { return GetDlgItem(GetHwnd(), kList); }
  void CreateColumns();
  void InsertRows();
  int SelectedRow() const;
  void SelectRow(int row);
  // The current category has a row, is editable and may be changed.
  bool CurrentIsEditable() const;
  void ApplyCommandStates();
  void ShowScale();
  void OnListNotify(const NMHDR& header, LRESULT& result);
  void OnRowSelected(int row);
  void ToggleVisibility(int row);
  void NewCategory();
  void EditCategory();
  void DeleteCategory();
  void Export();

  ITakeoffPanelOwner* owner_;
  std::vector<Row> rows_;
  HIMAGELIST visibilityImages_ = nullptr;
  bool ascending_ = true;
  // While the rows are made or selected for the panel itself, a selection is not the user's.
  bool filling_ = false;
};

}  // namespace OXU
