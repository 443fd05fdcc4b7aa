#include "platform/res/rc/DialogScript.h"

#include <map>

#include "platform/res/rc/ScriptWords.h"

namespace rc {

namespace {

constexpr DWORD kChild = 0x40000000, kVisible = 0x10000000, kTabStop = 0x00010000, kGroup = 0x00020000;
constexpr DWORD kBorder = 0x00800000;

// Window and dialog styles by name.
const std::map<std::string, DWORD>& WindowStyles() {
  static const std::map<std::string, DWORD> styles = {
      {"popup", 0x80000000},   {"child", kChild},          {"minimize", 0x20000000},
      {"visible", kVisible},   {"disabled", 0x08000000},   {"clipsiblings", 0x04000000},
      {"clipchildren", 0x02000000}, {"maximize", 0x01000000}, {"caption", 0x00C00000},
      {"border", kBorder},     {"dlgframe", 0x00400000},   {"vscroll", 0x00200000},
      {"hscroll", 0x00100000}, {"sysmenu", 0x00080000},    {"thickframe", 0x00040000},
      {"group", kGroup},       {"tabstop", kTabStop},      {"minimizebox", 0x00020000},
      {"maximizebox", 0x00010000},
      // dialog styles
      {"absalign", 0x1},       {"sysmodal", 0x2},          {"3dlook", 0x4},
      {"fixedsys", 0x8},       {"nofailcreate", 0x10},     {"localedit", 0x20},
      {"setfont", 0x40},       {"modalframe", 0x80},       {"noidlemsg", 0x100},
      {"setforeground", 0x200}, {"control", 0x400},        {"center", 0x800},
      {"centermouse", 0x1000}, {"contexthelp", 0x2000},    {"shellfont", 0x48},
  };
  return styles;
}

const std::map<std::string, DWORD>& ExtendedStyles() {
  static const std::map<std::string, DWORD> styles = {
      {"dlgmodalframe", 0x1}, {"noparentnotify", 0x4}, {"topmost", 0x8},       {"acceptfiles", 0x10},
      {"transparent", 0x20},  {"toolwindow", 0x80},    {"windowedge", 0x100},  {"clientedge", 0x200},
      {"contexthelp", 0x400}, {"right", 0x1000},       {"controlparent", 0x10000}, {"staticedge", 0x20000},
      {"appwindow", 0x40000},
  };
  return styles;
}

// The styles of the controls, by name, for items.
const std::map<std::string, DWORD>& ControlStyles() {
  static const std::map<std::string, DWORD> styles = {
      // edit
      {"center", 0x1}, {"right", 0x2}, {"multiline", 0x4}, {"uppercase", 0x8}, {"lowercase", 0x10},
      {"password", 0x20}, {"autovscroll", 0x40}, {"autohscroll", 0x80}, {"nohidesel", 0x100},
      {"readonly", 0x800}, {"wantreturn", 0x1000}, {"number", 0x2000},
      // static
      {"noprefix", 0x80}, {"notify", 0x100}, {"centerimage", 0x200}, {"sunken", 0x1000},
      {"endellipsis", 0x4000}, {"pathellipsis", 0x8000},
      // buttons
      {"multilinebutton", 0x2000}, {"flat", 0x8000}, {"ownerdraw", 0xB},
      // list and combo boxes
      {"sort", 0x2}, {"dropdown", 0x2}, {"dropdownlist", 0x3}, {"hasstrings", 0x200},
      // progress bars
      {"smooth", 0x1}, {"vertical", 0x4}, {"marquee", 0x8},
  };
  return styles;
}

struct ItemKind {
  WORD classOrdinal;  // 0: a named class
  const char16_t* className;
  DWORD style;
};

const std::map<std::string, ItemKind>& ItemKinds() {
  static const std::map<std::string, ItemKind> kinds = {
      {"push", {0x80, nullptr, 0x0 | kTabStop}},
      {"defpush", {0x80, nullptr, 0x1 | kTabStop}},
      {"check", {0x80, nullptr, 0x3 | kTabStop}},
      {"radio", {0x80, nullptr, 0x9}},
      {"group", {0x80, nullptr, 0x7}},
      {"ltext", {0x82, nullptr, 0x0 | kGroup}},
      {"ctext", {0x82, nullptr, 0x1 | kGroup}},
      {"rtext", {0x82, nullptr, 0x2 | kGroup}},
      {"icon", {0x82, nullptr, 0x3}},
      {"edit", {0x81, nullptr, kBorder | kTabStop}},
      {"listbox", {0x83, nullptr, 0x1 | kBorder}},
      {"combobox", {0x85, nullptr, kTabStop}},
      {"scrollbar", {0x84, nullptr, 0x0}},
      {"progress", {0, u"msctls_progress32", 0x0}},
  };
  return kinds;
}

bool ApplyStyle(const std::string& name, const std::map<std::string, DWORD>& primary,
                const std::map<std::string, DWORD>* secondary, DWORD& style) {
  const bool remove = !name.empty() && name[0] == '-';
  const std::string key = remove ? name.substr(1) : name;
  DWORD bits = 0;
  long number = 0;
  if (const auto found = primary.find(key); found != primary.end()) {
    bits = found->second;
  } else if (secondary && secondary->count(key)) {
    bits = secondary->at(key);
  } else if (ParseNumber(key, 0, 0xFFFFFFFFL, number)) {
    bits = static_cast<DWORD>(number);
  } else {
    return false;
  }
  style = remove ? (style & ~bits) : (style | bits);
  return true;
}

bool Coordinates(const std::vector<Word>& w, size_t at, win::DialogItemTemplate& item) {
  long v[4];
  for (int i = 0; i < 4; ++i) {
    if (at + i >= w.size() || w[at + i].quoted || !ParseNumber(w[at + i].bare, -32768, 32767, v[i])) return false;
  }
  item.x = static_cast<SHORT>(v[0]);
  item.y = static_cast<SHORT>(v[1]);
  item.cx = static_cast<SHORT>(v[2]);
  item.cy = static_cast<SHORT>(v[3]);
  return true;
}

}  // namespace

bool ReadDialogScript(const std::string& text, win::DialogTemplate& dialog, std::string& error) {
  error.clear();
  ScriptLines lines(text, error);
  auto fail = [&](const std::string& reason) { return lines.Fail(reason); };
  bool header = false;
  std::vector<Word> w;
  while (lines.Next(w)) {
    const std::string& kind = w[0].bare;
    if (!header) {
      win::DialogItemTemplate frame;
      if (kind != "dialog" || !Coordinates(w, 1, frame)) return fail("the first line is: dialog X Y W H ...");
      dialog = win::DialogTemplate{};
      dialog.x = frame.x, dialog.y = frame.y, dialog.cx = frame.cx, dialog.cy = frame.cy;
      enum { kNone, kStyle, kExStyle } list = kNone;
      for (size_t i = 5; i < w.size(); ++i) {
        if (!w[i].quoted && w[i].bare == "style") {
          list = kStyle;
        } else if (!w[i].quoted && w[i].bare == "exstyle") {
          list = kExStyle;
        } else if (!w[i].quoted && w[i].bare == "font" && i + 2 < w.size() && w[i + 2].quoted) {
          long size = 0;
          if (!ParseNumber(w[i + 1].bare, 1, 200, size)) return fail("font takes a point size and a quoted face");
          dialog.font = win::DialogFont{static_cast<WORD>(size), 400, 0, 1, w[i + 2].text};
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
    win::DialogItemTemplate item;
    size_t at = 1;
    long id = 0;
    if (w.size() < 7 || w[1].quoted || !ParseNumber(w[1].bare, -1, 0xFFFF, id) || !w[2].quoted) {
      return fail("an item is: KIND ID \"TEXT\" X Y W H [styles]");
    }
    item.id = static_cast<DWORD>(id == -1 ? 0xFFFF : id);
    item.text.name = w[2].text;
    at = 3;
    if (kind == "control") {
      if (w.size() < 8 || !w[3].quoted || w[3].text.empty()) return fail("control takes a quoted class name");
      item.windowClass.name = w[3].text;
      item.style = kChild | kVisible;
      at = 4;
    } else {
      const auto found = ItemKinds().find(kind);
      if (found == ItemKinds().end()) return fail("unknown item kind " + kind);
      item.windowClass.ordinal = found->second.classOrdinal;
      if (found->second.className) item.windowClass.name = found->second.className;
      item.style = kChild | kVisible | found->second.style;
    }
    if (!Coordinates(w, at, item)) return fail("an item needs X Y W H");
    for (size_t i = at + 4; i < w.size(); ++i) {
      if (w[i].quoted || !ApplyStyle(w[i].bare, ControlStyles(), &WindowStyles(), item.style)) {
        return fail("unknown style " + w[i].bare);
      }
    }
    dialog.items.push_back(std::move(item));
  }
  if (lines.Failed()) return false;
  if (!header) return fail("the script has no dialog line");
  return true;
}

}  // namespace rc
