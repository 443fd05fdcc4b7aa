/*
 * Plays the user for the thread that builds a Driver, and lets a test look at the result. Mouse,
 * key and wheel calls inject raw input and then pump the thread's messages until none is left, so
 * its effects are seen when the call returns. Modal loops are answered from a first-in, first-out
 * list: the constructor installs OnIdle as the idle handler, and an idle modal loop takes the
 * front answer. An answer must therefore be queued before the input that opens its loop. Time runs
 * on a virtual clock that Advance moves from timer to timer. Pictures and pixels are read from the
 * top-level window's back buffer.
 */
#include "platform/win/testing/Driver.h"

#include <algorithm>
#include <cairo.h>

#include <cstdio>
#include <cstdlib>
#include <sstream>

#include "platform/crt16/code_pages.h"
#include "platform/win/Drop.h"
#include "platform/win/HitTest.h"
#include "platform/win/Messaging.h"
#include "platform/win/Painting.h"
#include "platform/win/Timers.h"
#include "platform/win/Win.h"
#include "platform/win/Window.h"
#include "platform/win/controls/Controls.h"
#include "platform/win/dialogs/Dialogs.h"
#include "platform/win/menus/Menus.h"
#include "platform/crt16/wide_string.h"

namespace oxu::win::testing {
namespace {

// More messages than this in one pump means a window that never stops asking.
constexpr int kPumpLimit = 200000;
// A timer due within this many milliseconds is the next frame of a drawing under way (an
// animation's frames come every 15 ms); pending paints are settled for at most kMostSettling.
constexpr ULONGLONG kFrameMilliseconds = 50;
constexpr ULONGLONG kMostSettling = 2000;

// Works on UTF-16 units, so a character outside the basic plane becomes two question marks.
std::string Narrow(const std::u16string& text) {
  std::string out;
  for (char16_t c : text) out.push_back(c < 0x80 ? static_cast<char>(c) : '?');
  return out;
}

POINT ScreenPoint(HWND hwnd, POINT client) {
  ClientToScreen(hwnd, &client);
  return client;
}

std::chrono::milliseconds WatchdogFromEnvironment() {
  const char* value = std::getenv("OXU_MODAL_WATCHDOG_MS");
  // strtol yields 0 for text that is no number, so an unset, unreadable, zero or negative value
  // gives 10 seconds; "250ms" gives 250.
  long ms = value ? std::strtol(value, nullptr, 10) : 0;
  return std::chrono::milliseconds(ms > 0 ? ms : 10000);
}

// What a key types on a US keyboard; 0 for nothing. With Alt it types the same character, as
// WM_SYSCHAR.
char16_t CharacterOf(UINT vk, UINT mods) {
  const bool shift = mods & kShift;
  if (vk >= 'A' && vk <= 'Z') {
    // Ctrl wins over Shift and gives the control character: Ctrl+A is 1, Ctrl+Z is 26.
    if (mods & kCtrl) return static_cast<char16_t>(vk - 'A' + 1);
    return static_cast<char16_t>(shift ? vk : vk + 32);
  }
  // Ctrl+Space types a space, as on a PC keyboard; Ctrl with another key types nothing here.
  if (mods & kCtrl) return vk == VK_SPACE ? u' ' : 0;
  // The string is ordered by digit from 0, so Shift+2 picks index 2, the at sign, and Shift+0 the
  // closing parenthesis.
  if (vk >= '0' && vk <= '9') return shift ? u")!@#$%^&*("[vk - '0'] : static_cast<char16_t>(vk);
  if (vk >= VK_NUMPAD0 && vk <= VK_NUMPAD0 + 9) return static_cast<char16_t>(u'0' + vk - VK_NUMPAD0);
  switch (vk) {
    case VK_SPACE: return u' ';
    case VK_RETURN: return u'\r';
    case VK_TAB: return u'\t';
    case VK_BACK: return 8;
    case VK_ESCAPE: return 27;
    case VK_OEM_MINUS: return shift ? u'_' : u'-';
    case VK_OEM_PLUS: return shift ? u'+' : u'=';
    case VK_OEM_COMMA: return shift ? u'<' : u',';
    case VK_OEM_PERIOD: return shift ? u'>' : u'.';
    case VK_OEM_2: return shift ? u'?' : u'/';
    case VK_OEM_1: return shift ? u':' : u';';
    case VK_ADD: return u'+';
    case VK_SUBTRACT: return u'-';
    case VK_MULTIPLY: return u'*';
    case VK_DIVIDE: return u'/';
    case VK_DECIMAL: return u'.';
    default: return 0;
  }
}

// The key that types a character, with Shift when it needs it; VK_PACKET for the rest.
std::pair<UINT, UINT> KeyFor(char16_t c) {
  // Virtual key codes of letters are the upper-case ASCII codes: 'a' is 97, its key 65.
  if (c >= u'a' && c <= u'z') return {static_cast<UINT>(c - 32), 0};
  if (c >= u'A' && c <= u'Z') return {static_cast<UINT>(c), kShift};
  if (c >= u'0' && c <= u'9') return {static_cast<UINT>(c), 0};
  if (c == u' ') return {VK_SPACE, 0};
  if (c == u'\r' || c == u'\n') return {VK_RETURN, 0};
  if (c == u'\t') return {VK_TAB, 0};
  // Punctuation goes this way too, even where CharacterOf knows a key for it; Type sends the
  // character itself along with the key.
  return {VK_PACKET, 0};
}

// Selects an item of a list or combo box and tells the dialog, as a choice by the user would.
void SelectDlgItem(HWND dialog, int id, int index) {
  HWND control = GetDlgItem(dialog, id);
  char16_t name[32] = {};
  GetClassNameW(control, name, 32);
  const bool combo = _wcsicmp(name, u"COMBOBOX") == 0;
  SendMessageW(control, combo ? CB_SETCURSEL : LB_SETCURSEL, static_cast<WPARAM>(index), 0);
  // Setting the selection by message does not notify the parent, so the notification a user's
  // choice would cause is sent by hand, after the selection, for the dialog to read the new one.
  SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(id, combo ? CBN_SELCHANGE : LBN_SELCHANGE), reinterpret_cast<LPARAM>(control));
}

// Writes one line for the window and then its children in sibling order, two spaces deeper for
// each level.
void Tree(HWND hwnd, int depth, std::ostringstream& out) {
  char16_t className[128] = {};
  GetClassNameW(hwnd, className, 128);
  std::u16string text;
  {
    // The text is copied from the window's record, without sending the window a message, and the
    // lock is let go before the calls below. A window that is already gone leaves the text empty.
    auto hold = LockTree();
    if (Window* w = Lookup(hwnd)) text = w->text;
  }
  RECT r;
  GetWindowRect(hwnd, &r);
  DWORD style = static_cast<DWORD>(GetWindowLongW(hwnd, GWL_STYLE));
  out << std::string(static_cast<size_t>(depth) * 2, ' ') << Narrow(className) << " id=" << GetWindowLongPtrW(hwnd, GWLP_ID)
      << " \"" << Narrow(text) << "\" (" << r.left << ',' << r.top << ',' << r.right << ',' << r.bottom << ')';
  if (!(style & WS_VISIBLE)) out << " hidden";
  if (style & WS_DISABLED) out << " disabled";
  if (GetFocus() == hwnd) out << " focus";
  out << '\n';
  for (HWND child = GetWindow(hwnd, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
    Tree(child, depth + 1, out);
  }
}

}  // namespace

Match Match::Dialog(int templateId) {
  Match m;
  m.templateId = templateId;
  return m;
}

Match Match::Caption(std::u16string caption) {
  Match m;
  m.caption = std::move(caption);
  return m;
}

Match Match::Kind(ModalKind kind) {
  Match m;
  m.kind = kind;
  // The flag makes Accepts and Describe go by the kind alone, before template and caption.
  m.byKind = true;
  return m;
}

// The first criterion that is set decides alone: kind, then a template id other than 0, then the
// caption. The caption must equal the title exactly, case included, and the title is read up to
// 255 characters.
bool Match::Accepts(const ModalContext& modal) const {
  if (byKind) return modal.kind == kind;
  if (templateId) return modal.templateId == templateId;
  char16_t title[256] = {};
  GetWindowTextW(modal.window, title, 256);
  return caption == title;
}

std::string Match::Describe() const {
  if (byKind) return "modal loop of kind " + std::to_string(static_cast<int>(kind));
  if (templateId) return "dialog " + std::to_string(templateId);
  return "dialog \"" + Narrow(caption) + "\"";
}

Action Action::Click(int controlId) {
  // The control is looked up when the step is performed, as the dialog need not exist when the
  // answer is written.
  return Action{[controlId](Driver& driver, HWND modal) { driver.ClickControl(modal, controlId); }};
}

Action Action::SetText(int controlId, std::u16string text) {
  // The text is captured by value because the step runs long after the caller's string may be
  // gone.
  return Action{[controlId, text](Driver&, HWND modal) { SetDlgItemTextW(modal, controlId, text.c_str()); }};
}

Action Action::Select(int controlId, int index) {
  return Action{[controlId, index](Driver&, HWND modal) { SelectDlgItem(modal, controlId, index); }};
}

Action Action::Key(UINT vk, UINT mods) {
  return Action{[vk, mods](Driver& driver, HWND) { driver.Key(vk, mods); }};
}

Action Action::End(INT_PTR result) {
  // Steps listed after this one are still performed: OnIdle runs the whole list before it wakes
  // the loop.
  return Action{[result](Driver&, HWND modal) { EndDialog(modal, result); }};
}

Action Action::Run(std::function<void(HWND)> step) {
  return Action{[step](Driver&, HWND modal) { step(modal); }};
}

Driver::Driver() : thread_(GetCurrentThreadId()), watchdog_(WatchdogFromEnvironment()) {
  kernel::UseVirtualClock();
  report_ = [](const std::string& message) { std::fprintf(stderr, "driver: %s\n", message.c_str()); };
  // The handler holds a pointer to this driver, which must stay where it is until the destructor
  // takes the handler out.
  SetIdleHandler([this](ThreadQueue& q) { return OnIdle(q); });
}

Driver::~Driver() {
  // The handler goes first, so that no idle loop calls into a driver being torn down. Each answer
  // left over is then reported, since it means an expected modal loop did not open.
  SetIdleHandler(nullptr);
  for (const Answering& left : answers_) Fail("an answer for " + left.match.Describe() + " was never used");
  kernel::UseRealClock();
}

// Reporting stops nothing by itself; callers have to return or end the loop after it.
void Driver::Fail(const std::string& message) { report_(message); }

namespace {

// The loop looks at its state between messages: one more message lets it see an answer or its
// end. Without it a loop that was ended waits on, and its watchdog fails it again and again.
void WakeModalLoop() { PostThreadMessageW(GetCurrentThreadId(), WM_NULL, 0, 0); }

// Cancelling comes before waking, so that the loop finds its end when the posted message makes it
// look.
void EndModal(ModalContext& modal) {
  if (modal.cancel) modal.cancel();
  WakeModalLoop();
}

}  // namespace

// Called when a queue has run idle. The first field of the result is true when something was done
// to the loop; otherwise the second carries the time at which the watchdog is due.
IdleAnswer Driver::OnIdle(ThreadQueue& q) {
  // Loops on other threads, and a thread with no modal loop, are left alone.
  if (q.threadId != thread_ || q.modal.empty()) return {};
  ModalContext& modal = q.modal.back();
  // The handler can run many times while one menu is open; remembering its window records the menu
  // once.
  if (modal.kind == ModalKind::Menu && modal.window != lastMenu_) {
    lastMenu_ = modal.window;
    menus_.push_back(DescribeMenu(TrackedMenu()));
  }
  if (!answers_.empty()) {
    // The answer leaves the list before its steps run. A step pumps messages and may open a nested
    // modal loop, whose own idle call comes back here and must find the following answer at the
    // front.
    Answering next = std::move(answers_.front());
    answers_.pop_front();
    // A mismatch uses up the answer and cancels the loop, so the mistake is reported at once
    // instead of after the watchdog's wait.
    if (!next.match.Accepts(modal)) {
      Fail("a modal loop opened (template " + std::to_string(modal.templateId) + ") but the next answer is for " +
           next.match.Describe());
      EndModal(modal);
      return IdleAnswer{true, std::nullopt};
    }
    // Copied because the steps may end this loop or open another, after which the reference into
    // the queue's list can no longer be relied on.
    HWND window = modal.window;
    for (Action& step : next.steps) step.perform(*this, window);
    WakeModalLoop();
    return IdleAnswer{true, std::nullopt};
  }
  const auto now = std::chrono::steady_clock::now();
  // The wait starts at the loop's first idle moment without an answer. It is measured on the
  // steady clock, since the virtual one stands still while nobody advances it.
  if (!modal.watchdog) modal.watchdog = now + watchdog_;
  if (now >= *modal.watchdog) {
    char16_t title[256] = {};
    if (modal.window) GetWindowTextW(modal.window, title, 256);
    Fail("modal loop \"" + Narrow(title) + "\" (template " + std::to_string(modal.templateId) +
         ") had no answer and ended with -1");
    EndModal(modal);
    return IdleAnswer{true, std::nullopt};
  }
  return IdleAnswer{false, *modal.watchdog};
}

// Bit i of the mask stands for keys[i], so a mask of 5 means Shift and Alt. Callers pair a call
// for down with one for up using the same mask, or the keys would stay pressed.
void Driver::Modifiers(UINT mods, bool down) {
  const UINT keys[] = {VK_SHIFT, VK_CONTROL, VK_MENU};
  for (int i = 0; i < 3; ++i) {
    if (!(mods & (1u << i))) continue;
    input::RawInput raw;
    raw.kind = down ? input::Kind::KeyDown : input::Kind::KeyUp;
    raw.vk = keys[i];
    input::Inject(raw);
  }
}

void Driver::InjectMove(POINT screen, UINT) {
  input::RawInput raw;
  raw.kind = input::Kind::MouseMove;
  raw.screen = screen;
  raw.extraInfo = extraInfo_;
  input::Inject(raw);
}

void Driver::Click(HWND hwnd, POINT client, input::Button button, UINT mods) {
  ClickAt(ScreenPoint(hwnd, client), button, mods);
}

void Driver::ClickAt(POINT screen, input::Button button, UINT mods) {
  Modifiers(mods, true);
  // The pointer is moved first, as a real mouse would be, so the press happens where the pointer
  // already is.
  InjectMove(screen, mods);
  InjectButton(screen, button, true);
  InjectButton(screen, button, false);
  Modifiers(mods, false);
  // If a handler of the click runs a modal loop, this returns only after that loop has ended.
  PumpUntilIdle();
}

void Driver::InjectButton(POINT screen, input::Button button, bool down) {
  input::RawInput raw;
  raw.kind = down ? input::Kind::ButtonDown : input::Kind::ButtonUp;
  raw.screen = screen;
  raw.button = button;
  raw.extraInfo = extraInfo_;
  input::Inject(raw);
}

void Driver::InjectKey(UINT vk, char16_t character) {
  input::RawInput raw;
  raw.kind = input::Kind::KeyDown;
  // The character travels with the press alone; the release carries 0, so one key types once.
  raw.vk = vk;
  raw.character = character;
  input::Inject(raw);
  raw.kind = input::Kind::KeyUp;
  raw.character = 0;
  input::Inject(raw);
}

// Two whole clicks at one point, with no advance of the clock between them.
void Driver::DblClick(HWND hwnd, POINT client, UINT mods) {
  Click(hwnd, client, input::Button::Left, mods);
  Click(hwnd, client, input::Button::Left, mods);
}

void Driver::Move(HWND hwnd, POINT client, UINT mods) {
  Modifiers(mods, true);
  InjectMove(ScreenPoint(hwnd, client), mods);
  Modifiers(mods, false);
  PumpUntilIdle();
}

void Driver::Drag(HWND hwnd, POINT from, POINT to, input::Button button, UINT mods, int steps) {
  // Both ends are turned into screen points before any input, so a window that moves with the drag
  // does not shift its target.
  const POINT start = ScreenPoint(hwnd, from);
  const POINT end = ScreenPoint(hwnd, to);
  Modifiers(mods, true);
  InjectMove(start, mods);
  InjectButton(start, button, true);
  // With 0 or fewer steps there would be no move at all between press and release.
  steps = std::max(steps, 1);
  for (int i = 1; i <= steps; ++i) {
    // Multiplying before dividing makes the last move land exactly on the end: from x 10 to 20 in
    // 3 steps gives 13, 16 and 20.
    InjectMove(POINT{start.x + (end.x - start.x) * i / steps, start.y + (end.y - start.y) * i / steps}, mods);
  }
  InjectButton(end, button, false);
  Modifiers(mods, false);
  PumpUntilIdle();
}

void Driver::Wheel(HWND hwnd, POINT client, int delta, UINT mods) {
  const POINT screen = ScreenPoint(hwnd, client);
  Modifiers(mods, true);
  InjectMove(screen, mods);
  input::RawInput raw;
  raw.kind = input::Kind::Wheel;
  raw.screen = screen;
  raw.wheelDelta = delta;
  input::Inject(raw);
  Modifiers(mods, false);
  PumpUntilIdle();
}

void Driver::Key(UINT vk, UINT mods) {
  Modifiers(mods, true);
  InjectKey(vk, CharacterOf(vk, mods));
  Modifiers(mods, false);
  PumpUntilIdle();
}

void Driver::Type(std::u16string_view text) {
  for (char16_t c : text) {
    auto [vk, mods] = KeyFor(c);
    Modifiers(mods, true);
    // The Enter key types a carriage return, so a line feed in the text is sent as one.
    InjectKey(vk, c == u'\n' ? u'\r' : c);
    Modifiers(mods, false);
  }
  PumpUntilIdle();
}

// The value stays in force for all later moves and button events until it is set again; keys and
// wheel turns do not carry it.
void Driver::Pen(ULONG_PTR extraInfo) { extraInfo_ = extraInfo; }

void Driver::DropFiles(HWND hwnd, POINT client, const std::vector<std::u16string>& files) {
  const POINT screen = ScreenPoint(hwnd, client);
  HWND target = nullptr;
  // The search starts at the deepest window under the point and climbs through the parents to the
  // first that accepts files, which may be another window than hwnd.
  if (HWND top = TopLevelAt(screen)) target = DeepestAt(top, screen, false).hwnd;
  while (target && !(GetWindowLongW(target, GWL_EXSTYLE) & WS_EX_ACCEPTFILES)) target = GetParent(target);
  if (!target) {
    Fail("nothing at the drop point accepts files");
    return;
  }
  POINT at = screen;
  // The drop carries its point in the client coordinates of the window that receives it.
  ScreenToClient(target, &at);
  PostMessageW(target, WM_DROPFILES, reinterpret_cast<WPARAM>(MakeDrop(files, at)), 0);
  PumpUntilIdle();
}

void Driver::PumpUntilIdle() {
  MSG msg;
  for (int taken = 0; PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE); ++taken) {
    // Counts the messages already handled in this call, so a window that keeps posting to itself
    // ends in a report and not in a hang.
    if (taken == kPumpLimit) {
      Fail("the message queue never ran empty");
      return;
    }
    if (msg.message == WM_QUIT) {
      // Taking the quit message removed it from the queue; posting it again lets the loop further
      // out see it and end too.
      PostQuitMessage(static_cast<int>(msg.wParam));
      return;
    }
    // Inside a modal loop messages go the way that loop sends them.
    ThreadQueue& q = CurrentQueue();
    // Looked up afresh for each message, because dispatching the last one may have opened or ended
    // a modal loop.
    if (!q.modal.empty() && q.modal.back().preTranslate) {
      // A copy is called, since the function may end the loop and with it the entry that holds the
      // original.
      auto preTranslate = q.modal.back().preTranslate;
      if (preTranslate(msg)) continue;
    }
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
}

// On the real clock this waits, and stops early once until returns true. On the virtual clock it
// runs the whole span without asking until.
void Driver::Advance(ULONGLONG milliseconds, const std::function<bool()>& until) {
  if (!kernel::IsClockVirtual()) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
    for (;;) {
      PumpUntilIdle();
      // Checked after a pump, so even a span of 0 handles what is waiting once.
      if ((until && until()) || std::chrono::steady_clock::now() >= end) return;
      WaitForMessages(end);
    }
  }
  ThreadQueue& q = CurrentQueue();
  const ULONGLONG end = GetTickCount64() + milliseconds;
  for (;;) {
    PumpUntilIdle();
    const ULONGLONG now = GetTickCount64();
    std::optional<ULONGLONG> next = NextTimerDue(q);
    // Hover tracking has a due time of its own beside the timers; the earlier of the two is the
    // next stop.
    std::optional<ULONGLONG> hover = q.tracking.hwnd && (q.tracking.flags & TME_HOVER)
                                         ? std::optional<ULONGLONG>(q.tracking.hoverDue)
                                         : std::nullopt;
    if (hover && (!next || *hover < *next)) next = hover;
    // Stops at each due time so that timers fire in order and see the right clock. At 1000 with
    // the end at 1100, a timer due at 1030 gives a step of 30. One overdue since 990 is raised to
    // 1000, as the unsigned difference below would otherwise wrap.
    const ULONGLONG step = next && *next <= end ? std::max(*next, now) : end;
    kernel::AdvanceVirtualClock(step - now);
    // The clock has to move first: the woken queues then find their timers due.
    WakeAllQueues();
    PumpUntilIdle();
    // Tested after the pump, so a timer due exactly at the end still fires.
    if (step >= end) break;
  }
}

