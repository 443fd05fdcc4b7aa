// The measure results bar: the strip in the information bar's row that shows the live values of
// the measuring tool in use (lengths, angle, perimeter or circumference, area, point count and
// the cursor position), each in a read-only field behind an icon; with the count tool's remove
// buttons and the Snap, Negative area and Show leader check boxes. It shows while a measuring tool
// is current, or while the default markup properties name a takeoff category; it is written
// again on each measurement the controller reports and after the measurement settings change.
#pragma once

#include <cstdint>

#include "foundation/DLString.h"
#include "ui/shell/COXDialogBar.h"
#include "ui/tasks/IMeasureBarsOwner.h"
#include "ui/tasks/MeasureResultFields.h"

namespace OXU {

class CMeasureResultsCtrl : public COXDialogBar {
 public:
  static constexpr int kTemplate = 2902;
  static constexpr int32_t kOxid = 1600;
  static constexpr int32_t kContainerId = 4;
  static constexpr int32_t kRegion = 2;

  CMeasureResultsCtrl(HWND parent, IContainerOwner* containerOwner, IMeasureBarsOwner* owner);
  ~CMeasureResultsCtrl() override;

  DLString GetWindowName() const override { return u"MeasureResultsBar"; }
  int32_t GetCtrlId() const override { return kOxid; }
  int32_t GetContainerId() const override { return kContainerId; }
  int32_t GetRegionType() const override { return kRegion; }

  // Shown or hidden by the tool and the default properties; when shown, its controls follow the
  // tool, its fields are emptied and written from the controller's measurement.
  void Refresh() override;
  void UpdateControl(int32_t controlId) override;
  void OnControlClicked(int32_t controlId) override;
  // The controller measured again: the fields show its values.
  void OnMeasurementChanged();
  // The measurement settings changed: the remembered values are written in the current units.
  void ReformatValues();
  // The text of a field (2903 to 2906).
  DLString FieldText(int32_t controlId) const;
  bool IsShown() const;
  // The value fields read black on white whatever the bar's colours.
  LRESULT OnCtlColor(UINT message, WPARAM wParam, LPARAM lParam, bool& handled) override;
  // An outline around each value field shown.
  void PaintOverlay() override;

 protected:
  void CreateControls() override;
  void LayoutBar() override;
  bool HandleBarMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;

 private:
  void AddControls();
  void ApplyCheckBox(int32_t controlId);
  void ShowCheckStates();
  void UpdateValues();
  void WriteValues();
  void SetFieldText(int32_t controlId, const DLString& text);
  void SetIconTooltip(int32_t controlId, int32_t stringId);
  // The icons that have a picture for dark bars show it while the bar is dark.
  void ShowIconSet();
  MeasureResultFields::Offers CurrentOffers() const;
  // The mouse tool, or with the select tool and a takeoff measurement selected alone, the takeoff
  // tool of its kind (the measurement's category and factor then in `selected`).
  int EffectiveTool(SelectedTakeoff* selected = nullptr) const;

  IMeasureBarsOwner* owner_;
  bool snapOn_ = true;
  bool darkIcons_ = false;
  MeasuredValues values_;
};

}  // namespace OXU
