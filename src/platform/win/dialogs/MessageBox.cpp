// Message boxes: a dialog made from the MB_ flags, sized to its text.
#include <algorithm>
#include <vector>

#include "platform/win/controls/Controls.h"
#include "platform/win/dialogs/DialogTemplate.h"
#include "platform/win/dialogs/Dialogs.h"

namespace oxu::win {
namespace {

constexpr int kTextId = 0xFFFF;
constexpr int kIconId = 20;
constexpr int kMaxTextWidth = 420;  // pixels; longer lines wrap

struct Button {
  int id;
  const char16_t* text;
};

// The order is both the left-to-right order on screen and what the MB_DEFBUTTON flags index.
// Values without a case get OK alone, so the list is never empty and BoxProc can rely on size() -
// 1.
std::vector<Button> ButtonsOf(UINT type) {
  switch (type & 0xF) {
    case MB_OKCANCEL: return {{IDOK, u"OK"}, {IDCANCEL, u"Cancel"}};
    case MB_ABORTRETRYIGNORE: return {{IDABORT, u"&Abort"}, {IDRETRY, u"&Retry"}, {IDIGNORE, u"&Ignore"}};
    case MB_YESNOCANCEL: return {{IDYES, u"&Yes"}, {IDNO, u"&No"}, {IDCANCEL, u"Cancel"}};
    case MB_YESNO: return {{IDYES, u"&Yes"}, {IDNO, u"&No"}};
    case MB_RETRYCANCEL: return {{IDRETRY, u"&Retry"}, {IDCANCEL, u"Cancel"}};
    case MB_CANCELTRYCONTINUE: return {{IDCANCEL, u"Cancel"}, {IDTRYAGAIN, u"&Try Again"}, {IDCONTINUE, u"&Continue"}};
    default: return {{IDOK, u"OK"}};
  }
}

// The text's size in pixels in the dialog font.
SIZE Measure(const std::u16string& text) {
  LOGFONTW logical{};
  // A negative height asks for the character height without leading: 8 points at 96 dpi are 8 * 96
  // / 72, about 11 pixels.
  logical.lfHeight = -11;
  std::u16string(u"MS Shell Dlg").copy(logical.lfFaceName, 12);
  HFONT font = CreateFontIndirectW(&logical);
  HDC hdc = CreateCompatibleDC(nullptr);
  HGDIOBJ old = SelectObject(hdc, font);
  RECT r{0, 0, kMaxTextWidth, 0};
  // DT_CALCRECT only adjusts the rectangle and draws nothing. DT_NOPREFIX matches SS_NOPREFIX on
  // the text control, so an ampersand is measured as it is shown.
  DrawTextW(hdc, text.c_str(), static_cast<int>(text.size()), &r, DT_CALCRECT | DT_WORDBREAK | DT_NOPREFIX);
  // A font must not be deleted while a DC has it selected, so the old one goes back first.
  SelectObject(hdc, old);
  DeleteDC(hdc);
  DeleteObject(font);
  return SIZE{r.right - r.left, r.bottom - r.top};
}

// Pixels as dialog units of the 8-point shell face (6 by 13), rounded up.
short ToUnitsX(int px) { return static_cast<short>((px * 4 + 5) / 6); }
// A base unit is 4 dialog units across and 8 down, so 32 pixels become 22 units wide (133 / 6) and
// 20 high (268 / 13).
short ToUnitsY(int px) { return static_cast<short>((px * 8 + 12) / 13); }

// Lives on MessageBoxW's stack; the dialog holds only a pointer to it, good while the modal loop
// runs.
struct BoxState {
  UINT type;
  HWND owner;
};

// Errors get a red disc and warnings an amber triangle; other icon values share the blue disc,
// marked "?" for a question and "i" otherwise.
void DrawIcon(const DRAWITEMSTRUCT& item, UINT icon) {
  HDC hdc = item.hDC;
  RECT r = item.rcItem;
  COLORREF colour = icon == MB_ICONERROR ? RGB(210, 40, 40) : icon == MB_ICONWARNING ? RGB(230, 170, 0) : RGB(30, 100, 200);
  const char16_t* mark = icon == MB_ICONERROR ? u"X" : icon == MB_ICONWARNING ? u"!" : icon == MB_ICONQUESTION ? u"?" : u"i";
  HBRUSH brush = CreateSolidBrush(colour);
  HGDIOBJ oldBrush = SelectObject(hdc, brush);
  // The null pen leaves the shape without an outline.
  HGDIOBJ oldPen = SelectObject(hdc, GetStockObject(NULL_PEN));
  if (icon == MB_ICONWARNING) {
    POINT triangle[3] = {{(r.left + r.right) / 2, r.top}, {r.right - 1, r.bottom - 1}, {r.left, r.bottom - 1}};
    Polygon(hdc, triangle, 3);
  } else {
    Ellipse(hdc, r.left, r.top, r.right, r.bottom);
  }
  SelectObject(hdc, oldBrush);
  SelectObject(hdc, oldPen);
  DeleteObject(brush);
  SetBkMode(hdc, TRANSPARENT);
  SetTextColor(hdc, RGB(255, 255, 255));
  DrawTextW(hdc, mark, 1, &r, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
}

INT_PTR BoxProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  // Null until WM_INITDIALOG has stored the property, so the cases below test it before use.
  auto* state = reinterpret_cast<BoxState*>(GetPropW(dialog, u"OxuMessageBox"));
  switch (message) {
    case WM_INITDIALOG: {
      SetPropW(dialog, u"OxuMessageBox", reinterpret_cast<HANDLE>(lParam));
      auto* box = reinterpret_cast<BoxState*>(lParam);
      const auto buttons = ButtonsOf(box->type);
      // MB_DEFBUTTON2 (0x100) gives index 1. The clamp keeps a number past the row on its last
      // button, so a box with OK alone always gets index 0.
      const size_t index = std::min<size_t>((box->type >> 8) & 0xF, buttons.size() - 1);
      HWND chosen = GetDlgItem(dialog, buttons[index].id);
      SendMessageW(dialog, DM_SETDEFID, static_cast<WPARAM>(buttons[index].id), 0);
      SetFocus(chosen);
      // FALSE tells the dialog manager that the focus is already placed; TRUE would let it choose
      // a control itself.
      return FALSE;
    }
    case WM_COMMAND: {
      // BN_CLICKED is 0, so the commands the dialog manager makes for Enter and Esc pass this test
      // too.
      if (!state || HIWORD(wParam) != BN_CLICKED) return FALSE;
      const int id = LOWORD(wParam);
      const auto buttons = ButtonsOf(state->type);
      const bool exists = std::any_of(buttons.begin(), buttons.end(), [id](const Button& b) { return b.id == id; });
      if (id == IDHELP) {
        if (state->owner) SendMessageW(state->owner, WM_HELP, 0, 0);
        return TRUE;
      }
      // Esc ends only a box that can be cancelled, or one with OK alone.
      if (id == IDCANCEL && !exists) {
        if ((state->type & 0xF) == MB_OK) ::EndDialog(dialog, IDOK);
        return TRUE;
      }
      if (exists) ::EndDialog(dialog, id);
      return TRUE;
    }
    case WM_DRAWITEM: {
      const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
      if (state && item->CtlID == kIconId) DrawIcon(*item, state->type & 0xF0);
      return TRUE;
    }
    case WM_NCDESTROY: RemovePropW(dialog, u"OxuMessageBox"); return FALSE;
    default: return FALSE;
  }
}

}  // namespace
}  // namespace oxu::win

