/*
 * Gives the markup properties bar its view of the control. Questions read the control's current
 * state and fall back to null, zero, false or empty text when the parameters, manager or document
 * behind them do not exist. Choices made in the bar go through the members that a host would use
 * or through the control's own helpers, so the bar itself changes no control state directly.
 */
#include "control/ControlMarkupPropsOwner.h"

#include "control/COrlixXView.h"
#include "control/MemberAnswers.h"
#include "control/services/CControlParameters.h"
#include "control/services/ZODTriadManager.h"
#include "platform/com/Bstr.h"

namespace OXU {
namespace {

// Where the markup settings keep the signature item type chosen last.
constexpr int32_t kRedlineOptions = 2, kSignatureTypeKey = 97;

}  // namespace

ZODMarkupManager* ControlMarkupPropsOwner::GetMarkupManager() { return control_.markupManager.get(); }

IRedlineableController* ControlMarkupPropsOwner::GetMarkupController() {
  return control_.documentOpen ? control_.GetMarkupController() : nullptr;
}

int ControlMarkupPropsOwner::GetMarkupTool() {
  SHORT tool = 0;
  control_.get_MouseTool(&tool);
  return tool;
}

// A missing parameter set and an empty value look the same to the bar.
DLString ControlMarkupPropsOwner::GetParameterText(const DLString& name) {
  return control_.parameters ? control_.parameters->GetValue(name).text : DLString();
}

bool ControlMarkupPropsOwner::GetParameterFlag(const DLString& name) {
  return control_.parameters && control_.parameters->GetValue(name).flag;
}

void ControlMarkupPropsOwner::SetControlParameter(const DLString& name, const DLString& value) {
  static_cast<IOrlixClientXView_1&>(control_).SetOrlixXParam(ToBstr(name).Get(), ToBstr(value).Get(), 0);
}

// Without a manager or settings the choice is dropped silently: the bar keeps working, but the
// type is not remembered.
void ControlMarkupPropsOwner::SetSignatureTypeSetting(const DLString& text) {
  CSettings* settings = control_.triadManager ? control_.triadManager->GetApp().GetSettings() : nullptr;
  if (settings != nullptr) settings->SetString(kRedlineOptions, kSignatureTypeKey, text.GetData());
}

// Borrowed from the parameters, so it must not be kept beyond them.
CRedactionOptions* ControlMarkupPropsOwner::GetRedactionOptions() {
  return control_.parameters ? &control_.parameters->GetRedactionOptions() : nullptr;
}

bool ControlMarkupPropsOwner::IsEditingMarkupText() { return control_.editModeActive; }

void ControlMarkupPropsOwner::FocusDocumentWindow() { control_.FocusDocumentWindow(); }

// The flag starts at 0, so a query that writes nothing reads as disabled.
bool ControlMarkupPropsOwner::IsUIStateEnabled(int state) {
  LONG enabled = 0;
  control_.UIStateEnabled(state, &enabled);
  return enabled != 0;
}

// The temporary string lasts until the call returns, here and in the stamp method below.
void ControlMarkupPropsOwner::PutRasterMarkupFile(const DLString& path) {
  control_.put_RasterMrkFilename(ToBstr(path).Get());
}

void ControlMarkupPropsOwner::PutStampEntityFile(const DLString& path) {
  control_.put_MrkStampEntityFilename(ToBstr(path).Get());
}

bool ControlMarkupPropsOwner::ReplaceSelectedTextWithVariableText(const DLString& variableText) {
  return control_.ReplaceSoleTextWithVariableText(variableText);
}

// The dialog owner is a member of the control and lives exactly as long as it does.
IMarkupDialogOwner* ControlMarkupPropsOwner::GetDialogOwner() { return &control_.containerOwner; }

void ControlMarkupPropsOwner::OnMarkupPropertiesApplied() { control_.OnMarkupPropertiesChanged(); }

}  // namespace OXU
