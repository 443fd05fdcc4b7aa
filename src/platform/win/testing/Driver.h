// Drives the window system as a user would, for tests and scripted hosts: pointer and keyboard
// input through the same path as a display's, the virtual clock, answers for modal dialogs and
// menus (given before they open, acted out through input when they do), and pictures of windows.
//
// A modal loop that opens with no answer waiting, and nothing due, waits for other threads up to
// a watchdog (OXU_MODAL_WATCHDOG_MS, 10 s) and then ends with -1, reported as a failure that
// names it; so does a modal loop that the next answer does not match.
#pragma once

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "platform/win/Input.h"

namespace oxu::win::testing {

// Modifier keys held during an action.
constexpr UINT kShift = 1;
constexpr UINT kCtrl = 2;
constexpr UINT kAlt = 4;

// Which modal loop an answer is for.
struct Match {
  static Match Dialog(int templateId);
  static Match Caption(std::u16string caption);
  static Match Kind(ModalKind kind);
  bool Accepts(const ModalContext& modal) const;
  std::string Describe() const;

  ModalKind kind = ModalKind::Other;
  bool byKind = false;
  int templateId = 0;
  std::u16string caption;
};

class Driver;

// One step of an answer, acted out in the modal window.
struct Action {
  static Action Click(int controlId);
  static Action SetText(int controlId, std::u16string text);
  static Action Select(int controlId, int index);
  static Action Key(UINT vk, UINT mods = 0);
  static Action End(INT_PTR result);
  static Action Run(std::function<void(HWND modal)> step);

  std::function<void(Driver&, HWND modal)> perform;
};

class Driver {
 public:
  Driver();
  ~Driver();
  Driver(const Driver&) = delete;
  Driver& operator=(const Driver&) = delete;

  // Pointer actions at a point of a window's client area; each pumps until idle afterwards.
  void Click(HWND hwnd, POINT client, input::Button button = input::Button::Left, UINT mods = 0);
  void DblClick(HWND hwnd, POINT client, UINT mods = 0);
  void Move(HWND hwnd, POINT client, UINT mods = 0);
  // A press, `steps` moves along the line and the release.
  void Drag(HWND hwnd, POINT from, POINT to, input::Button button = input::Button::Left, UINT mods = 0, int steps = 4);
  void Wheel(HWND hwnd, POINT client, int delta, UINT mods = 0);
  // A key pressed and released with modifiers: WM_KEYDOWN, the WM_CHAR it types (Ctrl+letter
  // types 1 to 26, Ctrl+Space a space), WM_KEYUP.
  void Key(UINT vk, UINT mods = 0);
  void Type(std::u16string_view text);
  // Marks the pointer input that follows (GetMessageExtraInfo), as a pen or touch screen does.
  void Pen(ULONG_PTR extraInfo);
  // Drops files on the window that accepts them at that point.
  void DropFiles(HWND hwnd, POINT client, const std::vector<std::u16string>& files);

  // Steps the virtual clock from due time to due time, pumping until idle at each. Under the
  // real clock (a host on a display) it serves the queue for that long in real time, or until
  // `until` answers true.
  void Advance(ULONGLONG milliseconds, const std::function<bool()>& until = {});
  void PumpUntilIdle();
  // Serves the queue until idle, then lets the frames of a drawing under way come (each timer
  // due within a frame's time), so that a picture taken next shows what the windows have drawn.
  void PaintPending();

  void Answer(Match match, std::vector<Action> steps);
  // Answers the next tracked pop-up menu by choosing a command (0: dismissing it); choosing a
  // greyed or missing command fails and dismisses the menu.
  void AnswerMenu(UINT command);
  size_t PendingAnswers() const { return answers_.size(); }
  // Each tracked menu as it opened (DescribeMenu).
  const std::vector<std::string>& MenuSnapshots() const { return menus_; }

  // Paints what is pending and writes the window as it shows in its top-level's buffer.
  bool RenderToPng(HWND hwnd, const std::string& path);
  // The colour its top-level's buffer holds at a point of a window's client area, whatever
  // covers it; CLR_INVALID outside the buffer.
  COLORREF Pixel(HWND hwnd, POINT client);
  // The windows, one a line, indented by depth: class, id, text, rectangle, state.
  std::string Tree() const;
  HCURSOR Cursor() const;

  void OnFailure(std::function<void(const std::string&)> report) { report_ = std::move(report); }
  void Fail(const std::string& message);

  // Input helpers for answers.
  void ClickControl(HWND dialog, int controlId);
  void ClickAt(POINT screen, input::Button button = input::Button::Left, UINT mods = 0);

 private:
  struct Answering {
    Match match;
    std::vector<Action> steps;
  };

  IdleAnswer OnIdle(ThreadQueue& queue);
  void InjectMove(POINT screen, UINT mods);
  void InjectButton(POINT screen, input::Button button, bool down);
  void InjectKey(UINT vk, char16_t character);
  void Modifiers(UINT mods, bool down);

  DWORD thread_;
  std::deque<Answering> answers_;
  std::vector<std::string> menus_;
  HWND lastMenu_ = nullptr;
  std::function<void(const std::string&)> report_;
  ULONG_PTR extraInfo_ = 0;
  std::chrono::milliseconds watchdog_;
};

}  // namespace oxu::win::testing
