// Where a key typed in one of the control's bars goes. A field keeps what it edits (typing, the
// caret and selection keys, its clipboard and undo keys), Ctrl+A selects its whole text, and Enter
// and Esc hand the keys back to the page; every other key that a shortcut can take (Ctrl and Alt
// keys, the function keys, and Page Up and Down outside a field) is offered to the shortcuts
// first, from whichever bar it was typed in.
#pragma once

#include "platform/win/Win.h"

namespace OXU {

enum class BarWindowKind {
  kField,          // a one-line edit field, also the edit of a combo box
  kMultiLineField, // an edit field of several lines, where Enter starts a new line
  kControl,        // any other window of a bar: buttons, lists, sliders
};

enum class BarKeyRoute {
  kWindow,         // the bar's window takes it as usual
  kShortcut,       // the shortcuts are offered it first; what none takes goes on to the window
  kSelectAll,      // the field's whole text is selected
  kToPage,         // the page takes the keyboard back
  kEnterThenPage,  // the field acts on Enter, then the page takes the keyboard back
};

// The kind of a bar's window, from its class and style.
BarWindowKind KindOfBarWindow(HWND window);

struct HeldModifiers {
  bool ctrl = false, alt = false, shift = false;
};

BarKeyRoute RouteBarKey(BarWindowKind kind, UINT message, WPARAM key, HeldModifiers held);

}  // namespace OXU
