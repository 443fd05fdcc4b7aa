// The host's parameter block, single parameters and their follow-ups, and the named values the
// control keeps for the host.
#include "control/COrlixXView.h"
#include "control/MemberAnswers.h"
#include "control/services/CControlParameters.h"
#include "control/services/CDLOXElaborateDocument.h"
#include "control/services/CDLOXErrorManager.h"
#include "control/services/ParameterKeyIndex.h"
#include "control/services/ParameterValues.h"
#include "control/services/ZODTriadManager.h"
#include "platform/com/Bstr.h"
#include "ui/markup/CMrkPropsCtrl.h"
#include "ui/shell/COXControlContainer.h"
#include "ui/tasks/MeasurementManager.h"
#include "ui/tasks/ZODExportManager.h"
#include "ui/tasks/ZODPrintCtrl.h"
#include "view/DisplayOptionKeys.h"
#include "view/ZODCompareController.h"

namespace OXU {

namespace {

// Whether the host edits markup texts in a dialog of its own, for the text tool.
void ApplyMarkupTextEditing(CControlParameters& parameters, ZODTriadManager* triadManager) {
  if (triadManager) triadManager->GetApp().SetEditTextInHostDialog(parameters.GetValue(u"uieditredlinetext").flag);
}

}  // namespace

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

// The interface the parameters shape, after the control is made and whenever they change: the
// members they stand for, the settings they set, then every bar and panel.
void COrlixXView::ApplyParametersToUI() {
  if (!initialised || !parameters) return;
  IOrlixClientXView_1* self = this;
  self->put_TabbedPanelWidth(parameters->GetValue(u"tabbedpanelwidth").number);
  self->put_ThumbnailSize(parameters->GetValue(u"thumbnailsize").number);
  UpdateClipboardChain();
  // "on" and "off" switch; any other value ("last") leaves the switch as the user left it.
  const auto applySwitch = [&](const char16_t* name, HRESULT (IOrlixClientXView_1::*put)(LONG)) {
    const DLString value = parameters->GetValue(name).text;
    if (value.EqualsNoCase(u"on") || value.EqualsNoCase(u"off")) (self->*put)(value.EqualsNoCase(u"on") ? 1 : 0);
  };
  applySwitch(u"animationsetting", &IOrlixClientXView_1::put_EnableAnimation);
  applySwitch(u"enhanceddisplaysetting", &IOrlixClientXView_1::put_EnhancedRenderMode);
  constexpr LONG kPrintTarget = 0, kPublishTarget = 1;
  self->SetWatermarkOpacity(kPrintTarget, parameters->GetValue(u"printwatermarkopacity").number);
  self->SetWatermarkOpacity(kPublishTarget, parameters->GetValue(u"publishwatermarkopacity").number);
  self->put_WatermarkTileSize(com::Bstr(parameters->GetValue(u"watermarktilesize").text.GetData()).Get());
  constexpr int kMixedCompareMode = 2;
  const int compareMode = parameters->GetValue(kKeyCompareViewMode).number;
  if (IsCompareViewShown() && compareMode != kMixedCompareMode) self->put_CompareViewMode(static_cast<SHORT>(compareMode));
  CSettings* settings = DisplaySettings();
  const int measurementSystem = parameters->GetValue(u"printmeasurementsystem").number;
  if (settings != nullptr && (measurementSystem == 0 || measurementSystem == 1))
    settings->SetInt(PrintOption::kSection, PrintOption::kUnitType, measurementSystem);
  if (ZODCompareController* controller = triadManager ? triadManager->GetController() : nullptr)
    controller->SetMarkupFontAutoSize(parameters->GetValue(u"enablemarkupfontautosize").flag);
  if (CDLOXElaborateDocument* document = triadManager ? triadManager->GetCurrentDocument() : nullptr)
    document->SetForceDocViewBehavior(GetForceDocViewBehavior());
  if (settings != nullptr)
    settings->SetBool(DisplayOption::kSection, DisplayOption::kXorTextHighlights,
                      parameters->GetValue(u"xortexthighlights").flag);
  ApplyMarkupTextEditing(*parameters, triadManager.get());
  for (COXControlContainer* container : containers) container->UpdateChildren();
  UpdateControlVisibility();
}

// The follow-ups of the parts this viewer has; the other names are stored and act when their
// part reads them.
void COrlixXView::ApplyParameterFollowUp(const DLString& name, const DLString& value) {
  ApplyMarkupPropsParameter(name, value);
  if (name.EqualsNoCase(u"alternatehelpfilebasename")) {
    if (parameters->GetValue(name).text.GetLength() > 0) FindHelpFile(ResourceLanguage(false));
  } else if (name.EqualsNoCase(u"uieditredlinetext")) {
    ApplyMarkupTextEditing(*parameters, triadManager.get());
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
