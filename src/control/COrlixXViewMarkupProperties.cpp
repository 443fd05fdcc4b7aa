// The markup property requests on the control's side: the host is offered the hyperlink of the
// selected markups and the reason of a redaction drawn by hand before the control asks the user,
// the engine's question for a reason's descriptions goes to the host, and the default markup
// properties are compared again when the selection's properties may have changed; and what the
// changemark details view asks of the control (entry times, opening a clicked link).
#include "control/COrlixXView.h"
#include "control/ControlMarkupOwner.h"
#include "control/MemberAnswers.h"
#include "control/automation/COxAnswers.h"
#include "control/services/CControlParameters.h"
#include "markup/model/CRedlineElement.h"
#include "markup/model/RedlineElementTypes.h"
#include "ui/markup/CMrkEntityManager.h"
#include "ui/markup/ZODMarkupManager.h"
#include "ui/shell/CPanelContainerCtrl.h"

namespace OXU {
namespace {

constexpr int kRedactionTool = 33;
constexpr int kAddHyperlinkCommand = 181;

// The by-reference string the host may have replaced, read and given up.
DLString TakeBstr(BSTR& text) {
  DLString value = FromBstr(text);
  SysFreeString(text);
  text = nullptr;
  return value;
}

}  // namespace

bool ControlMarkupOwner::AskHostForMarkupProperty(int propertyType, const DLString& ids, DLString& property) {
  const com::Bstr id = ToBstr(ids);
  const com::Bstr metadata(u"");
  LONG handle = 1;
  BSTR value = ToBstr(property).Detach();
  control_.Events().Fire_MarkupPropertyRequested(propertyType, id.Get(), metadata.Get(), &handle, &value);
  property = TakeBstr(value);
  bool display = handle != 0;
  const com::ComPtr<IOxBoolAnswer> handled = NewBoolAnswer();
  const com::ComPtr<IOxStringAnswer> answer = NewStringAnswer();
  if (!handled || !answer) return display;
  handled->put_Answer(VARIANT_FALSE);
  answer->put_Answer(ToBstr(property).Get());
  control_.Events().Fire_MarkupPropertyRequestedEx(propertyType, id.Get(), u"", handled.Get(), answer.Get());
  if (ReadAnswer(handled.Get())) {
    display = false;
    property = ReadAnswer(answer.Get());
  }
  return display;
}

void ControlMarkupOwner::AskHostForRedactionReason(const DLString& id, DLString& reason) {
  const com::Bstr ids = ToBstr(id);
  const com::Bstr metadata(u"");
  // The host's DisplayDlg answer has no effect: this control shows no reason dialog of its own.
  LONG display = 0;
  BSTR value = ToBstr(reason).Detach();
  control_.Events().Fire_RedactionReasonRequested(ids.Get(), metadata.Get(), &display, &value);
  reason = TakeBstr(value);
  const com::ComPtr<IOxStringAnswer> answer = NewStringAnswer();
  if (!answer) return;
  answer->put_Answer(ToBstr(reason).Get());
  control_.Events().Fire_RedactionReasonRequestedEx(ids.Get(), u"", answer.Get());
  reason = ReadAnswer(answer.Get());
}

void ControlMarkupOwner::AddRecentRedactionReason(const DLString& reason) {
  if (control_.parameters) control_.parameters->GetRedactionOptions().AddReason(reason, true);
}

DLString ControlContainerOwner::FormatEntryTime(int64_t time) {
  DLString text;
  control_.FormatTime(time, text, false);
  return text;
}

// A link in a comment is the markup author's text: it opens only as a web or mail address.
bool ControlContainerOwner::OpenClickedLink(const DLString& link) { return control_.LaunchHyperlink(link, false); }

void ControlMarkupOwner::OnMarkupPropertiesChanged() { control_.OnMarkupPropertiesChanged(); }

// The bar's recent file lists follow a file loaded for the picture or stamp tool.
void ControlMarkupOwner::OnMarkupInputFileLoaded() { control_.RefreshMarkupPropsBar(); }

void COrlixXView::OnMarkupPropertiesChanged() {
  // Only a change is shown: the panels are refreshed once for a run of equal refreshes.
  if (!markupManager || !markupManager->GetMarkupProperties().LoadFromController()) return;
  if (panelContainer) panelContainer->Refresh();
  RefreshMarkupPropsBar();
  // A default category shows the results bar even without a measuring tool.
  RefreshMeasureResultsBar();
}

bool COrlixXView::RunMarkupPropertyCommand(int command) {
  if (command != kAddHyperlinkCommand) return false;
  // The bar hides its button while the command is unavailable.
  if (markupManager) markupManager->EditHyperlinks();
  return true;
}

void COrlixXView::OnBlockoutDrawn() {
  if (!markupManager || !parameters || !parameters->GetValue(DLString(u"showredactionreasondialog")).flag) return;
  SHORT tool = 0;
  get_MouseTool(&tool);
  const CRedlineElement* sole = markupManager->GetSoleMarkup();
  if (tool != kRedactionTool || sole == nullptr || sole->GetTypeId() != kRedlineBlockout) return;
  DLString reason = parameters->GetRedactionOptions().GetLastUsedReason();
  markupManager->RequestRedactionReason(reason);
}

bool COrlixXView::GetRedactionReasonDescriptions(DLString& reason, DLString& longDescription, bool& found,
                                                 bool& handled) {
  found = handled = false;
  const com::ComPtr<IOxStringAnswer> shortAnswer = NewStringAnswer();
  const com::ComPtr<IOxStringAnswer> longAnswer = NewStringAnswer();
  const com::ComPtr<IOxBoolAnswer> foundAnswer = NewBoolAnswer();
  const com::ComPtr<IOxBoolAnswer> handledAnswer = NewBoolAnswer();
  if (!shortAnswer || !longAnswer || !foundAnswer || !handledAnswer) return false;
  viewEvents.Fire_RequestRedactionReasonDescriptions(reason.GetData(), shortAnswer.Get(), longAnswer.Get(),
                                                     foundAnswer.Get(), handledAnswer.Get());
  found = ReadAnswer(foundAnswer.Get());
  handled = ReadAnswer(handledAnswer.Get());
  // The engine's reason text carries the short description back.
  reason = ReadAnswer(shortAnswer.Get());
  longDescription = ReadAnswer(longAnswer.Get());
  return handled;
}

HRESULT COrlixXView::ModifyMarkupEntity(BSTR ID, LONG action, BSTR) {
  if (documentOpen && markupManager && entityManager)
    markupManager->ModifyMarkupEntities(FromBstr(ID), static_cast<int>(action), *entityManager);
  return S_OK;
}

}  // namespace OXU
