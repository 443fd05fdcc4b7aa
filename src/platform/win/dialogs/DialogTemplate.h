// Dialog templates in their binary layouts (DLGTEMPLATE and DLGTEMPLATEEX, as module resources
// hold them): read with every count, string and offset checked against the bytes there are, and
// written by the resource compiler and by code that builds dialogs.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/win/WinTypes.h"

namespace oxu::win {

// A name that is text or a number (a resource or class ordinal).
struct NameOrId {
  std::u16string text;
  WORD id = 0;  // used when text is empty and hasId is set
  bool hasId = false;

  static NameOrId Text(std::u16string t) { return NameOrId{std::move(t), 0, false}; }
  static NameOrId Id(WORD n) { return NameOrId{{}, n, true}; }
  bool Empty() const { return !hasId && text.empty(); }
};

struct DialogItemTemplate {
  DWORD helpId = 0;
  DWORD exStyle = 0;
  DWORD style = 0;
  short x = 0, y = 0, cx = 0, cy = 0;
  DWORD id = 0;
  NameOrId windowClass;  // the predefined classes are ids 0x80 (button) to 0x85 (combo box)
  NameOrId title;
  std::vector<uint8_t> creationData;
};

struct DialogTemplate {
  bool extended = false;
  DWORD helpId = 0;
  DWORD exStyle = 0;
  DWORD style = 0;
  short x = 0, y = 0, cx = 0, cy = 0;
  NameOrId menu;
  NameOrId windowClass;
  std::u16string caption;
  WORD pointSize = 0;  // with DS_SETFONT
  WORD weight = 400;
  bool italic = false;
  BYTE charset = 1;
  std::u16string typeface;
  std::vector<DialogItemTemplate> items;
};

// Null when the bytes are not a whole template.
std::optional<DialogTemplate> ReadDialogTemplate(const void* bytes, size_t size);

// The bytes of a template, in the extended layout unless asked otherwise.
std::vector<uint8_t> WriteDialogTemplate(const DialogTemplate& dialog, bool extended = true);

// Names of the predefined control classes by their ordinals.
std::u16string PredefinedClassName(WORD id);

}  // namespace oxu::win

namespace oxu::win {

// Builds a template item by item.
class DialogTemplateWriter {
 public:
  DialogTemplateWriter(DWORD style, short x, short y, short cx, short cy, std::u16string caption = {});

  DialogTemplateWriter& ExStyle(DWORD exStyle);
  // Sets DS_SETFONT.
  DialogTemplateWriter& Font(WORD pointSize, std::u16string typeface, WORD weight = 400, bool italic = false);
  DialogTemplateWriter& ClassName(std::u16string name);
  // A control of a predefined class (0x80 button ... 0x85 combo box) or of a named class.
  DialogTemplateWriter& Item(WORD predefinedClass, DWORD id, std::u16string text, DWORD style, short x, short y,
                             short cx, short cy, DWORD exStyle = 0);
  DialogTemplateWriter& Item(std::u16string className, DWORD id, std::u16string text, DWORD style, short x,
                             short y, short cx, short cy, DWORD exStyle = 0);

  const DialogTemplate& Template() const { return dialog_; }
  std::vector<uint8_t> Bytes(bool extended = true) const { return WriteDialogTemplate(dialog_, extended); }

 private:
  DialogTemplateWriter& Add(NameOrId windowClass, DWORD id, std::u16string text, DWORD style, short x, short y,
                            short cx, short cy, DWORD exStyle);
  DialogTemplate dialog_;
};

}  // namespace oxu::win
