#include "platform/win/dialogs/DialogTemplate.h"

#include "platform/win/TemplateReader.h"
#include "platform/win/dialogs/Dialogs.h"

namespace oxu::win {
namespace {

constexpr size_t kMaxItems = 4096;

// A name, an ordinal (0xFFFF, id) or nothing (0).
NameOrId ReadName(TemplateReader& r) {
  WORD first = r.Word();
  if (first == 0) return NameOrId{};
  if (first == 0xFFFF) return NameOrId::Id(r.Word());
  std::u16string s(1, static_cast<char16_t>(first));
  s += r.String();
  return NameOrId::Text(std::move(s));
}

class Writer {
 public:
  void Word(WORD v) {
    out_.push_back(static_cast<uint8_t>(v & 0xFF));
    out_.push_back(static_cast<uint8_t>(v >> 8));
  }
  void Dword(DWORD v) {
    Word(static_cast<WORD>(v & 0xFFFF));
    Word(static_cast<WORD>(v >> 16));
  }
  void Byte(BYTE v) { out_.push_back(v); }
  void String(const std::u16string& s) {
    for (char16_t c : s) Word(static_cast<WORD>(c));
    Word(0);
  }
  void Name(const NameOrId& n) {
    if (n.hasId) {
      Word(0xFFFF);
      Word(n.id);
    } else {
      String(n.text);
    }
  }
  void AlignDword() {
    while (out_.size() % 4) out_.push_back(0);
  }
  std::vector<uint8_t> Take() { return std::move(out_); }

 private:
  std::vector<uint8_t> out_;
};

bool HasFont(const DialogTemplate& d) { return (d.style & (DS_SETFONT | DS_SHELLFONT)) != 0; }

}  // namespace

std::optional<DialogTemplate> ReadDialogTemplate(const void* bytes, size_t size) {
  if (!bytes) return std::nullopt;
  TemplateReader r(bytes, size);
  DialogTemplate d;
  WORD version = r.Word();
  WORD signature = r.Word();
  d.extended = version == 1 && signature == 0xFFFF;
  WORD count;
  if (d.extended) {
    d.helpId = r.Dword();
    d.exStyle = r.Dword();
    d.style = r.Dword();
  } else {
    d.style = static_cast<DWORD>(version) | (static_cast<DWORD>(signature) << 16);
    d.exStyle = r.Dword();
  }
  count = r.Word();
  d.x = r.Short();
  d.y = r.Short();
  d.cx = r.Short();
  d.cy = r.Short();
  d.menu = ReadName(r);
  d.windowClass = ReadName(r);
  d.caption = r.String();
  if (HasFont(d)) {
    d.pointSize = r.Word();
    if (d.extended) {
      d.weight = r.Word();
      d.italic = r.Byte() != 0;
      d.charset = r.Byte();
    }
    d.typeface = r.String();
  }
  if (!r.ok() || count > kMaxItems) return std::nullopt;
  for (WORD i = 0; i < count; ++i) {
    r.AlignDword();
    DialogItemTemplate item;
    if (d.extended) {
      item.helpId = r.Dword();
      item.exStyle = r.Dword();
      item.style = r.Dword();
    } else {
      item.style = r.Dword();
      item.exStyle = r.Dword();
    }
    item.x = r.Short();
    item.y = r.Short();
    item.cx = r.Short();
    item.cy = r.Short();
    item.id = d.extended ? r.Dword() : r.Word();
    item.windowClass = ReadName(r);
    item.title = ReadName(r);
    WORD extra = r.Word();
    // The classic layout counts the size word itself in the creation data.
    if (extra) item.creationData = r.Bytes(d.extended ? extra : std::max<size_t>(extra, 2) - 2);
    if (!r.ok()) return std::nullopt;
    d.items.push_back(std::move(item));
  }
  return d;
}

std::vector<uint8_t> WriteDialogTemplate(const DialogTemplate& d, bool extended) {
  Writer w;
  if (extended) {
    w.Word(1);
    w.Word(0xFFFF);
    w.Dword(d.helpId);
    w.Dword(d.exStyle);
    w.Dword(d.style);
  } else {
    w.Dword(d.style);
    w.Dword(d.exStyle);
  }
  w.Word(static_cast<WORD>(d.items.size()));
  w.Word(static_cast<WORD>(d.x));
  w.Word(static_cast<WORD>(d.y));
  w.Word(static_cast<WORD>(d.cx));
  w.Word(static_cast<WORD>(d.cy));
  w.Name(d.menu);
  w.Name(d.windowClass);
  w.String(d.caption);
  if (HasFont(d)) {
    w.Word(d.pointSize);
    if (extended) {
      w.Word(d.weight);
      w.Byte(d.italic ? 1 : 0);
      w.Byte(d.charset);
    }
    w.String(d.typeface);
  }
  for (const DialogItemTemplate& item : d.items) {
    w.AlignDword();
    if (extended) {
      w.Dword(item.helpId);
      w.Dword(item.exStyle);
      w.Dword(item.style);
    } else {
      w.Dword(item.style);
      w.Dword(item.exStyle);
    }
    w.Word(static_cast<WORD>(item.x));
    w.Word(static_cast<WORD>(item.y));
    w.Word(static_cast<WORD>(item.cx));
    w.Word(static_cast<WORD>(item.cy));
    if (extended) w.Dword(item.id);
    else w.Word(static_cast<WORD>(item.id));
    w.Name(item.windowClass);
    w.Name(item.title);
    if (item.creationData.empty()) {
      w.Word(0);
    } else {
      w.Word(static_cast<WORD>(item.creationData.size() + (extended ? 0 : 2)));
      for (uint8_t b : item.creationData) w.Byte(b);
    }
  }
  return w.Take();
}

std::u16string PredefinedClassName(WORD id) {
  switch (id) {
    case 0x80: return u"BUTTON";
    case 0x81: return u"EDIT";
    case 0x82: return u"STATIC";
    case 0x83: return u"LISTBOX";
    case 0x84: return u"SCROLLBAR";
    case 0x85: return u"COMBOBOX";
    default: return {};
  }
}

}  // namespace oxu::win