void Driver::PaintPending() {
  PumpUntilIdle();
  ThreadQueue& q = CurrentQueue();
  for (ULONGLONG spent = 0; spent < kMostSettling;) {
    const std::optional<ULONGLONG> due = NextTimerDue(q);
    const ULONGLONG now = GetTickCount64();
    if (!due) return;
    // At least 1 ms, so an overdue timer also uses up the allowance and the loop ends. Frames 15
    // ms apart are followed for 134 waits, 2010 ms in all.
    const ULONGLONG wait = std::max<ULONGLONG>(*due > now ? *due - now : 0, 1);
    // A timer further off is no animation frame, and waiting for it would change more than pending
    // drawing.
    if (wait > kFrameMilliseconds) return;
    Advance(wait);
    spent += wait;
  }
}

// One answer is taken per idle moment. If its steps leave the loop open, the next answer is
// matched against that same loop.
void Driver::Answer(Match match, std::vector<Action> steps) {
  answers_.push_back(Answering{std::move(match), std::move(steps)});
}

void Driver::AnswerMenu(UINT command) {
  // The item is looked up inside the step because its place is known only once the menu is open.
  Answer(Match::Kind(ModalKind::Menu), {Action{[command](Driver& driver, HWND) {
           if (command == 0) {
             driver.Key(VK_ESCAPE);
             return;
           }
           RECT item{};
           bool greyed = false;
           if (!FindOpenMenuItem(command, &item, &greyed) || greyed) {
             driver.Fail("menu command " + std::to_string(command) + (greyed ? " is greyed" : " is not in the menu"));
             // Ends the menu, which would otherwise stay open with its answer used up.
             EndMenu();
             return;
           }
           driver.ClickAt(POINT{(item.left + item.right) / 2, (item.top + item.bottom) / 2});
         }}});
}

