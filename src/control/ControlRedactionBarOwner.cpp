/*
 * Passes the redaction bar's questions and commands to the control it refers to. The two loaded
 * states go through the control's task bar owner, so both bars get the same answer; the rest goes
 * to the parameters, the control, its automation interface or its drawing window. Nothing is kept
 * here between calls.
 */
#include "control/ControlRedactionBarOwner.h"

#include "control/CDocumentDrawingWnd.h"
#include "control/COrlixXView.h"
#include "control/services/CControlParameters.h"

namespace OXU {

// The task bar asks the same of the control's markups.
bool ControlRedactionBarOwner::IsMarkupEditLoaded() const { return control_.taskBarOwner.IsMarkupEditLoaded(); }

bool ControlRedactionBarOwner::IsStampTemplateLoaded() const { return control_.taskBarOwner.IsStampTemplateLoaded(); }

int ControlRedactionBarOwner::GetToolBarType() const {
  // Without parameters the answer is 0, the same as for a parameter whose number is 0.
  return control_.parameters ? control_.parameters->GetValue(u"markuptoolbartype").number : 0;
}

void ControlRedactionBarOwner::SetMouseTool(int tool) { control_.SetMouseTool(tool); }

void ControlRedactionBarOwner::ShowRedactionDialog(RedactionDialog dialog) {
  IOrlixClientXView_1& automation = control_;
  CDocumentDrawingWnd* drawing = control_.GetDocumentDrawingWindow();
  // Pages and privacy redaction belong to the drawing window and are dropped when there is none;
  // the other dialogs do not need it.
  switch (dialog) {
    case RedactionDialog::kPrivacyInfo:
      if (drawing != nullptr) drawing->RedactPrivacy();
      break;
    case RedactionDialog::kFindAndRedact: automation.ShowFindAndRedactCtrl(); break;
    case RedactionDialog::kFindAndRedactFromTo: automation.ShowFindAndRedactFromToCtrl(); break;
    case RedactionDialog::kScripts: control_.RedactUsingScripts(); break;
    case RedactionDialog::kPages:
      if (drawing != nullptr) drawing->RedactPages();
      break;
  }
}

}  // namespace OXU
