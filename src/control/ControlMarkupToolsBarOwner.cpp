/*
 * Serves the markup tools bar, partly through the task bar's owner so that both bars get the same
 * answers, and otherwise from the control, its parameters and its markup controller. The
 * controller is fetched anew for each question and may be null.
 */
#include "control/ControlMarkupToolsBarOwner.h"

#include "control/COrlixXView.h"
#include "control/services/CControlParameters.h"
#include "control/services/CDLOXElaborateDocument.h"
#include "view/IRedlineableController.h"

namespace OXU {

// The task bar asks the same questions of the control's automation members.
bool ControlMarkupToolsBarOwner::IsMarkupEditLoaded() const { return control_.taskBarOwner.IsMarkupEditLoaded(); }

bool ControlMarkupToolsBarOwner::IsStampTemplateLoaded() const { return control_.taskBarOwner.IsStampTemplateLoaded(); }

// Type 0 also stands for a control without parameters.
int ControlMarkupToolsBarOwner::GetMarkupToolBarType() const {
  return control_.parameters ? control_.parameters->GetValue(u"markuptoolbartype").number : 0;
}

void ControlMarkupToolsBarOwner::SetParameter(const DLString& name, const DLString& value) {
  control_.taskBarOwner.SetParameter(name, value);
}

bool ControlMarkupToolsBarOwner::IsCommandAvailable(int32_t command) const { return control_.IsCommandAvailable(command); }

bool ControlMarkupToolsBarOwner::HasMarkupController() const { return control_.GetMarkupController() != nullptr; }

// Without a controller the permission is dropped, not kept for a later one, so it has to be set
// again once a controller exists.
void ControlMarkupToolsBarOwner::SetMarkupEditingPermitted(bool permitted) {
  if (IRedlineableController* controller = control_.GetMarkupController()) controller->SetOptionFlag2(permitted);
}

bool ControlMarkupToolsBarOwner::GetAdHocSignatureCreation() const {
  IRedlineableController* controller = control_.GetMarkupController();
  return controller != nullptr && controller->GetAdHocSignatureCreation();
}

// The open test comes first, so a source kind left from an earlier document is not taken for the
// current one.
bool ControlMarkupToolsBarOwner::IsRasterDocument() const {
  return control_.documentOpen && CDLOXElaborateDocument::IsRasterExtension(control_.sourceKind);
}

void ControlMarkupToolsBarOwner::SetMouseTool(int tool) { control_.SetMouseTool(tool); }
// The result, here and for the stamp tool, tells the bar whether the file the tool needs is there.
bool ControlMarkupToolsBarOwner::PrepareImageTool() { return control_.EnsureRasterMarkupFile(); }
bool ControlMarkupToolsBarOwner::PrepareStampTool() { return control_.EnsureStampEntityFile(); }
void ControlMarkupToolsBarOwner::RedrawDocumentWindow() { control_.RedrawDocumentWindow(); }

}  // namespace OXU
