/*
 * Turns a dialog description into the bytes of a dialog template, in the extended or the classic
 * layout. Both writers append to one buffer in exactly the order a reader takes the fields:
 * header, menu, class and caption, the font when there is one, then the items. Nothing is patched
 * afterwards, so the item count goes out before the items, and reordering calls changes the
 * format. The layouts store names and item tails alike, so they share those helpers.
 */
#include "platform/win/dialogs/DialogTemplateWriter.h"

namespace win {

namespace {

constexpr DWORD kSetFont = 0x40;  // DS_SETFONT

class Bytes {
 public:
  void Word(WORD value) {
    out_.push_back(static_cast<BYTE>(value & 0xFF));
    out_.push_back(static_cast<BYTE>(value >> 8));
  }
  void Dword(DWORD value) {
    Word(static_cast<WORD>(value & 0xFFFF));
    Word(static_cast<WORD>(value >> 16));
  }
  void Short(SHORT value) { Word(static_cast<WORD>(value)); }
  void Place(SHORT x, SHORT y, SHORT cx, SHORT cy) {
    Short(x);
    Short(y);
    Short(cx);
    Short(cy);
  }
  void Byte(BYTE value) { out_.push_back(value); }
  void Text(const std::u16string& text) {
    for (const char16_t c : text) Word(c);
    Word(0);
  }
  // 0xFFFF marks an ordinal, so 0x80 goes out as FF FF 80 00. With neither ordinal nor name, a
  // single zero word stands for none.
  void Name(const NameOrOrdinal& name) {
    if (name.ordinal != 0) {
      Word(0xFFFF);
      Word(name.ordinal);
    } else if (name.name.empty()) {
      Word(0);
    } else {
      Text(name.name);
    }
  }
  // The menu, class and caption after a dialog's position.
  void Names(const DialogTemplate& dialog) {
    Name(dialog.menu);
    Name(dialog.windowClass);
    Text(dialog.caption);
  }
  // An item's class, text and creation data after its position and id.
  void ItemTail(const DialogItemTemplate& item) {
    Name(item.windowClass);
    Name(item.text);
    Word(static_cast<WORD>(item.creationData.size()));
    for (const BYTE b : item.creationData) Byte(b);
  }
  // Counts from the buffer's start, which is also the template's: 30 bytes grow to 32, and 32 stay
  // 32.
  void AlignToDword() {
    while (out_.size() % 4 != 0) out_.push_back(0);
  }
  std::vector<BYTE> Take() { return std::move(out_); }

 private:
  std::vector<BYTE> out_;
};

}  // namespace

std::vector<BYTE> DialogTemplateWriter::WriteExtended(const DialogTemplate& dialog) {
  Bytes out;
  out.Word(1);       // version
  out.Word(0xFFFF);  // the extended layout's signature
  out.Dword(dialog.helpId);
  out.Dword(dialog.exStyle);
  // A reader looks for font fields only when this bit is set, so it must go with the block written
  // below.
  out.Dword(dialog.style | (dialog.font ? kSetFont : 0));
  out.Word(static_cast<WORD>(dialog.items.size()));
  out.Place(dialog.x, dialog.y, dialog.cx, dialog.cy);
  out.Names(dialog);
  if (dialog.font) {
    out.Word(dialog.font->pointSize);
    out.Word(dialog.font->weight);
    out.Byte(dialog.font->italic);
    out.Byte(dialog.font->charset);
    out.Text(dialog.font->face);
  }
  for (const DialogItemTemplate& item : dialog.items) {
    out.AlignToDword();
    out.Dword(item.helpId);
    out.Dword(item.exStyle);
    out.Dword(item.style);
    out.Place(item.x, item.y, item.cx, item.cy);
    out.Dword(item.id);
    out.ItemTail(item);
  }
  return out.Take();
}

std::vector<BYTE> DialogTemplateWriter::WriteClassic(const DialogTemplate& dialog) {
  Bytes out;
  // Style precedes extended style here, the reverse of the extended layout, in the header and in
  // each item.
  out.Dword(dialog.style | (dialog.font ? kSetFont : 0));
  out.Dword(dialog.exStyle);
  out.Word(static_cast<WORD>(dialog.items.size()));
  out.Place(dialog.x, dialog.y, dialog.cx, dialog.cy);
  out.Names(dialog);
  if (dialog.font) {
    out.Word(dialog.font->pointSize);
    out.Text(dialog.font->face);
  }
  for (const DialogItemTemplate& item : dialog.items) {
    out.AlignToDword();
    out.Dword(item.style);
    out.Dword(item.exStyle);
    out.Place(item.x, item.y, item.cx, item.cy);
    out.Word(static_cast<WORD>(item.id));
    out.ItemTail(item);
  }
  return out.Take();
}

}  // namespace win
