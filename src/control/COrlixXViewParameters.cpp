// The host's parameter block, single parameters and their follow-ups, and the named values the
// control keeps for the host.
#include "control/COrlixXView.h"
#include "control/MemberAnswers.h"
#include "control/services/CControlParameters.h"
#include "control/services/CDLOXErrorManager.h"
#include "control/services/ParameterKeyIndex.h"
#include "control/services/ParameterValues.h"
#include "control/services/ZODTriadManager.h"
#include "platform/com/Bstr.h"
#include "ui/markup/CMrkPropsCtrl.h"
#include "ui/tasks/MeasurementManager.h"
#include "ui/tasks/ZODExportManager.h"
#include "ui/tasks/ZODPrintCtrl.h"

namespace OXU {

HRESULT COrlixXView::get_OrlixXParams(BSTR* result) {
  return Answer(parameters ? parameters->GetParameterBlock() : DLString(), result);
}

HRESULT COrlixXView::put_OrlixXParams(BSTR value) {
  source.CloseFile();
  if (errorManager) errorManager->Clear();
  if (!parameters) return S_OK;
  const DLString block = FromBstr(value);
  parameters->ParseParameterBlock(block);
  if (block.GetLength() == 0) return S_OK;
  StartBusyAnimation();
  suppressInfoMessages = parameters->GetValue(u"suppresserrormessages").flag;
  // The integration starts again on the new parameters; a control that routes requests
  // elsewhere keeps its routing.
  if (integrationMode) EnableFileIOIntegration();
  if (!suppressInfoMessages && errorManager && !errorManager->GetErrors().empty()) errorManager->DisplayErrors();
  LoadChangemarkConfig();
  if (measurementManager) measurementManager->UpdateChildren();
  if (exportManager) exportManager->UpdateChildren();
  PutFilename(parameters->GetValue(kKeyDocId).text);
  const DLString editMarkup = parameters->GetValue(u"preloadmarkupname").text;
  if (editMarkup.GetLength() > 0) source.PutMrkEditFilename(editMarkup);
  const DLString reviewMarkups = parameters->GetValue(kKeyPreloadReadOnlyMarkupNames).text;
  if (reviewMarkups.GetLength() > 0) source.PutMrkReviewFilename(reviewMarkups);
  const DLString paperSize = parameters->GetValue(u"paperviewsize").text;
  if (paperSize.GetLength() > 0) PutPaperViewSize(paperSize);
  const DLString compare = parameters->GetValue(kKeyCompareDocId).text;
  if (compare.GetLength() > 0) source.PutCompareFilename(compare);
  if (initialised) ApplyParametersToUI();
  ready = true;
  StopBusyAnimation();
  return S_OK;
}

bool COrlixXView::KeyGuardedFromUntrusted(const DLString& name) {
  return CallerUntrusted() && (name.EqualsNoCase(u"usersettingspath") || name.EqualsNoCase(u"notificationlistener"));
}

HRESULT COrlixXView::SetOrlixXParam(BSTR name, BSTR value, LONG updateAll) {
  const DLString nameText = FromBstr(name);
  if (!parameters || KeyGuardedFromUntrusted(nameText)) return S_OK;
  const DLString valueText = FromBstr(value);
  parameters->SetParameter(nameText, valueText);
  if (exportManager) exportManager->UpdateChildren();
  if (!initialised) return S_OK;
  if (updateAll != 0) {
    ApplyParametersToUI();
    return S_OK;
  }
  ApplyParameterFollowUp(nameText, valueText);
  LayoutChildWindows();
  return S_OK;
}

void COrlixXView::ApplyParametersToUI() {
  if (!initialised) return;
  UpdateClipboardChain();
  if (markupPropsBar) markupPropsBar->UpdateChildren();
  LayoutChildWindows();
}

// The follow-ups of the parts this viewer has; the other names are stored and act when their
// part reads them.
void COrlixXView::ApplyParameterFollowUp(const DLString& name, const DLString& value) {
  ApplyMarkupPropsParameter(name, value);
  if (name.EqualsNoCase(u"alternatehelpfilebasename")) {
    if (parameters->GetValue(name).text.GetLength() > 0) FindHelpFile(ResourceLanguage(false));
  } else if (name.EqualsNoCase(u"disableclipboardimages")) {
    UpdateClipboardChain();
  } else if (name.EqualsNoCase(u"measurementsettings")) {
    if (measurementManager) measurementManager->UpdateChildren();
  } else if (name.EqualsNoCase(u"adhocsigcreation")) {
    SetAdHocSignatureCreation(parameters->GetValue(kKeyAdHocSigCreation).flag);
  } else if (name.EqualsNoCase(u"WatermarkLineSpacing")) {
    if (triadManager && triadManager->GetController()) put_WatermarkLineSpacing(ParseInteger(value));
  }
}

HRESULT COrlixXView::get_SuppressInfoMessages(LONG* result) { return AnswerFlag(suppressInfoMessages, result); }

HRESULT COrlixXView::put_SuppressInfoMessages(LONG value) {
  suppressInfoMessages = value != 0;
  return S_OK;
}

HRESULT COrlixXView::ReadPersistedSettings(LONG) {
  if (parameters) parameters->ReadPersistedSettings();
  return S_OK;
}

HRESULT COrlixXView::WritePersistedSettings(LONG) {
  // The containers store their state first: the print driver its job settings.
  if (printCtrl) printCtrl->SavePrintOptions();
  if (parameters) parameters->WritePersistedSettings();
  return S_OK;
}

HRESULT COrlixXView::ClearPersistedValues() {
  if (parameters) parameters->ClearPersistedValues();
  return S_OK;
}

HRESULT COrlixXView::get_PaperViewSize(BSTR* result) {
  return Answer(parameters ? parameters->GetValue(u"paperviewsize").text : DLString(), result);
}

HRESULT COrlixXView::put_PaperViewSize(BSTR value) {
  PutPaperViewSize(FromBstr(value));
  return S_OK;
}

// "width,height" in inches, or "width,height,m" in millimetres; fewer fields give 22 x 36.
void COrlixXView::PutPaperViewSize(const DLString& text) {
  if (parameters) parameters->SetParameter(u"paperviewsize", text);
  DLString width, height, unit;
  if (!text.GetToken(width, 0, u',', 0, false) || !text.GetToken(height, 1, u',', 0, false)) {
    defaultSizes = {22.0f, 36.0f};
    return;
  }
  const bool millimetres = text.GetToken(unit, 2, u',', 0, false) && unit.EqualsNoCase(u"m");
  const double factor = millimetres ? 0.03937 : 1.0;
  defaultSizes = {static_cast<float>(width.ToDouble() * factor), static_cast<float>(height.ToDouble() * factor)};
}

HRESULT COrlixXView::GetPersistedValue(BSTR section, BSTR name, BSTR* value) {
  const DLString sectionText = FromBstr(section);
  const DLString nameText = FromBstr(name);
  const bool asked = parameters && sectionText.GetLength() > 0 && nameText.GetLength() > 0;
  return Answer(asked ? parameters->GetPersistedValue(sectionText, nameText) : DLString(), value);
}

HRESULT COrlixXView::SetPersistedValue(BSTR section, BSTR name, BSTR value) {
  const DLString sectionText = FromBstr(section);
  const DLString nameText = FromBstr(name);
  if (parameters && sectionText.GetLength() > 0 && nameText.GetLength() > 0)
    parameters->SetPersistedValue(sectionText, nameText, FromBstr(value));
  return S_OK;
}

}  // namespace OXU
