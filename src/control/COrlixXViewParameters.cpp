// The host's parameter block and the named values the control keeps for it.
#include "control/COrlixXView.h"
#include "control/services/CControlParameters.h"
#include "platform/com/Bstr.h"

namespace OXU {

namespace {

DLString FromBstr(BSTR text) { return DLString(std::u16string(com::BstrView(text)).c_str()); }

}  // namespace

HRESULT COrlixXView::get_OrlixXParams(BSTR* result) {
  if (result == nullptr) return S_OK;  // built members answer S_OK on every path
  *result = SysAllocString(parameters ? parameters->GetParameterBlock().GetData() : u"");
  return S_OK;
}

HRESULT COrlixXView::GetPersistedValue(BSTR section, BSTR name, BSTR* value) {
  if (value == nullptr) return S_OK;
  const DLString sectionText = FromBstr(section);
  const DLString nameText = FromBstr(name);
  const bool asked = parameters && sectionText.GetLength() > 0 && nameText.GetLength() > 0;
  *value = SysAllocString(asked ? parameters->GetPersistedValue(sectionText, nameText).GetData() : u"");
  return S_OK;
}

HRESULT COrlixXView::SetPersistedValue(BSTR section, BSTR name, BSTR value) {
  const DLString sectionText = FromBstr(section);
  const DLString nameText = FromBstr(name);
  if (parameters && sectionText.GetLength() > 0 && nameText.GetLength() > 0)
    parameters->SetPersistedValue(sectionText, nameText, FromBstr(value));
  return S_OK;
}

}  // namespace OXU
