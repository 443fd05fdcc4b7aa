// The host events through which the control services ask the host first: whether to show an
// error, whether a password may be prompted for, and the network password. Each fires on the
// control's event point and hands back what the host left.
#pragma once

#include "_IOrlixClientXViewEvents_1.h"
#include "foundation/DLString.h"

namespace OXU {

// RequestInfoMessageDisplay: the host may change `display`.
void FireInfoMessageDisplay(CProxy_IOrlixViewEvents& events, int code, const DLString& text, long& display);
// RequestInfoMessageDisplayEx with a boolean answer that starts as `answer`; false when the
// answer object could not be made (the event is then not fired).
bool FireInfoMessageDisplayEx(CProxy_IOrlixViewEvents& events, int code, const DLString& text, bool& answer);
// FileIsPasswordProtected with the password type and the document's name: the host may set
// `prompt` to 0.
void FirePasswordProtected(CProxy_IOrlixViewEvents& events, int passwordType, const DLString& name, long& prompt);
// RequestNetworkCSFPassword: what the host left in the string answer; false when the answer
// object could not be made (the event is then not fired).
bool FireNetworkPasswordRequest(CProxy_IOrlixViewEvents& events, DLString& password);

// OXKeyEvent for a keyboard message with the state of Ctrl, Alt and Shift; true when the host
// answered that it handled the key. False (the key goes on as usual) also when the answer object
// could not be made: the event is then not fired.
bool FireKeyEvent(CProxy_IOrlixViewEvents& events, UINT message, WPARAM key);

}  // namespace OXU
