// The host's parameter block and the named values the control keeps for it.
#include "control/COrlixXView.h"
#include "control/MemberAnswers.h"
#include "control/services/CControlParameters.h"
#include "platform/com/Bstr.h"

namespace OXU {

HRESULT COrlixXView::get_OrlixXParams(BSTR* result) {
  return Answer(parameters ? parameters->GetParameterBlock() : DLString(), result);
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
