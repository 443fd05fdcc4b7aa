// The calibration run and the measurement settings run: the control's side of the calibrate
// tool and of the Measurement Settings dialog.
#include <cmath>

#include "control/COrlixXView.h"
#include "control/ControlMeasurementHost.h"
#include "control/services/ZODTriadManager.h"
#include "ui/tasks/CMeasureResultsCtrl.h"
#include "ui/tasks/MeasurementManager.h"
#include "ui/tasks/ZODCalibrateCtrl.h"
#include "ui/tasks/ZODMeasureSettingsCtrl.h"
#include "view/ZODCompareController.h"

namespace OXU {
namespace {

constexpr int kCalibrateCommand = 120;
constexpr int kMeasurementSettingsCommand = 125;

}  // namespace

void COrlixXView::RunCalibration() {
  ZODCompareController* controller = MeasuredController();
  if (controller == nullptr || measurementManager == nullptr || !IsCommandAvailable(kCalibrateCommand)) return;
  const int page = measurementManager->GetCurrentPageIndex();
  const double picked = controller->GetMeasuredLength();
  const double pickedInPageUnit = measurementManager->ConvertFromInches(page, 1, picked);
  // A line of no length (or of no finite one) makes no scale.
  if (!std::isfinite(pickedInPageUnit) || !(pickedInPageUnit > 0.0)) return;
  ZODCalibrateCtrl dialog(measurementHost.get());
  dialog.SetInitialLength(measurementManager->GetPageScaleFactor(page) * pickedInPageUnit);
  if (dialog.DoModal(Window()) != IDOK) return;
  if (!measurementManager->Calibrate(picked, dialog.GetCurrentLength())) return;
  calibrationComplete = true;
  controller->SetMouseTool(ZODController::kToolMeasureLine);
  viewEvents.Fire_CalibrationComplete();
}

HRESULT COrlixXView::ShowMeasurementSettings() {
  if (!documentOpen || measurementManager == nullptr || !IsCommandAvailable(kMeasurementSettingsCommand)) return S_OK;
  ZODMeasureSettingsCtrl dialog(measurementHost.get());
  if (dialog.DoModal(Window()) != IDOK) return S_OK;
  calibrationComplete = true;
  if (measureResultsBar) measureResultsBar->ReformatValues();
  return S_OK;
}

}  // namespace OXU
