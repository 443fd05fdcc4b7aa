/*
 * Compiles a menu script in two passes: its lines first become a tree of items, then the tree is
 * written out depth first. The tree is needed because the last item of a level carries a flag, and
 * which item is last is not known until the level is complete. While reading, a stack of pointers
 * to the open levels tells where the next item goes: a popup line pushes its child list, an end
 * line pops it. The caller's bytes are assigned after the last check, so a failed script leaves
 * them as they were.
 */
#include "platform/res/rc/MenuScript.h"

#include <map>

#include "platform/res/rc/ScriptWords.h"

namespace rc {

namespace {

constexpr uint16_t kPopup = 0x10, kEnd = 0x80;
constexpr size_t kMaxDepth = 16;

struct Item {
  uint16_t flags = 0;
  uint16_t id = 0;
  std::u16string text;
  std::vector<Item> children;
  bool popup = false;
};

void Emit(const std::vector<Item>& items, std::vector<uint8_t>& out) {
  auto word = [&](uint16_t v) {
    out.push_back(static_cast<uint8_t>(v & 0xFF));
    out.push_back(static_cast<uint8_t>(v >> 8));
  };
  for (size_t i = 0; i < items.size(); ++i) {
    const Item& item = items[i];
    // In a level of three items, index 2 gets 0x80; if that item is a popup, it carries 0x90 plus
    // its own flags.
    const uint16_t flags = static_cast<uint16_t>(item.flags | (item.popup ? kPopup : 0) | (i + 1 == items.size() ? kEnd : 0));
    word(flags);
    if (!item.popup) word(item.id);
    for (const char16_t c : item.text) word(c);
    word(0);
    if (item.popup) Emit(item.children, out);
  }
}

}  // namespace

bool ReadMenuScript(const std::string& text, std::vector<uint8_t>& bytes, std::string& error) {
  static const std::map<std::string, uint16_t> flagNames = {
      {"grayed", 0x1}, {"disabled", 0x2}, {"checked", 0x8}, {"menubarbreak", 0x20}, {"menubreak", 0x40}, {"help", 0x4000}};
  std::vector<Item> top;
  // The pointers stay valid because a level grows only while it is the innermost: a parent's
  // vector gets no new item, and so never reallocates, until its child is popped.
  std::vector<std::vector<Item>*> open{&top};
  error.clear();
  ScriptLines lines(text, error);
  auto fail = [&](const std::string& reason) { return lines.Fail(reason); };
  std::vector<Word> w;
  while (lines.Next(w)) {
    const std::string& kind = w[0].bare;
    Item item;
    size_t flagsAt = 0;
    if (kind == "end" && w.size() == 1) {
      if (open.size() == 1) return fail("an end without its popup");
      if (open.back()->empty()) return fail("a popup holds no items");
      open.pop_back();
      continue;
    } else if (kind == "separator" && w.size() == 1) {
      open.back()->push_back(item);
      continue;
    } else if (kind == "popup" && w.size() >= 2 && w[1].quoted) {
      item.popup = true;
      item.text = w[1].text;
      flagsAt = 2;
    } else if (kind == "item" && w.size() >= 3 && w[2].quoted) {
      long id = 0;
      if (!ParseNumber(w[1].bare, 0, 0xFFFF, id)) return fail("an item's id is a number up to 65535");
      item.id = static_cast<uint16_t>(id);
      item.text = w[2].text;
      flagsAt = 3;
    } else {
      return fail("a line is popup \"TEXT\", item ID \"TEXT\", separator or end");
    }
    for (size_t i = flagsAt; i < w.size(); ++i) {
      const auto flag = flagNames.find(w[i].bare);
      if (w[i].quoted || flag == flagNames.end()) return fail("unknown flag " + w[i].bare);
      item.flags |= flag->second;
    }
    open.back()->push_back(std::move(item));
    if (open.back()->back().popup) {
      // The stack counts the top level too, so sixteen popups may be open at once (size 17) and a
      // seventeenth is refused. This also bounds the recursion in Emit.
      if (open.size() > kMaxDepth) return fail("popups nest too deep");
      open.push_back(&open.back()->back().children);
    }
  }
  // Next answers false both at the end and for a line it cannot split; the error text tells the
  // two apart.
  if (lines.Failed()) return false;
  if (open.size() != 1) return fail("a popup is not ended");
  if (top.empty()) return fail("the menu is empty");
  bytes = {0, 0, 0, 0};
  Emit(top, bytes);
  return true;
}

}  // namespace rc
