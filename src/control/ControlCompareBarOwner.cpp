/*
 * Turns the compare bar's requests into calls on the control's automation interface, on the open
 * document's controller and on the text compare. No state is kept here, so each answer is the
 * control's current one; values read through the interface start at 0 and stay so when a getter
 * writes nothing. GetCompareOptions hands out the live options object, and ApplyCompareOptions
 * carries its colours to the display.
 */
#include "control/ControlCompareBarOwner.h"

#include "compare/CTextCompareContainerCtrl.h"
#include "control/COrlixXView.h"
#include "control/services/CControlParameters.h"
#include "control/services/ZODTriadManager.h"
#include "ui/tasks/ZODCompareCtrl.h"
#include "view/ZODCompareController.h"

namespace OXU {

bool ControlCompareBarOwner::IsCompareShown() {
  LONG attached = 0;
  static_cast<IOrlixClientXView_1&>(control_).get_CompareViewAttached(&attached);
  // Focus mode wins over an attached comparison: attached 1 with focus mode on still answers
  // false.
  return attached != 0 && !control_.focusMode;
}

int ControlCompareBarOwner::GetCompareMode() {
  SHORT mode = 0;
  static_cast<IOrlixClientXView_1&>(control_).get_CompareViewMode(&mode);
  return mode;
}

void ControlCompareBarOwner::SetCompareMode(int mode) {
  // The interface takes a SHORT, so the mode must lie within -32768 to 32767 to arrive unchanged.
  static_cast<IOrlixClientXView_1&>(control_).put_CompareViewMode(static_cast<SHORT>(mode));
}

int ControlCompareBarOwner::GetMixtureLevel() {
  SHORT level = 0;
  static_cast<IOrlixClientXView_1&>(control_).get_CompareViewMixtureLevel(&level);
  return level;
}

void ControlCompareBarOwner::SetMixtureLevel(int level) {
  static_cast<IOrlixClientXView_1&>(control_).put_CompareViewMixtureLevel(static_cast<SHORT>(level));
}

void ControlCompareBarOwner::StartAlignment() { control_.SetMouseTool(ZODController::kToolAlign); }

void ControlCompareBarOwner::ClearAlignment() { static_cast<IOrlixClientXView_1&>(control_).ClearCompareAlignment(); }

void ControlCompareBarOwner::Nudge(int command) {
  ZODCompareController* controller = control_.OpenDocumentController();
  if (controller == nullptr) return;
  switch (command) {
    case ZODCompareCtrl::kNudgeLeft: controller->NudgeLeft(); break;
    case ZODCompareCtrl::kNudgeRight: controller->NudgeRight(); break;
    case ZODCompareCtrl::kNudgeUp: controller->NudgeUp(); break;
    case ZODCompareCtrl::kNudgeDown: controller->NudgeDown(); break;
    // Leaves before the redraw below, since an unknown command has moved nothing.
    default: return;
  }
  controller->RedrawView(true);
}

void ControlCompareBarOwner::ExportTextCompareReport() {
  if (control_.textCompare) control_.textCompare->ExportReportCommand();
}

void ControlCompareBarOwner::DisplayHelpTopic(int topic) { control_.DisplayHelpTopic(topic); }

CCompareOptions* ControlCompareBarOwner::GetCompareOptions() {
  return control_.parameters ? &control_.parameters->GetCompareOptions() : nullptr;
}

void ControlCompareBarOwner::ApplyCompareOptions() {
  CCompareOptions* options = GetCompareOptions();
  if (options == nullptr || !control_.triadManager) return;
  CRedlineableDisplayListApp& app = control_.triadManager->GetApp();
  // The options hold colour references while the app takes DLColor, hence the conversion. Added,
  // deleted and changed go to B, C and D in that order, and they are set before the redraws below
  // so that these paint with the new colours.
  app.SetColorB(DLColor::FromColorRef(options->GetAddColor()));
  app.SetColorC(DLColor::FromColorRef(options->GetDeleteColor()));
  app.SetColorD(DLColor::FromColorRef(options->GetChangeColor()));
  if (control_.textCompare) control_.textCompare->ApplyCompareOptions();
  if (ZODCompareController* controller = control_.OpenDocumentController()) controller->RedrawView(true);
  if (control_.Window() != nullptr) InvalidateRect(control_.Window(), nullptr, TRUE);
}

}  // namespace OXU
