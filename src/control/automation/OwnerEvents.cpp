#include "control/automation/OwnerEvents.h"

#include "control/automation/COxAnswers.h"
#include "platform/com/Bstr.h"
#include "platform/win/Win.h"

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

bool FireKeyEvent(CProxy_IOrlixViewEvents& events, UINT message, WPARAM key) {
  const com::ComPtr<IOxBoolAnswer> handled = NewBoolAnswer();
  if (!handled) return false;
  const auto down = [](int modifier) -> LONG { return (GetKeyState(modifier) & 0x8000) != 0 ? 1 : 0; };
  events.Fire_OXKeyEvent(static_cast<LONG>(message), static_cast<LONG>(key), down(VK_CONTROL), down(VK_MENU),
                         down(VK_SHIFT), handled.Get());
  return ReadAnswer(handled.Get());
}

}  // namespace OXU
