// Dialog templates in the binary layouts the dialog manager reads (DLGTEMPLATEEX, and the
// older DLGTEMPLATE): built by the resource compiler from dialog scripts and by tests in code.
// Fields are written little-endian, items aligned to four bytes from the template's start.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/wintypes.h"

namespace win {

// A class or resource given by name, or by number (the predefined control classes are
// 0x80 BUTTON, 0x81 EDIT, 0x82 STATIC, 0x83 LISTBOX, 0x84 SCROLLBAR, 0x85 COMBOBOX).
struct NameOrOrdinal {
  std::u16string name;
  WORD ordinal = 0;  // used when not 0
};

struct DialogItemTemplate {
  DWORD style = 0;
  DWORD exStyle = 0;
  SHORT x = 0, y = 0, cx = 0, cy = 0;
  DWORD id = 0;
  NameOrOrdinal windowClass;
  NameOrOrdinal text;
  std::vector<BYTE> creationData;
  DWORD helpId = 0;
};

struct DialogFont {
  WORD pointSize = 8;
  WORD weight = 400;
  BYTE italic = 0;
  BYTE charset = 1;  // DEFAULT_CHARSET
  std::u16string face;
};

struct DialogTemplate {
  DWORD style = 0;  // DS_SETFONT is added when a font is given
  DWORD exStyle = 0;
  SHORT x = 0, y = 0, cx = 0, cy = 0;
  NameOrOrdinal menu;
  NameOrOrdinal windowClass;
  std::u16string caption;
  std::optional<DialogFont> font;
  DWORD helpId = 0;
  std::vector<DialogItemTemplate> items;
};

class DialogTemplateWriter {
 public:
  // The extended layout (DLGTEMPLATEEX), as dialog scripts compile.
  static std::vector<BYTE> WriteExtended(const DialogTemplate& dialog);
  // The older layout (DLGTEMPLATE): 16-bit item ids, no help ids, weights or italics.
  static std::vector<BYTE> WriteClassic(const DialogTemplate& dialog);
};

}  // namespace win
