#include "control/ControlMarkupToolsBarOwner.h"

#include "control/COrlixXView.h"
#include "control/services/CControlParameters.h"
#include "control/services/CDLOXElaborateDocument.h"
#include "platform/com/Bstr.h"
#include "view/IRedlineableController.h"

namespace OXU {
namespace {

IOrlixClientXView_1& Automation(COrlixXView& control) { return control; }

bool Answered(HRESULT (IOrlixClientXView_1::*getter)(LONG*), COrlixXView& control) {
  LONG value = 0;
  return SUCCEEDED((Automation(control).*getter)(&value)) && value != 0;
}

com::Bstr ToBstr(const DLString& text) {
  return com::Bstr(std::u16string_view(text.GetData(), static_cast<size_t>(text.GetLength())));
}

}  // namespace

bool ControlMarkupToolsBarOwner::IsMarkupEditLoaded() const {
  return Answered(&IOrlixClientXView_1::get_MarkupEditLoaded, control_);
}

bool ControlMarkupToolsBarOwner::IsStampTemplateLoaded() const {
  return Answered(&IOrlixClientXView_1::get_MarkupStampTemplateLoaded, control_);
}

int ControlMarkupToolsBarOwner::GetMarkupToolBarType() const {
  return control_.parameters ? control_.parameters->GetValue(u"markuptoolbartype").number : 0;
}

void ControlMarkupToolsBarOwner::SetParameter(const DLString& name, const DLString& value) {
  Automation(control_).SetOrlixXParam(ToBstr(name).Get(), ToBstr(value).Get(), 0);
}

bool ControlMarkupToolsBarOwner::IsCommandAvailable(int32_t command) const { return control_.IsCommandAvailable(command); }

bool ControlMarkupToolsBarOwner::HasMarkupController() const { return control_.GetMarkupController() != nullptr; }

void ControlMarkupToolsBarOwner::SetMarkupEditingPermitted(bool permitted) {
  if (IRedlineableController* controller = control_.GetMarkupController()) controller->SetOptionFlag2(permitted);
}

bool ControlMarkupToolsBarOwner::GetAdHocSignatureCreation() const {
  IRedlineableController* controller = control_.GetMarkupController();
  return controller != nullptr && controller->GetAdHocSignatureCreation();
}

bool ControlMarkupToolsBarOwner::IsRasterDocument() const {
  return control_.documentOpen && CDLOXElaborateDocument::IsRasterExtension(control_.sourceKind);
}

void ControlMarkupToolsBarOwner::SetMouseTool(int tool) { control_.SetMouseTool(tool); }
bool ControlMarkupToolsBarOwner::PrepareImageTool() { return control_.PrepareImageTool(); }
bool ControlMarkupToolsBarOwner::PrepareStampTool() { return control_.PrepareStampTool(); }
void ControlMarkupToolsBarOwner::RedrawDocumentWindow() { control_.RedrawDocumentWindow(); }

}  // namespace OXU
