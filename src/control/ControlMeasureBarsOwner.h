// What the measure and takeoff tools bars and the measure results bar reach of the control: its
// open document and markup, the host's choice of left bar, the mouse tool, the markup manager's
// current takeoff category, the measurement manager, and the active controller's measurement,
// count points, snapping and default markup properties.
#pragma once

#include "ui/tasks/IMeasureBarsOwner.h"

namespace OXU {

class COrlixXView;
class ZODRedlineableController;

class ControlMeasureBarsOwner final : public IMeasureBarsOwner {
 public:
  explicit ControlMeasureBarsOwner(COrlixXView& control) : control_(control) {}

  bool IsDocumentLoaded() const override;
  bool IsMarkupEditLoaded() const override;
  int GetToolBarType() const override;
  int GetMouseTool() const override;
  void SetMouseTool(int tool) override;
  bool CanUseMouseTool(int tool) override;
  const CMeasureCategoryRecord* GetCurrentTakeoffCategory() const override;
  const MeasurementManager* GetMeasurementManager() const override;
  bool GetSelectedTakeoff(SelectedTakeoff& selected) const override;
  bool GetMeasuredValues(MeasuredValues& values) const override;
  void RemoveLastCountPoint() override;
  void RemoveAllCountPoints() override;
  bool OffersSnapping() const override;
  void SetSnapping(bool on) override;
  uint32_t GetDefaultPropertyMask() const override;
  bool GetDefaultTakeoffFlag(uint32_t propertyBit) const override;
  void SetDefaultTakeoffFlag(uint32_t propertyBit, bool on) override;

 private:
  ZODRedlineableController* Controller() const;

  COrlixXView& control_;
};

}  // namespace OXU
