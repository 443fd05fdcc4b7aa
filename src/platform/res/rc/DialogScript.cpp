/*
 * Parses a dialog script into a dialog template. ReadDialogScript pulls lines split into words
 * from ScriptLines: the first must describe the dialog, and each later one appends an item. Style
 * words of both go through ApplyStyle, which looks them up in the name tables and changes the
 * style value in place. The first bad line ends the reading with an error, and the template may by
 * then hold the dialog line and the items before it.
 */
#include "platform/res/rc/DialogScript.h"

#include <cctype>
#include <map>

#include "platform/res/rc/ScriptWords.h"
#include "platform/win/controls/Controls.h"
#include "platform/win/dialogs/Dialogs.h"

namespace rc {

namespace {

// Window and dialog styles by name.
const std::map<std::string, DWORD>& WindowStyles() {
  // Items fall back on this table as well, for words their control table lacks, such as tabstop or
  // vscroll.
  static const std::map<std::string, DWORD> styles = {
      {"popup", WS_POPUP},         {"child", WS_CHILD},           {"minimize", WS_MINIMIZE},
      {"visible", WS_VISIBLE},     {"disabled", WS_DISABLED},     {"clipsiblings", WS_CLIPSIBLINGS},
      {"clipchildren", WS_CLIPCHILDREN}, {"maximize", WS_MAXIMIZE}, {"caption", WS_CAPTION},
      {"border", WS_BORDER},       {"dlgframe", WS_DLGFRAME},     {"vscroll", WS_VSCROLL},
      {"hscroll", WS_HSCROLL},     {"sysmenu", WS_SYSMENU},       {"thickframe", WS_THICKFRAME},
      {"group", WS_GROUP},         {"tabstop", WS_TABSTOP},       {"minimizebox", WS_MINIMIZEBOX},
      {"maximizebox", WS_MAXIMIZEBOX},
      {"absalign", DS_ABSALIGN},   {"sysmodal", DS_SYSMODAL},     {"3dlook", DS_3DLOOK},
      {"fixedsys", DS_FIXEDSYS},   {"nofailcreate", DS_NOFAILCREATE}, {"localedit", DS_LOCALEDIT},
      {"setfont", DS_SETFONT},     {"modalframe", DS_MODALFRAME}, {"noidlemsg", DS_NOIDLEMSG},
      {"setforeground", DS_SETFOREGROUND}, {"control", DS_CONTROL}, {"center", DS_CENTER},
      {"centermouse", DS_CENTERMOUSE}, {"contexthelp", DS_CONTEXTHELP}, {"shellfont", DS_SHELLFONT},
  };
  return styles;
}

const std::map<std::string, DWORD>& ExtendedStyles() {
  static const std::map<std::string, DWORD> styles = {
      {"dlgmodalframe", WS_EX_DLGMODALFRAME}, {"noparentnotify", WS_EX_NOPARENTNOTIFY}, {"topmost", WS_EX_TOPMOST},
      {"acceptfiles", WS_EX_ACCEPTFILES},     {"transparent", WS_EX_TRANSPARENT},       {"toolwindow", WS_EX_TOOLWINDOW},
      {"windowedge", WS_EX_WINDOWEDGE},       {"clientedge", WS_EX_CLIENTEDGE},         {"contexthelp", WS_EX_CONTEXTHELP},
      {"right", WS_EX_RIGHT},                 {"controlparent", WS_EX_CONTROLPARENT},   {"staticedge", WS_EX_STATICEDGE},
      {"appwindow", WS_EX_APPWINDOW},
  };
  return styles;
}

// The styles of the controls, by name, for items.
const std::map<std::string, DWORD>& ControlStyles() {
  // One table serves all classes except combo boxes, and a name is not checked against the item's
  // class. Values may therefore coincide: smooth and hasbuttons are both 0x1, and their meaning
  // depends on the control that receives them.
  static const std::map<std::string, DWORD> styles = {
      {"center", ES_CENTER},           {"right", ES_RIGHT},             {"multiline", ES_MULTILINE},
      {"uppercase", ES_UPPERCASE},     {"lowercase", ES_LOWERCASE},     {"password", ES_PASSWORD},
      {"autovscroll", ES_AUTOVSCROLL}, {"autohscroll", ES_AUTOHSCROLL}, {"nohidesel", ES_NOHIDESEL},
      {"readonly", ES_READONLY},       {"wantreturn", ES_WANTRETURN},   {"number", ES_NUMBER},
      {"noprefix", SS_NOPREFIX},       {"notify", SS_NOTIFY},           {"centerimage", SS_CENTERIMAGE},
      {"sunken", SS_SUNKEN},           {"endellipsis", SS_ENDELLIPSIS}, {"pathellipsis", SS_PATHELLIPSIS},
      {"multilinebutton", BS_MULTILINE}, {"flat", BS_FLAT},             {"ownerdraw", BS_OWNERDRAW},
      {"sort", LBS_SORT},              {"dropdown", CBS_DROPDOWN},      {"dropdownlist", CBS_DROPDOWNLIST},
      {"hasstrings", LBS_HASSTRINGS},  {"vert", SBS_VERT},
      // progress bars
      {"smooth", 0x1}, {"vertical", 0x4}, {"marquee", 0x8},
      // tree views
      {"hasbuttons", 0x1}, {"haslines", 0x2}, {"linesatroot", 0x4}, {"editlabels", 0x8}, {"showselalways", 0x20},
  };
  return styles;
}

// Combo boxes name their own style bits, whose values other controls use for other styles. Their
// kind (simple, drop-down with an edit field, drop-down list) is one field of the style: a word
// for a kind replaces the item's default kind instead of adding bits to it.
const std::map<std::string, DWORD>& ComboBoxStyles() {
  static const std::map<std::string, DWORD> styles = {
      {"simple", CBS_SIMPLE},           {"dropdown", CBS_DROPDOWN},     {"dropdownlist", CBS_DROPDOWNLIST},
      {"autohscroll", CBS_AUTOHSCROLL}, {"oemconvert", CBS_OEMCONVERT}, {"sort", CBS_SORT},
      {"hasstrings", CBS_HASSTRINGS},   {"nointegralheight", CBS_NOINTEGRALHEIGHT},
      {"disablenoscroll", CBS_DISABLENOSCROLL}, {"uppercase", CBS_UPPERCASE}, {"lowercase", CBS_LOWERCASE},
  };
  return styles;
}
// The drop-down list value is 3, which covers simple (1) and drop-down (2), so it doubles as the
// mask of the kind field.
constexpr DWORD kComboBoxKindField = CBS_DROPDOWNLIST;

bool IsComboBox(const oxu::win::NameOrId& windowClass) {
  // 0x85 is the class ordinal that the combobox entry of ItemKinds uses.
  if (windowClass.hasId) return windowClass.id == 0x85;
  std::string name;
  // Characters beyond ASCII become '?', which keeps tolower within its valid range and makes such
  // a name match neither class.
  for (const char16_t c : windowClass.text) name += static_cast<char>(c < 0x80 ? std::tolower(static_cast<int>(c)) : 0x3F);
  return name == "combobox" || name == "comboboxex32";
}

struct ItemKind {
  WORD classOrdinal;  // 0: a named class
  // Takes precedence over classOrdinal when it is not null.
  const char16_t* className;
  DWORD style;
};



const std::map<std::string, ItemKind>& ItemKinds() {
  // These styles are only the starting point, to which the words on the item's line are applied. A
  // radio button or list box has no tab stop unless the script adds one.
  static const std::map<std::string, ItemKind> kinds = {
      {"push", {0x80, nullptr, BS_PUSHBUTTON | WS_TABSTOP}},
      {"defpush", {0x80, nullptr, BS_DEFPUSHBUTTON | WS_TABSTOP}},
      {"check", {0x80, nullptr, BS_AUTOCHECKBOX | WS_TABSTOP}},
      {"radio", {0x80, nullptr, BS_AUTORADIOBUTTON}},
      {"group", {0x80, nullptr, BS_GROUPBOX}},
      {"ltext", {0x82, nullptr, SS_LEFT | WS_GROUP}},
      {"ctext", {0x82, nullptr, SS_CENTER | WS_GROUP}},
      {"rtext", {0x82, nullptr, SS_RIGHT | WS_GROUP}},
      {"icon", {0x82, nullptr, SS_ICON}},
      {"edit", {0x81, nullptr, ES_LEFT | WS_BORDER | WS_TABSTOP}},
      {"listbox", {0x83, nullptr, LBS_NOTIFY | WS_BORDER}},
      {"combobox", {0x85, nullptr, CBS_SIMPLE | WS_TABSTOP}},
      {"scrollbar", {0x84, nullptr, 0x0}},
      {"progress", {0, u"msctls_progress32", 0x0}},
  };
  return kinds;
}

// A named style within the field replaces the field's value; any other style adds its bits.
bool ApplyStyle(const std::string& name, const std::map<std::string, DWORD>& primary,
                const std::map<std::string, DWORD>* secondary, DWORD& style, DWORD field = 0) {
  // The minus is taken off before the lookup and before a number is read, so -0x80 clears that bit
  // and is not a negative value.
  const bool remove = !name.empty() && name[0] == '-';
  const std::string key = remove ? name.substr(1) : name;
  DWORD bits = 0;
  long number = 0;
  if (const auto found = primary.find(key); found != primary.end()) {
    bits = found->second;
    // Without this, simple (1) followed by dropdown (2) would add up to 3, a drop-down list. Words
    // with bits outside the field, such as sort, leave the kind alone, and with field 0 nothing is
    // ever cleared here.
    if (!remove && bits != 0 && (bits & ~field) == 0) style &= ~field;
  } else if (secondary && secondary->count(key)) {
    // Reached only when the primary table lacks the word, so for an item with the general control
    // table center means ES_CENTER and not DS_CENTER.
    bits = secondary->at(key);
  } else if (ParseNumber(key, 0, 0xFFFFFFFFL, number)) {
    bits = static_cast<DWORD>(number);
  } else {
    return false;
  }
  style = remove ? (style & ~bits) : (style | bits);
  return true;
}

bool Coordinates(const std::vector<Word>& w, size_t at, oxu::win::DialogItemTemplate& item) {
  long v[4];
  for (int i = 0; i < 4; ++i) {
    // The item is written only after all four numbers have been read, so a failure leaves it
    // unchanged. The limits are those of SHORT, which makes the casts below lossless.
    if (at + i >= w.size() || w[at + i].quoted || !ParseNumber(w[at + i].bare, -32768, 32767, v[i])) return false;
  }
  item.x = static_cast<SHORT>(v[0]);
  item.y = static_cast<SHORT>(v[1]);
  item.cx = static_cast<SHORT>(v[2]);
  item.cy = static_cast<SHORT>(v[3]);
  return true;
}

}  // namespace

bool ReadDialogScript(const std::string& text, oxu::win::DialogTemplate& dialog, std::string& error) {
  error.clear();
  ScriptLines lines(text, error);
  auto fail = [&](const std::string& reason) { return lines.Fail(reason); };
  bool header = false;
  std::vector<Word> w;
  while (lines.Next(w)) {
    const std::string& kind = w[0].bare;
    if (!header) {
      // A scratch item, used only so that Coordinates can read the dialog's position and size.
      oxu::win::DialogItemTemplate frame;
      if (kind != "dialog" || !Coordinates(w, 1, frame)) return fail("the first line is: dialog X Y W H ...");
      // Clears whatever the caller's template held, but not before the first line has proved to be
      // a dialog line.
      dialog = oxu::win::DialogTemplate{};
      dialog.extended = true;
      dialog.x = frame.x, dialog.y = frame.y, dialog.cx = frame.cx, dialog.cy = frame.cy;
      // Remembers which style value the following names belong to; font and caption end the list,
      // so names after them need a new style or exstyle. The two branches that call ApplyStyle
      // have empty bodies because the condition itself has done the work. Keywords are tried
      // first: in style popup caption caption "Find", the first caption is a style, since no
      // quoted text follows it, and the second sets the title.
      enum { kNone, kStyle, kExStyle } list = kNone;
      for (size_t i = 5; i < w.size(); ++i) {
        if (!w[i].quoted && w[i].bare == "style") {
          list = kStyle;
        } else if (!w[i].quoted && w[i].bare == "exstyle") {
          list = kExStyle;
        } else if (!w[i].quoted && w[i].bare == "font" && i + 2 < w.size() && w[i + 2].quoted) {
          long size = 0;
          if (!ParseNumber(w[i + 1].bare, 1, 200, size)) return fail("font takes a point size and a quoted face");
          // The flag tells readers of the template that a font is given, so it is set together
          // with the size and face.
          dialog.style |= DS_SETFONT;
          dialog.pointSize = static_cast<WORD>(size);
          dialog.typeface = w[i + 2].text;
          // Skips the size and the face; the loop's own step then moves past them.
          i += 2;
          list = kNone;
        } else if (!w[i].quoted && w[i].bare == "caption" && i + 1 < w.size() && w[i + 1].quoted) {
          dialog.caption = w[++i].text;
          list = kNone;
        } else if (list == kStyle && !w[i].quoted && ApplyStyle(w[i].bare, WindowStyles(), nullptr, dialog.style)) {
        } else if (list == kExStyle && !w[i].quoted && ApplyStyle(w[i].bare, ExtendedStyles(), nullptr, dialog.exStyle)) {
        } else {
          return fail("unknown word in the dialog line: " + w[i].bare);
        }
      }
      header = true;
      continue;
    }
    oxu::win::DialogItemTemplate item;
    size_t at = 1;
    long id = 0;
    // Seven words are the minimum: kind, id, text and four coordinates.
    if (w.size() < 7 || w[1].quoted || !ParseNumber(w[1].bare, -1, 0xFFFF, id) || !w[2].quoted) {
      return fail("an item is: KIND ID \"TEXT\" X Y W H [styles]");
    }
    // -1 is stored as 0xFFFF, the same id that 65535 would give.
    item.id = static_cast<DWORD>(id == -1 ? 0xFFFF : id);
    item.title = oxu::win::NameOrId::Text(w[2].text);
    at = 3;
    if (kind == "control") {
      // The class name is one word more than other kinds have, so the minimum is eight and the
      // coordinates start at word 4 instead of 3.
      if (w.size() < 8 || !w[3].quoted || w[3].text.empty()) return fail("control takes a quoted class name");
      item.windowClass = oxu::win::NameOrId::Text(w[3].text);
      item.style = WS_CHILD | WS_VISIBLE;
      at = 4;
    } else {
      const auto found = ItemKinds().find(kind);
      if (found == ItemKinds().end()) return fail("unknown item kind " + kind);
      item.windowClass = found->second.className ? oxu::win::NameOrId::Text(found->second.className)
                                                 : oxu::win::NameOrId::Id(found->second.classOrdinal);
      item.style = WS_CHILD | WS_VISIBLE | found->second.style;
    }
    if (!Coordinates(w, at, item)) return fail("an item needs X Y W H");
    // Decided by the class and not by the kind word, so a control of class "ComboBox" gets the
    // combo box names too.
    const bool comboBox = IsComboBox(item.windowClass);
    const auto& styles = comboBox ? ComboBoxStyles() : ControlStyles();
    const DWORD field = comboBox ? kComboBoxKindField : 0;
    // Styles begin after the four coordinates: at word 7 for a plain kind, at word 8 for control.
    for (size_t i = at + 4; i < w.size(); ++i) {
      if (w[i].quoted || !ApplyStyle(w[i].bare, styles, &WindowStyles(), item.style, field)) {
        return fail("unknown style " + w[i].bare);
      }
    }
    dialog.items.push_back(std::move(item));
  }
  // Asked before the header test, so that a line that could not be read is not reported as a
  // missing dialog line.
  if (lines.Failed()) return false;
  if (!header) return fail("the script has no dialog line");
  return true;
}

}  // namespace rc
