// The control as the measurement manager and its dialogs see it: its document, pages, settings
// store, the parameter "measurementsettings", its window and its help.
#pragma once

#include "ui/tasks/IMeasureDialogOwner.h"
#include "ui/tasks/IMeasurementHost.h"

namespace OXU {

class COrlixXView;

class ControlMeasurementHost final : public IMeasurementHost, public IMeasureDialogOwner {
 public:
  explicit ControlMeasurementHost(COrlixXView& view) : view_(view) {}

  bool HasMeasuredDocument() const override;
  int GetMeasuredPageCount() const override;
  int GetMeasuredCurrentPage() const override;
  bool IsModelPage(int index) const override;
  CPersistedSettings* GetMeasurementSettingsStore() const override;
  DLString GetMeasurementSettingsParameter() const override;
  MeasurementManager* GetMeasurementManager() override;
  HWND GetMeasureDialogParent() override;
  void ShowMeasureHelp(int context) override;

 private:
  COrlixXView& view_;
};

}  // namespace OXU
