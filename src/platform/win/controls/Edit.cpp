// EDIT: single- and multi-line text with caret, selection, the clipboard, one level of undo,
// limits, ES_NUMBER and case filters, passwords and read-only text.
#include <algorithm>
#include <cmath>
#include <cwctype>

#include "platform/crt16/wide_string.h"

#include "platform/win/clipboard.h"
#include "platform/win/controls/ControlBase.h"
#include "platform/win/controls/ControlProcs.h"
#include "platform/win/controls/EditText.h"
#include "platform/win/dialogs/Dialogs.h"

namespace oxu::win::controls {
namespace {

// Lengths and positions are ints, so EM_LIMITTEXT brings 0 and larger values to this one.
constexpr int kMaxLimit = 0x7FFFFFFE;
constexpr WPARAM EC_LEFTMARGIN = 1;
constexpr WPARAM EC_RIGHTMARGIN = 2;

// What one edit window keeps between messages. Positions count UTF-16 units from 0 to text.size().
// `layout` is derived from the text, font, password character, margins and tab stops, so a change
// to one of them must be followed by Lay before lines or coordinates are read from it.
struct EditState {
  HFONT font = nullptr;
  std::u16string text;
  // The selection lies between these two, in either order; equal values mean that nothing is
  // selected. The caret is the end that moves when a selection is extended.
  int anchor = 0;
  int caret = 0;
  int limit = kMaxLimit;
  bool modified = false;
  bool focused = false;
  bool tracking = false;
  char16_t password = 0;
  int leftMargin = 1;
  std::vector<int> tabStops;  // dialog units; empty for the default
  int rightMargin = 1;
  // How far the view is scrolled: pixels hidden at the left, and the index of the line shown at
  // the top.
  int scrollX = 0;
  int firstLine = 0;
  // The text and caret from before the last undo step. Undo swaps them with the current ones.
  std::u16string undoText;
  int undoCaret = 0;
  bool canUndo = false;
  bool typing = false;  // characters typed one after another undo together

