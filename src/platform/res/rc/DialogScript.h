// Dialog scripts: one dialog template in text.
//
//   dialog X Y W H [style NAMES...] [exstyle NAMES...] [font SIZE "FACE"] [caption "TEXT"]
//   KIND ID "TEXT" X Y W H [NAMES...]
//   control ID "TEXT" "CLASS" X Y W H [NAMES...]
//
// Units are dialog units. KIND is push, defpush, check, radio, group, ltext, ctext, rtext,
// edit, listbox, combobox, icon, scrollbar or progress, each with the usual default styles
// (a tab stop on buttons and edits, a group on texts, WS_CHILD and WS_VISIBLE on all). NAMES
// add styles (tabstop, group, border, vscroll, multiline, readonly, smooth, marquee, ... or a
// number such as 0x80); a name after '-' takes one away (-visible hides the item).
#pragma once

#include <string>

#include "platform/win/dialogs/DialogTemplate.h"

namespace rc {

// False with `error` ("line N: reason") when the script is not a dialog script.
bool ReadDialogScript(const std::string& text, oxu::win::DialogTemplate& dialog, std::string& error);

}  // namespace rc