using namespace oxu::win;

int MessageBoxW(HWND owner, LPCWSTR text, LPCWSTR caption, UINT type) {
  const std::u16string message = text ? text : u"";
  const auto buttons = ButtonsOf(type);
  const bool icon = (type & 0xF0) != 0;
  // A space stands in for empty text, so the box still gets the height of one line.
  const SIZE textSize = Measure(message.empty() ? u" " : message);
  const short margin = 7, gap = 4, buttonWidth = 50, buttonHeight = 14;
  const short iconUnits = icon ? ToUnitsX(32) : 0;
  // With an icon the text starts at 7 + 22 + 7 = 36 units, without one at 7.
  const short textX = static_cast<short>(margin + (icon ? iconUnits + 7 : 0));
  const short textWidth = ToUnitsX(textSize.cx);
  const short textHeight = std::max<short>(ToUnitsY(textSize.cy), icon ? ToUnitsY(32) : 0);
  const int buttonCount = static_cast<int>(buttons.size()) + ((type & MB_HELP) ? 1 : 0);
  // Three buttons take 3 * 50 + 2 * 4 = 158 units, which makes the box at least 172 wide however
  // short its text.
  const short rowWidth = static_cast<short>(buttonCount * buttonWidth + (buttonCount - 1) * gap);
  const short width = static_cast<short>(std::max<int>(textX + textWidth + margin, rowWidth + 2 * margin));
  const short buttonsY = static_cast<short>(margin + textHeight + 10);
  const short height = static_cast<short>(buttonsY + buttonHeight + margin);
  DialogTemplateWriter writer(WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_CENTER, 0, 0, width, height,
                              caption ? caption : u"Error");
  writer.Font(8, u"MS Shell Dlg");
  if (icon) writer.Item(0x82, kIconId, u"", WS_VISIBLE | SS_OWNERDRAW, margin, margin, iconUnits, ToUnitsY(32));
  writer.Item(0x82, kTextId, message, WS_VISIBLE | SS_LEFT | SS_NOPREFIX, textX, margin, textWidth, ToUnitsY(textSize.cy));
  short x = static_cast<short>((width - rowWidth) / 2);
  for (const Button& b : buttons) {
    writer.Item(0x80, static_cast<DWORD>(b.id), b.text, WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, x, buttonsY, buttonWidth,
                buttonHeight);
    x = static_cast<short>(x + buttonWidth + gap);
  }
  if (type & MB_HELP) {
    // The loop left x one gap past the last button, and buttonCount has already made room for this
    // one.
    writer.Item(0x80, IDHELP, u"Help", WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, x, buttonsY, buttonWidth, buttonHeight);
  }
  const std::vector<uint8_t> bytes = writer.Bytes();
  BoxState state{type, owner};
  // The call is modal, so the state and the template bytes on this stack frame stay alive while
  // the dialog uses them.
  const INT_PTR result = RunModalDialog(nullptr, bytes.data(), bytes.size(), 0, owner, BoxProc,
                                        reinterpret_cast<LPARAM>(&state), ModalKind::MessageBox);
  return static_cast<int>(result);
}