  EditText layout;
};

// Usable only between WM_NCCREATE and WM_NCDESTROY, while the window holds a state.
EditState& State(HWND hwnd) { return *StateOf<EditState>(hwnd); }

bool Multiline(HWND hwnd) { return StyleOf(hwnd) & ES_MULTILINE; }

int Start(const EditState& s) { return std::min(s.anchor, s.caret); }
int End(const EditState& s) { return std::max(s.anchor, s.caret); }

// The client area less the margins, in client coordinates. Margins wider than the window give an
// empty rectangle, not one whose right edge lies before its left.
RECT Format(HWND hwnd) {
  RECT client;
  GetClientRect(hwnd, &client);
  const EditState& s = State(hwnd);
  client.left += s.leftMargin;
  client.right = std::max(client.left, client.right - s.rightMargin);
  return client;
}

// The mask has one character for each of the text's, so "abc" becomes "***" and a position means
// the same in the text, the layout and the drawing.
std::u16string Shown(HWND hwnd) {
  const EditState& s = State(hwnd);
  if (!s.password || Multiline(hwnd)) return s.text;
  return std::u16string(s.text.size(), s.password);
}

// A style that scrolls sideways rules out wrapping, as long lines then run on past the edge of the
// view.
bool Wraps(HWND hwnd) {
  const DWORD style = StyleOf(hwnd);
  return (style & ES_MULTILINE) && !(style & (ES_AUTOHSCROLL | WS_HSCROLL));
}

// Rebuilds the lines from what is shown rather than from the text, so a masked field is measured
// by its mask. A width of 0 is passed when lines must not wrap.
void Lay(HWND hwnd) {
  RECT format = Format(hwnd);
  State(hwnd).layout.Lay(Shown(hwnd), FontOrDefault(State(hwnd).font), Wraps(hwnd) ? format.right - format.left : 0,
                         Multiline(hwnd), State(hwnd).tabStops);
}

// Counts whole lines: a height of 50 with lines of 16 gives 3. The result is at least 1, so paging
// still moves in a window lower than one line.
int VisibleLines(HWND hwnd) {
  RECT format = Format(hwnd);
  return std::max(1, static_cast<int>(format.bottom - format.top) / State(hwnd).layout.LineHeight());
}

void SyncScrollBar(HWND hwnd) {
  if (!(StyleOf(hwnd) & WS_VSCROLL) || !Multiline(hwnd)) return;
  const EditState& s = State(hwnd);
  // The range ends at the last line's index and the page is the visible count, so the thumb stops
  // at count - visible: 20 lines with 6 visible end at 14, the bound WM_VSCROLL clamps to.
  // SIF_DISABLENOSCROLL greys the bar when everything fits; hiding it would change the client
  // width, and with it the wrapping.
  SCROLLINFO info{sizeof info, SIF_RANGE | SIF_PAGE | SIF_POS | SIF_DISABLENOSCROLL, 0,
                  static_cast<int>(s.layout.Lines().size()) - 1, static_cast<UINT>(VisibleLines(hwnd)), s.firstLine, 0};
  SetScrollInfo(hwnd, SB_VERT, &info, TRUE);
}

// Gives client coordinates, which lie outside the view, and may be negative, when the position is
// scrolled away.
POINT CaretPoint(HWND hwnd, int position) {
  const EditState& s = State(hwnd);
  RECT format = Format(hwnd);
  const int line = s.layout.LineOf(position);
  return POINT{format.left + s.layout.XOf(position) - s.scrollX,
               format.top + (line - s.firstLine) * s.layout.LineHeight()};
}

void PlaceCaret(HWND hwnd) {
  // A message queue has a single caret, so without the focus it may belong to another control and
  // must not be moved.
  if (!State(hwnd).focused) return;
  POINT p = CaretPoint(hwnd, State(hwnd).caret);
  SetCaretPos(p.x, p.y);
}

void ScrollCaretIntoView(HWND hwnd) {
  EditState& s = State(hwnd);
  RECT format = Format(hwnd);
  const int width = format.right - format.left;
  const int x = s.layout.XOf(s.caret);
  if (!Wraps(hwnd)) {
    // Leaves a quarter of the width free, so the view doesn't shift at each character. With width
    // 100 and no scroll, a caret at x 120 gives 120 - 100 + 25 = 45 and appears at 75. Going back
    // to x 40 then gives 40 - 25 = 15.
    if (x - s.scrollX > width - 1) s.scrollX = x - width + width / 4;
    if (x < s.scrollX) s.scrollX = std::max(0, x - width / 4);
  }
  if (Multiline(hwnd)) {
    const int line = s.layout.LineOf(s.caret);
    const int visible = VisibleLines(hwnd);
    if (line < s.firstLine) s.firstLine = line;
    if (line >= s.firstLine + visible) s.firstLine = line - visible + 1;
  }
  SyncScrollBar(hwnd);
}

// Scrolling comes first, since the caret's place depends on the offsets it sets. The lines are not
// rebuilt here, so a caller that changed what they depend on runs Lay before this.
void Refresh(HWND hwnd) {
  ScrollCaretIntoView(hwnd);
  InvalidateRect(hwnd, nullptr, TRUE);
  PlaceCaret(hwnd);
}

// Both positions are clamped to the text, so callers may pass ones beyond its ends. Clearing
// `typing` makes the next typed character start a new undo step, even when the caret has come back
// to where it was.
void Select(HWND hwnd, int anchor, int caret) {
  EditState& s = State(hwnd);
  const int n = static_cast<int>(s.text.size());
  s.anchor = std::clamp(anchor, 0, n);
  s.caret = std::clamp(caret, 0, n);
  s.typing = false;
  Refresh(hwnd);
}

// Keeps the window's own text equal to the control's, for readers on other threads.
void Mirror(HWND hwnd) { DefWindowProcW(hwnd, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(State(hwnd).text.c_str())); }

// The order matters: Refresh measures the caret with the lines that Lay builds. The parent hears
// last, when text, lines and view agree, because its handler may read them back at once.
void Changed(HWND hwnd) {
  Mirror(hwnd);
  Lay(hwnd);
  Refresh(hwnd);
  NotifyParent(hwnd, EN_UPDATE);
  NotifyParent(hwnd, EN_CHANGE);
}

// What typing or pasting may put in: single lines stop at the first break, filters apply.
std::u16string Acceptable(HWND hwnd, std::u16string text) {
  const DWORD style = StyleOf(hwnd);
  if (!(style & ES_MULTILINE)) {
    // "ab\r\ncd" becomes "ab", and a text that begins with a break becomes empty.
    size_t cut = text.find_first_of(u"\r\n");
    if (cut != std::u16string::npos) text.resize(cut);
  }
  if (style & ES_NUMBER) {
    // One other character refuses the whole text: "12a" gives nothing, not "12".
    for (char16_t c : text) {
      if (c < u'0' || c > u'9') return {};
    }
  }
  if (style & ES_UPPERCASE) std::transform(text.begin(), text.end(), text.begin(), [](char16_t c) { return static_cast<char16_t>(towupper(c)); });
  if (style & ES_LOWERCASE) std::transform(text.begin(), text.end(), text.begin(), [](char16_t c) { return static_cast<char16_t>(towlower(c)); });
  return text;
}

// Puts `text` in place of the selection, within the limit; false when nothing changed. Typing
// on from where the last typed character went adds to the same undo step.
bool ReplaceSelection(HWND hwnd, std::u16string text, bool undoable, bool typed = false) {
  EditState& s = State(hwnd);
  const int start = Start(s), end = End(s);
  // The selection's characters make way for the new ones. With limit 10, 8 characters and 3 of
  // them selected, room is 10 - (8 - 3) = 5, so a text of 7 is cut to 5. Room is negative when the
  // text is already over the limit, hence the max below.
  const int room = s.limit - (static_cast<int>(s.text.size()) - (end - start));
  if (static_cast<int>(text.size()) > room) {
    text.resize(static_cast<size_t>(std::max(0, room)));
    NotifyParent(hwnd, EN_MAXTEXT);
    if (text.empty() && start == end) return false;
  }
  // With a selection, an empty text is still a change: it deletes the selection.
  if (text.empty() && start == end) return false;
  // Keeps the older snapshot while typing runs on, so "abc" typed in one go disappears with a
  // single undo. Replacing a selection takes a new snapshot even in the middle of typing.
  if (undoable && !(typed && s.typing && start == end)) {
    s.undoText = s.text;
    s.undoCaret = s.caret;
    s.canUndo = true;
  }
  s.text.replace(static_cast<size_t>(start), static_cast<size_t>(end - start), text);
  s.anchor = s.caret = start + static_cast<int>(text.size());
  s.typing = typed;
  s.modified = true;
  Changed(hwnd);
  return true;
}

void Copy(HWND hwnd) {
  const EditState& s = State(hwnd);
  // Without a selection the clipboard keeps what it has, and a password is not put there.
  if (Start(s) == End(s) || s.password) return;
  PutClipboardText(hwnd, s.text.substr(static_cast<size_t>(Start(s)), static_cast<size_t>(End(s) - Start(s))));
}

void Paste(HWND hwnd) {
  if (StyleOf(hwnd) & ES_READONLY) return;
  const std::u16string text = ClipboardText(hwnd);
  std::u16string accepted = Acceptable(hwnd, text);
  // Beeps only when there was text and the filters left nothing of it; the selection then stays as
  // it is.
  if (!text.empty() && accepted.empty()) {
    MessageBeep(0);
    return;
  }
  ReplaceSelection(hwnd, accepted, true);
}

void Undo(HWND hwnd) {
  EditState& s = State(hwnd);
  if (!s.canUndo) return;
  // The undone state becomes the next thing to undo and canUndo stays set, so a second Undo brings
  // the change back.
  std::swap(s.text, s.undoText);
  std::swap(s.caret, s.undoCaret);
  s.anchor = s.caret = std::min(s.caret, static_cast<int>(s.text.size()));
  s.modified = true;
  s.typing = false;
  Changed(hwnd);
}

bool IsWordCharacter(char16_t c) { return iswalnum(c) || c == u'_'; }

// Passes the separators before `at`, then the word before them: in "foo bar" it goes from 7 to 4,
// and from 4 to 0.
int WordLeft(const std::u16string& text, int at) {
  while (at > 0 && !IsWordCharacter(text[at - 1])) --at;
  while (at > 0 && IsWordCharacter(text[at - 1])) --at;
  return at;
}

// Passes the rest of the word and then the separators, so it stops at the start of the next word:
// in "foo bar" from 0 to 4.
int WordRight(const std::u16string& text, int at) {
  const int n = static_cast<int>(text.size());
  while (at < n && IsWordCharacter(text[at])) ++at;
  while (at < n && !IsWordCharacter(text[at])) ++at;
  return at;
}

// The end of the character sequence a step over `at` crosses: CR LF counts as one.
int Next(const std::u16string& text, int at) {
  if (at + 1 < static_cast<int>(text.size()) && text[at] == u'\r' && text[at + 1] == u'\n') return at + 2;
  return std::min(at + 1, static_cast<int>(text.size()));
}

// The counterpart of Next: from behind a CR LF it goes back over both, so stepping doesn't leave
// the caret between them. At 0 it stays.
int Previous(const std::u16string& text, int at) {
  if (at >= 2 && text[at - 2] == u'\r' && text[at - 1] == u'\n') return at - 2;
  return std::max(at - 1, 0);
}

// Extending leaves the anchor and moves only the caret; otherwise both go to `to`, which drops the
// selection.
void MoveCaret(HWND hwnd, int to, bool extend) {
  EditState& s = State(hwnd);
  Select(hwnd, extend ? s.anchor : to, to);
}

void KeyDown(HWND hwnd, WPARAM key) {
  EditState& s = State(hwnd);
  const bool shift = GetKeyState(VK_SHIFT) < 0;
  const bool control = GetKeyState(VK_CONTROL) < 0;
  const auto& lines = s.layout.Lines();
  const int line = s.layout.LineOf(s.caret);
  switch (key) {
    case VK_LEFT:
      // Without Shift, an arrow first collapses a selection to the edge on its side and goes no
      // further.
      if (!shift && Start(s) != End(s)) MoveCaret(hwnd, Start(s), false);
      else MoveCaret(hwnd, control ? WordLeft(s.text, s.caret) : Previous(s.text, s.caret), shift);
      break;
    case VK_RIGHT:
      if (!shift && Start(s) != End(s)) MoveCaret(hwnd, End(s), false);
      else MoveCaret(hwnd, control ? WordRight(s.text, s.caret) : Next(s.text, s.caret), shift);
      break;
    case VK_HOME:
      MoveCaret(hwnd, control ? 0 : lines[static_cast<size_t>(line)].start, shift);
      break;
    case VK_END: {
      const EditLine& l = lines[static_cast<size_t>(line)];
      MoveCaret(hwnd, control ? static_cast<int>(s.text.size()) : l.start + l.length, shift);
      break;
    }
    case VK_UP:
    case VK_DOWN:
    case VK_PRIOR:
    case VK_NEXT: {
      if (!Multiline(hwnd)) {
        // With no line above or below, up and down step by one character like left and right, and
        // the page keys do nothing.
        if (key == VK_UP || key == VK_DOWN) MoveCaret(hwnd, key == VK_UP ? Previous(s.text, s.caret) : Next(s.text, s.caret), shift);
        break;
      }
      const int step = (key == VK_UP || key == VK_DOWN) ? 1 : VisibleLines(hwnd);
      const int target = line + ((key == VK_UP || key == VK_PRIOR) ? -step : step);
      // The caret's x is looked up again in the target line, so it stays in about the same column
      // although characters differ in width.
      MoveCaret(hwnd, s.layout.PositionAt(target, s.layout.XOf(s.caret)), shift);
      break;
    }
    case VK_DELETE:
      if (StyleOf(hwnd) & ES_READONLY) break;
      if (shift) {
        // Sent as a message, not called directly, so a procedure that subclasses the window sees
        // cuts from the keyboard too.
        SendMessageW(hwnd, WM_CUT, 0, 0);
      } else {
        // Selects the next character, or a whole CR LF, for ReplaceSelection to delete. At the end
        // of the text Next stays put, nothing is selected and nothing happens.
        if (Start(s) == End(s)) s.caret = Next(s.text, s.caret);
        ReplaceSelection(hwnd, {}, true);
      }
      break;
    case VK_INSERT:
      if (shift) SendMessageW(hwnd, WM_PASTE, 0, 0);
      else if (control) SendMessageW(hwnd, WM_COPY, 0, 0);
      break;
    default: break;
  }
}

void Character(HWND hwnd, char16_t c) {
  EditState& s = State(hwnd);
  const bool readOnly = StyleOf(hwnd) & ES_READONLY;
  // Ctrl with a letter arrives as the letter's place in the alphabet: Ctrl+C is 3 and Ctrl+V is
  // 22.
  switch (c) {
    case 1: Select(hwnd, 0, static_cast<int>(s.text.size())); return;
    case 3: SendMessageW(hwnd, WM_COPY, 0, 0); return;
    case 22: SendMessageW(hwnd, WM_PASTE, 0, 0); return;
    case 24: SendMessageW(hwnd, WM_CUT, 0, 0); return;
    case 26: if (!readOnly) Undo(hwnd); return;
    case 8:
      if (readOnly) return;
      // The anchor moves and not the caret, because ReplaceSelection saves the caret for undo:
      // undoing brings it back behind the restored character.
      if (Start(s) == End(s)) s.anchor = Previous(s.text, s.caret);
      ReplaceSelection(hwnd, {}, true);
      return;
    case u'\r':
      // Goes in without the typed flag, so a break takes its own undo snapshot and the character
      // typed after it starts another.
      if (Multiline(hwnd) && !readOnly) ReplaceSelection(hwnd, u"\r\n", true);
      return;
    case u'\t':
      if (Multiline(hwnd) && !readOnly) ReplaceSelection(hwnd, u"\t", true);
      return;
    default: break;
  }
  if (c < u' ' || readOnly) return;
  std::u16string accepted = Acceptable(hwnd, std::u16string(1, c));
  if (accepted.empty()) {
    MessageBeep(0);
    return;
  }
  ReplaceSelection(hwnd, accepted, true, true);
}

int PositionAtPoint(HWND hwnd, POINT p) {
  const EditState& s = State(hwnd);
  RECT format = Format(hwnd);
  // Rounds down, where integer division would round towards zero. A point 5 pixels above the first
  // line, with lines of 16, gives -1 and not 0, so dragging above the view reaches the line before
  // it and scrolls there.
  const int line = s.firstLine + static_cast<int>(std::floor(double(p.y - format.top) / s.layout.LineHeight()));
  return s.layout.PositionAt(Multiline(hwnd) ? line : 0, p.x - format.left + s.scrollX);
}

// The characters from..to of the shown text on a line that starts at x; a multi-line control
// draws the runs between tabs each at its place.
void DrawSegment(HDC hdc, HWND hwnd, const std::u16string& shown, int x, int y, int from, int to, bool selected,
                 COLORREF normal) {
  if (to <= from) return;
  if (selected) {
    SetBkMode(hdc, OPAQUE);
    SetBkColor(hdc, GetSysColor(COLOR_HIGHLIGHT));
    SetTextColor(hdc, GetSysColor(COLOR_HIGHLIGHTTEXT));
  } else {
    SetBkMode(hdc, TRANSPARENT);
    SetTextColor(hdc, normal);
  }
  const EditText& layout = State(hwnd).layout;
  // In "ab\tcd" the pieces are 0 to 2 and 3 to 5; the tab itself is skipped. Each piece starts at
  // the layout's x for it, so the drawn text agrees with the caret and with hit testing.
  for (int piece = from; piece < to;) {
    int stop = piece;
    while (stop < to && !(Multiline(hwnd) && shown[stop] == u'\t')) ++stop;
    if (stop > piece) TextOutW(hdc, x + layout.XOf(piece), y, shown.c_str() + piece, stop - piece);
    piece = stop + 1;
  }
}

void Paint(HWND hwnd) {
  PAINTSTRUCT paint;
  HDC hdc = BeginPaint(hwnd, &paint);
  EditState& s = State(hwnd);
  const bool plain = IsWindowEnabled(hwnd) && !(StyleOf(hwnd) & ES_READONLY);
  // Must come before the ink is read: a parent's handler sets the text colour on this DC as well
  // as returning the brush. Disabled and read-only edits ask with the message for static controls.
  HBRUSH background = ParentBrush(hwnd, hdc, plain ? WM_CTLCOLOREDIT : WM_CTLCOLORSTATIC);
  const COLORREF ink = IsWindowEnabled(hwnd) ? GetTextColor(hdc) : GetSysColor(COLOR_GRAYTEXT);
  RECT client;
  GetClientRect(hwnd, &client);
  FillRect(hdc, &client, background);
  HGDIOBJ oldFont = SelectObject(hdc, FontOrDefault(s.font));
  const std::u16string shown = Shown(hwnd);
  RECT format = Format(hwnd);
  // Keeps text that is scrolled sideways out of the margins. The background is filled before this,
  // since it covers the margins too.
  IntersectClipRect(hdc, format.left, format.top, format.right, format.bottom);
  const bool showSelection = s.focused || (StyleOf(hwnd) & ES_NOHIDESEL);
  const auto& lines = s.layout.Lines();
  for (int i = s.firstLine; i < static_cast<int>(lines.size()); ++i) {
    const int y = format.top + (i - s.firstLine) * s.layout.LineHeight();
    if (y >= format.bottom) break;
    const EditLine& line = lines[static_cast<size_t>(i)];
    const int lineEnd = line.start + line.length;
    // Clamping cuts the selection down to this line. For a line from 10 to 20 and a selection from
    // 15 to 40, 10 to 15 is drawn plain and 15 to 20 selected. A hidden selection puts both bounds
    // at the line's end, so the first call draws it all.
    const int from = showSelection ? std::clamp(Start(s), line.start, lineEnd) : lineEnd;
    const int to = showSelection ? std::clamp(End(s), line.start, lineEnd) : lineEnd;
    const int x = format.left - s.scrollX;
    DrawSegment(hdc, hwnd, shown, x, y, line.start, from, false, ink);
    DrawSegment(hdc, hwnd, shown, x, y, from, to, true, ink);
    DrawSegment(hdc, hwnd, shown, x, y, to, lineEnd, false, ink);
  }
  SelectObject(hdc, oldFont);
  EndPaint(hwnd, &paint);
}

LRESULT DialogCode(HWND hwnd, const MSG* msg) {
  LRESULT code = DLGC_WANTCHARS | DLGC_HASSETSEL | DLGC_WANTARROWS;
  // Claims Enter only for a multi-line edit with ES_WANTRETURN; otherwise the dialog keeps it for
  // its default button.
  if (msg && Multiline(hwnd) && (StyleOf(hwnd) & ES_WANTRETURN) &&
      ((msg->message == WM_KEYDOWN && msg->wParam == VK_RETURN) || (msg->message == WM_CHAR && msg->wParam == u'\r'))) {
    code |= DLGC_WANTMESSAGE;
  }
  return code;
}

// Gives the position of a line's first character. Line -1 means the caret's line, and a line that
// doesn't exist gives -1.
int LineIndex(HWND hwnd, WPARAM line) {
  const EditState& s = State(hwnd);
  const int index = static_cast<int>(line) == -1 ? s.layout.LineOf(s.caret) : static_cast<int>(line);
  if (index < 0 || index >= static_cast<int>(s.layout.Lines().size())) return -1;
  return s.layout.Lines()[static_cast<size_t>(index)].start;
}

}  // namespace

LRESULT EditProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_NCCREATE: {
      EditState* s = CreateState<EditState>(hwnd);
      if (StyleOf(hwnd) & ES_PASSWORD) s->password = u'*';
      auto* create = reinterpret_cast<CREATESTRUCTW*>(lParam);
      // A name whose upper bits are all zero is a resource number and not a pointer, so it must
      // not be read as text.
      if (create && create->lpszName && reinterpret_cast<uintptr_t>(create->lpszName) >> 16) s->text = create->lpszName;
      Mirror(hwnd);
      return TRUE;
    }
    // The state is deleted before DefWindowProcW finishes the destruction, so nothing after this
    // may call State.
    case WM_NCDESTROY: DestroyState<EditState>(hwnd); break;
    case WM_CREATE: Lay(hwnd); return 0;
    case WM_SIZE:
      Lay(hwnd);
      Refresh(hwnd);
      return 0;
    case WM_PAINT: Paint(hwnd); return 0;
    // Paint fills the whole client area itself; erasing first would only add flicker.
    case WM_ERASEBKGND: return 1;
    case WM_SETFONT:
      State(hwnd).font = reinterpret_cast<HFONT>(wParam);
      Lay(hwnd);
      if (lParam) Refresh(hwnd);
      return 0;
    case WM_GETFONT: return reinterpret_cast<LRESULT>(State(hwnd).font);
    case WM_GETDLGCODE: return DialogCode(hwnd, reinterpret_cast<const MSG*>(lParam));
    case WM_SETTEXT: {
      EditState& s = State(hwnd);
      s.text = lParam ? reinterpret_cast<LPCWSTR>(lParam) : u"";
      // Text set from outside starts afresh: selection, scroll offsets, modified flag and undo
      // step are all reset. Neither the limit nor the filters apply to it.
      s.anchor = s.caret = 0;
      s.scrollX = s.firstLine = 0;
      s.modified = false;
      s.canUndo = false;
      Changed(hwnd);
      return TRUE;
    }
    case WM_GETTEXT: {
      const EditState& s = State(hwnd);
      if (wParam == 0 || !lParam) return 0;
      auto* buffer = reinterpret_cast<char16_t*>(lParam);
      // wParam includes the terminator: a buffer of 5 takes at most 4 characters.
      size_t n = std::min(s.text.size(), static_cast<size_t>(wParam - 1));
      s.text.copy(buffer, n);
      buffer[n] = u'\0';
      return static_cast<LRESULT>(n);
    }
    case WM_GETTEXTLENGTH: return static_cast<LRESULT>(State(hwnd).text.size());
    case WM_SETFOCUS: {
      EditState& s = State(hwnd);
      // Set before PlaceCaret, which does nothing without it. A new caret starts hidden, so it is
      // placed first and then shown.
      s.focused = true;
      CreateCaret(hwnd, nullptr, 1, s.layout.LineHeight());
      PlaceCaret(hwnd);
      ShowCaret(hwnd);
      InvalidateRect(hwnd, nullptr, TRUE);
      NotifyParent(hwnd, EN_SETFOCUS);
      return 0;
    }
    case WM_KILLFOCUS:
      State(hwnd).focused = false;
      DestroyCaret();
      InvalidateRect(hwnd, nullptr, TRUE);
      NotifyParent(hwnd, EN_KILLFOCUS);
      return 0;
    case WM_ENABLE: InvalidateRect(hwnd, nullptr, TRUE); return 0;
    case WM_KEYDOWN: KeyDown(hwnd, wParam); return 0;
    case WM_CHAR: Character(hwnd, static_cast<char16_t>(wParam)); return 0;
    case WM_LBUTTONDOWN: {
      // Focus comes first, so that the caret exists when MoveCaret places it.
      SetFocus(hwnd);
      const int at = PositionAtPoint(hwnd, POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
      MoveCaret(hwnd, at, (wParam & MK_SHIFT) != 0);
      State(hwnd).tracking = true;
      SetCapture(hwnd);
      return 0;
    }
    case WM_MOUSEMOVE:
      if (State(hwnd).tracking) MoveCaret(hwnd, PositionAtPoint(hwnd, POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)}), true);
      return 0;
    case WM_LBUTTONUP: StopTracking(State(hwnd).tracking); return 0;
    case WM_CAPTURECHANGED: State(hwnd).tracking = false; return 0;
    case WM_LBUTTONDBLCLK: {
      const std::u16string& text = State(hwnd).text;
      const int at = PositionAtPoint(hwnd, POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
      // Grows from the click in both directions over word characters. Where neither neighbour is
      // one, the selection is empty and only the caret moves.
      int from = at, to = at;
      while (from > 0 && IsWordCharacter(text[from - 1])) --from;
      while (to < static_cast<int>(text.size()) && IsWordCharacter(text[to])) ++to;
      Select(hwnd, from, to);
      return 0;
    }
    case WM_VSCROLL: {
      EditState& s = State(hwnd);
      const int count = static_cast<int>(s.layout.Lines().size());
      switch (LOWORD(wParam)) {
        case SB_LINEUP: --s.firstLine; break;
        case SB_LINEDOWN: ++s.firstLine; break;
        case SB_PAGEUP: s.firstLine -= VisibleLines(hwnd); break;
        case SB_PAGEDOWN: s.firstLine += VisibleLines(hwnd); break;
        case SB_THUMBTRACK:
        case SB_THUMBPOSITION: {
          // The message carries only 16 bits of the thumb's position; the tracking position here
          // has all 32.
          SCROLLINFO info{sizeof info, SIF_TRACKPOS, 0, 0, 0, 0, 0};
          GetScrollInfo(hwnd, SB_VERT, &info);
          s.firstLine = info.nTrackPos;
          break;
        }
        default: break;
      }
      s.firstLine = std::clamp(s.firstLine, 0, std::max(0, count - VisibleLines(hwnd)));
      SyncScrollBar(hwnd);
      InvalidateRect(hwnd, nullptr, TRUE);
      PlaceCaret(hwnd);
      NotifyParent(hwnd, EN_VSCROLL);
      return 0;
    }
    case WM_MOUSEWHEEL:
      if (Multiline(hwnd)) {
        // A notch towards the user is -120, which gives 1 * 3 = 3 lines down.
        const int lines = -GET_WHEEL_DELTA_WPARAM(wParam) / WHEEL_DELTA * 3;
        SendMessageW(hwnd, EM_LINESCROLL, 0, lines);
        return 0;
      }
      break;
    case WM_CUT:
      if (!(StyleOf(hwnd) & ES_READONLY)) {
        Copy(hwnd);
        ReplaceSelection(hwnd, {}, true);
      }
      return 0;
    case WM_COPY: Copy(hwnd); return 0;
    case WM_PASTE: Paste(hwnd); return 0;
    case WM_CLEAR:
      if (!(StyleOf(hwnd) & ES_READONLY)) ReplaceSelection(hwnd, {}, true);
      return 0;
    case WM_UNDO:
    case EM_UNDO: Undo(hwnd); return TRUE;
    case EM_CANUNDO: return State(hwnd).canUndo;
    case EM_EMPTYUNDOBUFFER: State(hwnd).canUndo = false; return 0;
    case EM_GETSEL: {
      const EditState& s = State(hwnd);
      if (wParam) *reinterpret_cast<DWORD*>(wParam) = static_cast<DWORD>(Start(s));
      if (lParam) *reinterpret_cast<DWORD*>(lParam) = static_cast<DWORD>(End(s));
      // Each half of the result holds 16 bits, so larger positions are capped at 0xFFFF. The two
      // pointers receive the full values.
      return MAKELONG(static_cast<WORD>(std::min(Start(s), 0xFFFF)), static_cast<WORD>(std::min(End(s), 0xFFFF)));
    }
    case EM_SETSEL: {
      const int n = static_cast<int>(State(hwnd).text.size());
      int from = static_cast<int>(wParam), to = static_cast<int>(lParam);
      // A start of -1 drops the selection and leaves the caret in place. An end of -1 means the
      // end of the text, so 0 and -1 select everything.
      if (from == -1) {
        Select(hwnd, State(hwnd).caret, State(hwnd).caret);
        return 0;
      }
      if (to == -1 || to > n) to = n;
      Select(hwnd, from, to);
      return 0;
    }
    case EM_REPLACESEL:
      ReplaceSelection(hwnd, lParam ? reinterpret_cast<LPCWSTR>(lParam) : u"", wParam != 0);
      return 0;
    case EM_LIMITTEXT:
      // Text already longer than the new limit is not cut; only later insertions are held to it.
      State(hwnd).limit = wParam == 0 ? kMaxLimit : static_cast<int>(std::min<WPARAM>(wParam, kMaxLimit));
      return 0;
    case EM_GETLIMITTEXT: return State(hwnd).limit;
    case EM_GETLINECOUNT: return static_cast<LRESULT>(State(hwnd).layout.Lines().size());
    case EM_LINEINDEX: return LineIndex(hwnd, wParam);
    case EM_LINEFROMCHAR: {
      const EditState& s = State(hwnd);
      return s.layout.LineOf(static_cast<int>(wParam) == -1 ? s.caret : static_cast<int>(wParam));
    }
    case EM_LINELENGTH: {
      const EditState& s = State(hwnd);
      // wParam is a character position, not a line number; the result is the length of the line
      // that contains it.
      const int at = static_cast<int>(wParam) == -1 ? s.caret : static_cast<int>(wParam);
      if (at < 0 || at > static_cast<int>(s.text.size())) return 0;
      return s.layout.Lines()[static_cast<size_t>(s.layout.LineOf(at))].length;
    }
    case EM_GETLINE: {
      const EditState& s = State(hwnd);
      const int index = static_cast<int>(wParam);
      if (!lParam || index < 0 || index >= static_cast<int>(s.layout.Lines().size())) return 0;
      auto* buffer = reinterpret_cast<char16_t*>(lParam);
      // The caller passes the buffer's size in its first word, so it has to be read before the
      // copy overwrites it. No terminator is added.
      const size_t room = static_cast<size_t>(static_cast<WORD>(buffer[0]));
      const EditLine& line = s.layout.Lines()[static_cast<size_t>(index)];
      const size_t n = std::min(room, static_cast<size_t>(line.length));
      s.text.copy(buffer, n, static_cast<size_t>(line.start));
      return static_cast<LRESULT>(n);
    }
    case EM_SETREADONLY: {
      DWORD style = StyleOf(hwnd);
      SetWindowLongW(hwnd, GWL_STYLE, static_cast<LONG>(wParam ? style | ES_READONLY : style & ~ES_READONLY));
      InvalidateRect(hwnd, nullptr, TRUE);
      return TRUE;
    }
    case EM_GETMODIFY: return State(hwnd).modified;
    case EM_SETMODIFY: State(hwnd).modified = wParam != 0; return 0;
    case EM_SETPASSWORDCHAR:
      State(hwnd).password = static_cast<char16_t>(wParam);
      // The mask's characters have other widths than the text's, so the lines are measured again.
      Lay(hwnd);
      InvalidateRect(hwnd, nullptr, TRUE);
      return 0;
    case EM_GETPASSWORDCHAR: return State(hwnd).password;
    case EM_SCROLLCARET: Refresh(hwnd); return TRUE;
    case EM_GETFIRSTVISIBLELINE: return Multiline(hwnd) ? State(hwnd).firstLine : 0;
    case EM_LINESCROLL: {
      EditState& s = State(hwnd);
      const int count = static_cast<int>(s.layout.Lines().size());
      // Stops at count - 1, so the last line can be brought to the top here, while WM_VSCROLL
      // stops once the last page is in view.
      s.firstLine = std::clamp(s.firstLine + static_cast<int>(lParam), 0, std::max(0, count - 1));
      SyncScrollBar(hwnd);
      InvalidateRect(hwnd, nullptr, TRUE);
      PlaceCaret(hwnd);
      return TRUE;
    }
    case EM_SCROLL:
      SendMessageW(hwnd, WM_VSCROLL, wParam, 0);
      return TRUE;
    case EM_POSFROMCHAR: {
      POINT p = CaretPoint(hwnd, static_cast<int>(wParam));
      return MAKELONG(static_cast<WORD>(p.x), static_cast<WORD>(p.y));
    }
    case EM_CHARFROMPOS: {
      const int at = PositionAtPoint(hwnd, POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
      return MAKELONG(static_cast<WORD>(at), static_cast<WORD>(State(hwnd).layout.LineOf(at)));
    }
    case EM_SETTABSTOPS: {
      const auto* stops = reinterpret_cast<const INT*>(lParam);
      // A null pointer leaves the list empty, which brings back the default stops.
      State(hwnd).tabStops.assign(stops, stops != nullptr ? stops + wParam : stops);
      Lay(hwnd);
      Refresh(hwnd);
      return Multiline(hwnd) ? TRUE : FALSE;
    }
    case EM_SETMARGINS:
      if (wParam & EC_LEFTMARGIN) State(hwnd).leftMargin = LOWORD(lParam);
      if (wParam & EC_RIGHTMARGIN) State(hwnd).rightMargin = HIWORD(lParam);
      // Margins narrow the width that lines wrap in, so the lines are rebuilt before the view is
      // refreshed.
      Lay(hwnd);
      Refresh(hwnd);
      return 0;
    case EM_GETRECT:
      if (lParam) *reinterpret_cast<RECT*>(lParam) = Format(hwnd);
      return 0;
    default: break;
  }
  return DefWindowProcW(hwnd, message, wParam, lParam);
}

}  // namespace oxu::win::controls
