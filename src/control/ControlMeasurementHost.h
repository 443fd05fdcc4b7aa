// The control as the measurement manager sees it: its document, pages, settings store and the
// parameter "measurementsettings".
#pragma once

#include "ui/tasks/IMeasurementHost.h"

namespace OXU {

class COrlixXView;

class ControlMeasurementHost final : public IMeasurementHost {
 public:
  explicit ControlMeasurementHost(COrlixXView& view) : view_(view) {}

  bool HasMeasuredDocument() const override;
  int GetMeasuredPageCount() const override;
  int GetMeasuredCurrentPage() const override;
  bool IsModelPage(int index) const override;
  CPersistedSettings* GetMeasurementSettingsStore() const override;
  DLString GetMeasurementSettingsParameter() const override;

 private:
  COrlixXView& view_;
};

}  // namespace OXU
