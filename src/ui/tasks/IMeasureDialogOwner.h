// What the measurement dialogs ask of the control that runs them.
#pragma once

#include "platform/win/Win.h"

namespace OXU {

class MeasurementManager;

class IMeasureDialogOwner {
 public:
  virtual ~IMeasureDialogOwner() = default;
  virtual MeasurementManager* GetMeasurementManager() = 0;
  // The window the dialogs centre over and belong to.
  virtual HWND GetMeasureDialogParent() = 0;
  virtual void ShowMeasureHelp(int context) = 0;
};

}  // namespace OXU
