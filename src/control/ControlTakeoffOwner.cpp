// What the takeoff side of the markups reaches of the control: the category dialog, run for the
// markup manager over the control window with the manager telling names that are taken, and
// the takeoff panel with the markups, measurements, parameters, visibility and export file it
// works with.
#include "control/COrlixXView.h"
#include "control/ControlMarkupOwner.h"
#include "control/ControlPanelOwner.h"
#include "control/services/CDLOXErrorManager.h"
#include "control/services/ZODFileIO.h"
#include "ui/markup/ZODMarkupManager.h"
#include "ui/shell/CPanelContainerCtrl.h"
#include "ui/tasks/CMeasureCategoryDlg.h"
#include "ui/tasks/CMeasurementPanel.h"
#include "view/IRedlineableController.h"
#include "view/ZODCompareController.h"

namespace OXU {
namespace {

// The control error of a file that could not be loaded.
constexpr int kErrorFileNotLoaded = 12;

}  // namespace

bool ControlMarkupOwner::AskMeasureCategory(HWND parent, MeasureCategoryValues& values, const DLString& editedGuid) {
  CMeasureCategoryDlg::Setup setup;
  setup.centreOver = control_.GetControlWindow();
  setup.nameTaken = [this, editedGuid](const DLString& name) {
    return control_.markupManager && control_.markupManager->MeasureCategoryNameExists(name, editedGuid);
  };
  setup.showHelp = [this](int topic) { control_.DisplayHelpTopic(topic); };
  CMeasureCategoryDlg dialog(std::move(setup), &values, editedGuid.GetLength() != 0);
  if (dialog.DoModal(parent) != IDOK) return false;
  values = dialog.GetValues();
  return true;
}

void ControlMarkupOwner::ReportTakeoffTemplateFailure(const DLString& fileName) {
  if (control_.errorManager) control_.errorManager->AddErrorForFile(kErrorFileNotLoaded, fileName);
}

CMeasurementPanel* TakeoffPanelOf(const CPanelContainerCtrl* panels) {
  return panels != nullptr ? dynamic_cast<CMeasurementPanel*>(panels->GetPanel(CPanelContainerCtrl::kTakeoff)) : nullptr;
}

std::unique_ptr<COXDialogBar> ControlPanelOwner::CreateTakeoffPanel(HWND parent) {
  return std::make_unique<CMeasurementPanel>(parent, &control_.containerOwner, this);
}

ZODMarkupManager* ControlPanelOwner::GetTakeoffMarkups() {
  return control_.documentOpen ? control_.markupManager.get() : nullptr;
}

const MeasurementManager* ControlPanelOwner::GetTakeoffMeasurements() { return control_.measurementManager.get(); }

void ControlPanelOwner::StartNewMarkup() { control_.markupOwner.RunNewMarkupCommand(); }

void ControlPanelOwner::SetControlParameter(const DLString& name, const DLString& value) {
  control_.markupOwner.SetControlParameter(name, value);
}

void ControlPanelOwner::ClearMarkupSelection() {
  if (IRedlineableController* controller = control_.markupOwner.GetMarkupController()) controller->ClearSelection(true);
}

void ControlPanelOwner::SetCategoryVisible(CMeasureCategoryRecord* category, bool visible) {
  if (ZODCompareController* controller = control_.documentOpen ? control_.OpenDocumentController() : nullptr)
    controller->SetMeasureCategoryVisible(category, visible);
}

bool ControlPanelOwner::ChooseTakeoffExportFile(HWND owner, DLString& path) {
  return control_.fileIO && control_.fileIO->BrowseTakeoffCsvExport(path, owner);
}

HWND ControlPanelOwner::GetTakeoffDialogParent() {
  HWND active = GetActiveWindow();
  return active != nullptr ? active : control_.GetControlWindow();
}

}  // namespace OXU