void Driver::ClickControl(HWND dialog, int controlId) {
  HWND control = GetDlgItem(dialog, controlId);
  if (!control) {
    Fail("the dialog has no control " + std::to_string(controlId) + " to click");
    return;
  }
  RECT r;
  GetClientRect(control, &r);
  // The click goes to the middle of the control by position, as a user's would: a control of 80 by
  // 24 is hit at 40, 12.
  Click(control, POINT{r.right / 2, r.bottom / 2});
}

bool Driver::RenderToPng(HWND hwnd, const std::string& path) {
  HWND top = GetAncestor(hwnd, GA_ROOT);
  if (!top) return false;
  // Painting is brought up to date before the buffer is read, and before the tree is locked,
  // because it runs window procedures.
  RedrawWindow(top, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
  RECT window, topRect;
  GetWindowRect(hwnd, &window);
  GetWindowRect(top, &topRect);
  auto hold = LockTree();
  Window* t = Lookup(top);
  if (!t) return false;
  EnsureBuffer(*t);
  // The buffer belongs to the top-level window, so the window's place in it is the difference of
  // the screen positions: 130 in a top-level window at 100 starts at column 30.
  const int left = window.left - topRect.left, topEdge = window.top - topRect.top;
  const int width = window.right - window.left, height = window.bottom - window.top;
  if (width <= 0 || height <= 0 || !t->buffer) return false;
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height);
  // Cairo asks for a flush before its pixels are touched directly and for a dirty mark afterwards.
  cairo_surface_flush(surface);
  unsigned char* data = cairo_image_surface_get_data(surface);
  const int stride = cairo_image_surface_get_stride(surface);
  for (int y = 0; y < height; ++y) {
    auto* row = reinterpret_cast<uint32_t*>(data + static_cast<size_t>(y) * stride);
    const int sy = topEdge + y;
    for (int x = 0; x < width; ++x) {
      const int sx = left + x;
      const bool inside = sx >= 0 && sy >= 0 && sx < t->buffer->Width() && sy < t->buffer->Height();
      // Parts of the window that reach beyond the buffer come out black.
      row[x] = inside ? t->buffer->Get(sx, sy) & 0xFFFFFF : 0;
    }
  }
  cairo_surface_mark_dirty(surface);
  const bool written = cairo_surface_write_to_png(surface, path.c_str()) == CAIRO_STATUS_SUCCESS;
  cairo_surface_destroy(surface);
  return written;
}

