#include "control/automation/OwnerEvents.h"

#include "control/automation/COxAnswers.h"
#include "platform/com/Bstr.h"

namespace OXU {

namespace {

com::Bstr ToBstr(const DLString& text) {
  return com::Bstr(std::u16string_view(text.GetData(), static_cast<size_t>(text.GetLength())));
}

}  // namespace

void FireInfoMessageDisplay(CProxy_IOrlixViewEvents& events, int code, const DLString& text, long& display) {
  com::Bstr message = ToBstr(text);
  LONG answer = static_cast<LONG>(display);
  events.Fire_RequestInfoMessageDisplay(code, message.Get(), &answer);
  display = answer;
}

bool FireInfoMessageDisplayEx(CProxy_IOrlixViewEvents& events, int code, const DLString& text, bool& answer) {
  const com::ComPtr<IOxBoolAnswer> suppress = NewBoolAnswer();
  if (!suppress) return false;
  suppress->put_Answer(answer ? VARIANT_TRUE : VARIANT_FALSE);
  events.Fire_RequestInfoMessageDisplayEx(code, text.GetData(), suppress.Get());
  answer = ReadAnswer(suppress.Get());
  return true;
}

void FirePasswordProtected(CProxy_IOrlixViewEvents& events, int passwordType, const DLString& name, long& prompt) {
  com::Bstr filename = ToBstr(name);
  LONG answer = static_cast<LONG>(prompt);
  events.Fire_FileIsPasswordProtected(passwordType, filename.Get(), &answer);
  prompt = answer;
}

bool FireNetworkPasswordRequest(CProxy_IOrlixViewEvents& events, DLString& password) {
  const com::ComPtr<IOxStringAnswer> answer = NewStringAnswer();
  if (!answer) return false;
  events.Fire_RequestNetworkCSFPassword(answer.Get());
  password = ReadAnswer(answer.Get());
  return true;
}

}  // namespace OXU
