// The option records the host reaches through the control: the changemark types and the
// redaction options.
#include "control/COrlixXView.h"
#include "control/MemberAnswers.h"
#include "control/services/CControlParameters.h"
#include "ui/customisation/extensibility/SystemExceptions.h"
#include "ui/customisation/options/ExecutableDirectory.h"

namespace OXU {

void COrlixXView::LoadChangemarkConfig() {
  DLString path;
  if (parameters) {
    path = parameters->GetPersistedSettings().GetModuleFolder();
  } else {
    try {
      path = System::GetExecutableDirectory(ControlModule());
      path += u"/";
    } catch (const System::BaseException&) {
      path.Empty();
    }
  }
  if (path.GetLength() == 0) return;
  path += ChangemarkManager::kFileName;
  changemarks.LoadFromFile(path);
}

HRESULT COrlixXView::SetChangemarkConfig(BSTR xml) {
  changemarks.LoadFromString(FromBstr(xml));
  return S_OK;
}

HRESULT COrlixXView::get_RedactionOption(LONG option, BSTR* result) {
  return Answer(parameters ? parameters->GetRedactionOptions().GetOption(option) : DLString(), result);
}

HRESULT COrlixXView::put_RedactionOption(LONG option, BSTR value) {
  if (parameters) parameters->GetRedactionOptions().SetOption(option, FromBstr(value));
  return S_OK;
}

}  // namespace OXU