namespace oxu::win {

DialogTemplateWriter::DialogTemplateWriter(DWORD style, short x, short y, short cx, short cy, std::u16string caption) {
  dialog_.style = style;
  dialog_.x = x;
  dialog_.y = y;
  dialog_.cx = cx;
  dialog_.cy = cy;
  dialog_.caption = std::move(caption);
}

DialogTemplateWriter& DialogTemplateWriter::ExStyle(DWORD exStyle) {
  dialog_.exStyle = exStyle;
  return *this;
}

DialogTemplateWriter& DialogTemplateWriter::Font(WORD pointSize, std::u16string typeface, WORD weight, bool italic) {
  dialog_.style |= DS_SETFONT;
  dialog_.pointSize = pointSize;
  dialog_.typeface = std::move(typeface);
  dialog_.weight = weight;
  dialog_.italic = italic;
  return *this;
}

DialogTemplateWriter& DialogTemplateWriter::ClassName(std::u16string name) {
  dialog_.windowClass = NameOrId::Text(std::move(name));
  return *this;
}

DialogTemplateWriter& DialogTemplateWriter::Item(WORD predefinedClass, DWORD id, std::u16string text, DWORD style,
                                                 short x, short y, short cx, short cy, DWORD exStyle) {
  return Add(NameOrId::Id(predefinedClass), id, std::move(text), style, x, y, cx, cy, exStyle);
}

DialogTemplateWriter& DialogTemplateWriter::Item(std::u16string className, DWORD id, std::u16string text,
                                                 DWORD style, short x, short y, short cx, short cy, DWORD exStyle) {
  return Add(NameOrId::Text(std::move(className)), id, std::move(text), style, x, y, cx, cy, exStyle);
}

DialogTemplateWriter& DialogTemplateWriter::Add(NameOrId windowClass, DWORD id, std::u16string text, DWORD style,
                                                short x, short y, short cx, short cy, DWORD exStyle) {
  DialogItemTemplate item;
  item.windowClass = std::move(windowClass);
  item.id = id;
  item.title = NameOrId::Text(std::move(text));
  item.style = style | WS_CHILD;
  item.exStyle = exStyle;
  item.x = x;
  item.y = y;
  item.cx = cx;
  item.cy = cy;
  dialog_.items.push_back(std::move(item));
  return *this;
}

}  // namespace oxu::win
