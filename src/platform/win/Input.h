// Raw input from the presenter or the test driver. It joins the queue of the thread that owns
// the top-level window it is for; hit testing, capture, cursors, activation, double clicks and
// mouse tracking happen when that thread takes it.
#pragma once

#include "platform/win/Messaging.h"

namespace oxu::win::input {

enum class Kind { MouseMove, ButtonDown, ButtonUp, Wheel, HorizontalWheel, KeyDown, KeyUp };

// The extra information of pointer input that a pen made (its low byte clear).
constexpr ULONG_PTR kPenSignature = 0xFF515700;
enum class Button { Left, Right, Middle };

struct RawInput {
  Kind kind = Kind::MouseMove;
  POINT screen{};          // pointer events
  Button button = Button::Left;
  int wheelDelta = 0;      // multiples of 120, positive away from the user
  UINT vk = 0;             // key events
  UINT scanCode = 0;
  bool extended = false;
  char16_t character = 0;  // what the key types, as the keyboard layout says; 0 for none
  ULONG_PTR extraInfo = 0; // GetMessageExtraInfo of the message (pen and touch marks)
};

void Inject(const RawInput& raw);

}  // namespace oxu::win::input

namespace oxu::win {

// Turns queued input into the message it is, with its side effects (hit testing, WM_SETCURSOR,
// activation, capture, double clicks, leave tracking). False when the input is eaten.
bool CookInput(ThreadQueue& queue, const QueuedInput& input, MSG* out);
// A WM_MOUSEHOVER or WM_MOUSELEAVE that mouse tracking owes the thread.
bool TakeTrackingMessage(ThreadQueue& queue, const MessageFilter& filter, MSG* out);
std::optional<ULONGLONG> NextHoverDue(ThreadQueue& queue);
// Updates the thread's key states for a message it takes.
void NoteTakenInput(ThreadQueue& queue, const MSG& message);
// Forgets a window in the pointer and keyboard state (it is being destroyed).
void ForgetWindowInput(HWND hwnd);

}  // namespace oxu::win