// Reads the buffer as it stands, without a repaint, so pending paints must be settled first, for
// instance by PaintPending. A point outside the buffer, or a window that is gone, gives
// CLR_INVALID.
COLORREF Driver::Pixel(HWND hwnd, POINT client) {
  HWND top = GetAncestor(hwnd, GA_ROOT);
  POINT at = client;
  MapWindowPoints(hwnd, nullptr, &at, 1);
  RECT topRect;
  if (!top || !GetWindowRect(top, &topRect)) return CLR_INVALID;
  auto hold = LockTree();
  Window* t = Lookup(top);
  if (!t) return CLR_INVALID;
  EnsureBuffer(*t);
  const int x = at.x - topRect.left, y = at.y - topRect.top;
  if (!t->buffer || x < 0 || y < 0 || x >= t->buffer->Width() || y >= t->buffer->Height()) return CLR_INVALID;
  // The buffer keeps red in the highest of the three colour bytes, while a COLORREF has it in the
  // lowest, hence the conversion.
  return t->buffer->ColourOf(t->buffer->Get(x, y) & 0xFFFFFF);
}

std::string Driver::Tree() const {
  std::ostringstream out;
  std::vector<HWND> tops;
  {
    // Only the list of handles is taken under the lock; the walk below locks again for each
    // window's text.
    auto hold = LockTree();
    tops = TopLevels();
  }
  // Qualified because the member of the same name hides the free function.
  for (HWND top : tops) testing::Tree(top, 0, out);
  return out.str();
}

HCURSOR Driver::Cursor() const { return GetCursor(); }

}  // namespace oxu::win::testing
