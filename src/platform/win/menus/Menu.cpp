// Menu handles and their items.
#include <algorithm>
#include <sstream>

#include "platform/win/HandleTable.h"
#include "platform/win/TemplateReader.h"
#include "platform/win/Window.h"
#include "platform/win/menus/MenuModel.h"

namespace oxu::win {
namespace {

// Bounds the recursion when templates are read, commands searched and menus described, so a search
// also ends when menus contain each other.
constexpr size_t kMaxMenuDepth = 16;
// Counts the items of a whole template, submenus included, through the counter the readers pass
// down by reference.
constexpr size_t kMaxTemplateItems = 4096;

HMENU NewMenu(bool popup) {
  auto menu = std::make_shared<Menu>();
  menu->popup = popup;
  uint32_t value = AddHandle(HandleKind::Menu, menu);
  if (!value) return nullptr;
  menu->handle = HandleFrom<HMENU>(value);
  return menu->handle;
}

// Searches depth first, so a command inside an earlier submenu wins over one further down this
// menu. Each nested call makes both passes before the outer loop goes on. The result is written
// only on success and names the menu that holds the item, which may be a submenu.
bool FindByCommand(const std::shared_ptr<Menu>& menu, UINT id, FoundItem& out, size_t depth) {
  if (!menu || depth > kMaxMenuDepth) return false;
  for (size_t i = 0; i < menu->items.size(); ++i) {
    const MenuItem& item = menu->items[i];
    if (!item.submenu && !item.IsSeparator() && item.id == id) {
      out = FoundItem{menu, i};
      return true;
    }
    if (item.submenu && FindByCommand(FindMenu(item.submenu), id, out, depth + 1)) return true;
  }
  // A pop-up item is found by its own identifier when no command has it.
  for (size_t i = 0; i < menu->items.size(); ++i) {
    if (menu->items[i].submenu && menu->items[i].id == id) {
      out = FoundItem{menu, i};
      return true;
    }
  }
  return false;
}

// The item MF_ flags describe.
MenuItem ItemFrom(UINT flags, UINT_PTR idOrPopup, LPCWSTR text) {
  MenuItem item;
  item.type = flags & (MF_SEPARATOR | MF_BITMAP | MF_OWNERDRAW | MF_MENUBARBREAK | MF_MENUBREAK | MF_RIGHTJUSTIFY);
  item.state = flags & (MF_GRAYED | MF_DISABLED | MF_CHECKED | MF_HILITE | MF_DEFAULT);
  if (flags & MF_POPUP) {
    item.submenu = reinterpret_cast<HMENU>(idOrPopup);
    // The id is the low 32 bits of the submenu's handle, so a lookup by command can find a pop-up
    // item through its handle value.
    item.id = static_cast<UINT>(idOrPopup);
  } else {
    item.id = static_cast<UINT>(idOrPopup);
  }
  // The text argument is a string only for plain items: with MF_BITMAP it carries a bitmap handle
  // and with MF_OWNERDRAW the application's own value, so neither may be read as characters.
  if (flags & (MF_BITMAP)) item.bitmap = reinterpret_cast<HBITMAP>(const_cast<char16_t*>(text));
  else if (flags & MF_OWNERDRAW) item.data = reinterpret_cast<ULONG_PTR>(text);
  else if (text && !(flags & MF_SEPARATOR)) item.text = text;
  return item;
}

// Changes only the fields that the mask names, so it serves both a new item and an update in
// place.
void ApplyInfo(MenuItem& item, const MENUITEMINFOW& info) {
  if (info.fMask & MIIM_FTYPE) item.type = info.fType;
  // MIIM_TYPE is the older combined form, where fType decides whether dwTypeData is a string or a
  // bitmap handle. A null string leaves the text alone here, while MIIM_STRING below clears it.
  if (info.fMask & MIIM_TYPE) {
    item.type = info.fType;
    if (!(info.fType & (MFT_BITMAP | MFT_SEPARATOR | MFT_OWNERDRAW)) && info.dwTypeData) item.text = info.dwTypeData;
    if (info.fType & MFT_BITMAP) item.bitmap = reinterpret_cast<HBITMAP>(info.dwTypeData);
  }
  if (info.fMask & MIIM_STATE) item.state = info.fState;
  if (info.fMask & MIIM_ID) item.id = info.wID;
  if (info.fMask & MIIM_SUBMENU) item.submenu = info.hSubMenu;
  if (info.fMask & MIIM_CHECKMARKS) {
    item.checked = info.hbmpChecked;
    item.unchecked = info.hbmpUnchecked;
  }
  if (info.fMask & MIIM_DATA) item.data = info.dwItemData;
  if (info.fMask & MIIM_STRING) item.text = info.dwTypeData ? info.dwTypeData : u"";
  if (info.fMask & MIIM_BITMAP) item.bitmap = info.hbmpItem;
}

// Reads one level of items up to the one flagged MF_END, calling itself for each pop-up. On
// failure the items already appended stay in the menu, and the caller destroys it.
bool ReadClassic(TemplateReader& r, HMENU menu, size_t depth, size_t& count) {
  for (;;) {
    if (depth > kMaxMenuDepth || ++count > kMaxTemplateItems) return false;
    const WORD flags = r.Word();
    const bool popup = flags & MF_POPUP;
    // A pop-up entry has no id word; its text follows the flags directly.
    const WORD id = popup ? 0 : r.Word();
    std::u16string text = r.String();
    if (!r.ok()) return false;
    if (popup) {
      HMENU sub = NewMenu(true);
      if (!ReadClassic(r, sub, depth + 1, count)) {
        // The submenu is not attached to its parent yet, so destroying the parent would not reach
        // it.
        DestroyMenu(sub);
        return false;
      }
      AppendMenuW(menu, (flags & ~MF_END) | MF_POPUP, reinterpret_cast<UINT_PTR>(sub), text.c_str());
    } else {
      // An entry with id 0 and no text is how a classic template stores a separator. MF_END shares
      // its bit with MF_HILITE, so it is cleared before the flags become item state.
      const UINT itemFlags = (flags & ~MF_END) | ((id == 0 && text.empty()) ? MF_SEPARATOR : 0);
      AppendMenuW(menu, itemFlags, id, text.c_str());
    }
    // For a pop-up this is tested after its children are read: its own MF_END says that it is the
    // last entry of this level, not that it is empty.
    if (flags & MF_END) return true;
  }
}

bool ReadExtended(TemplateReader& r, HMENU menu, size_t depth, size_t& count) {
  for (;;) {
    if (depth > kMaxMenuDepth || ++count > kMaxTemplateItems) return false;
    // Each extended item starts on a four-byte boundary, and the text before it can end off one.
    r.AlignDword();
    MENUITEMINFOW info{sizeof info, MIIM_FTYPE | MIIM_STATE | MIIM_ID | MIIM_STRING, 0, 0, 0, nullptr, nullptr, nullptr, 0, nullptr, 0, nullptr};
    info.fType = r.Dword();
    info.fState = r.Dword();
    info.wID = r.Dword();
    const WORD flags = r.Word();
    std::u16string text = r.String();
    if (!r.ok()) return false;
    // The info only points at this local string, which has to live until InsertMenuItemW has run.
    info.dwTypeData = text.data();
    // Bit 0x01 marks an item with children. Its help identifier has to be read past, aligned once
    // more, before the first child.
    if (flags & 0x01) {
      r.AlignDword();
      r.Dword();  // help identifier
      HMENU sub = NewMenu(true);
      if (!ReadExtended(r, sub, depth + 1, count)) {
        DestroyMenu(sub);
        return false;
      }
      info.fMask |= MIIM_SUBMENU;
      info.hSubMenu = sub;
    }
    // The item count is one past the last position, so the lookup inside misses and the item is
    // appended.
    InsertMenuItemW(menu, static_cast<UINT>(GetMenuItemCount(menu)), TRUE, &info);
    if (flags & MF_END) return true;
  }
}

// Writes one line per item, two spaces deeper for each level, such as "Open [101] greyed". A
// pop-up shows no id and is followed by its children; characters outside ASCII become "?".
void Describe(HMENU handle, int depth, std::ostringstream& out) {
  auto menu = FindMenu(handle);
  if (!menu || depth > static_cast<int>(kMaxMenuDepth)) return;
  for (const MenuItem& item : menu->items) {
    out << std::string(static_cast<size_t>(depth) * 2, ' ');
    if (item.IsSeparator()) {
      out << "----\n";
      continue;
    }
    for (char16_t c : item.text) out << (c < 0x80 ? static_cast<char>(c) : '?');
    if (!item.submenu) out << " [" << item.id << ']';
    if (item.IsGreyed()) out << " greyed";
    if (item.state & MFS_CHECKED) out << " checked";
    if (item.state & MFS_DEFAULT) out << " default";
    out << '\n';
    if (item.submenu) Describe(item.submenu, depth + 1, out);
  }
}

}  // namespace

// The returned shared_ptr keeps the menu object alive for the caller even if its handle is removed
// meanwhile.
std::shared_ptr<Menu> FindMenu(HMENU menu) { return FindObject<Menu>(menu, HandleKind::Menu); }

// A position counts in this menu alone, while a command id is also looked for in its submenus.
// Callers must therefore edit out.menu, not the menu they passed in.
bool FindItem(HMENU handle, UINT item, bool byPosition, FoundItem& out) {
  auto menu = FindMenu(handle);
  if (!menu) return false;
  if (byPosition) {
    if (item >= menu->items.size()) return false;
    out = FoundItem{menu, item};
    return true;
  }
  return FindByCommand(menu, item, out, 0);
}

HMENU LoadMenuFromTemplate(const void* bytes, size_t size) {
  TemplateReader r(bytes, size);
  const WORD version = r.Word();
  const WORD offset = r.Word();
  // Version 0 is the classic layout and 1 the extended one; others are refused before a menu is
  // made.
  if (!r.ok() || version > 1) return nullptr;
  HMENU menu = NewMenu(false);
  size_t count = 0;
  bool ok;
  if (version == 0) {
    r.Skip(offset);
    ok = ReadClassic(r, menu, 0, count);
  } else {
    // The offset counts from the end of the offset word to the first item.
    r.Skip(offset);
    ok = ReadExtended(r, menu, 0, count);
  }
  if (!ok) {
    // Destroying the root also takes down the submenus already attached to it.
    DestroyMenu(menu);
    return nullptr;
  }
  return menu;
}

std::string DescribeMenu(HMENU menu) {
  std::ostringstream out;
  Describe(menu, 0, out);
  return out.str();
}

}  // namespace oxu::win

using namespace oxu::win;

HMENU CreateMenu() { return NewMenu(false); }

HMENU CreatePopupMenu() { return NewMenu(true); }

BOOL DestroyMenu(HMENU handle) {
  auto menu = FindMenu(handle);
  if (!menu) return FALSE;
  // The handle goes before the submenus do, so a menu reached again through its own children is no
  // longer found and the recursion ends. The local shared_ptr keeps the items readable meanwhile.
  RemoveHandle(HandleValue(handle), HandleKind::Menu);
  for (const MenuItem& item : menu->items) {
    if (item.submenu) DestroyMenu(item.submenu);
  }
  return TRUE;
}

BOOL IsMenu(HMENU menu) { return FindMenu(menu) ? TRUE : FALSE; }

BOOL AppendMenuW(HMENU handle, UINT flags, UINT_PTR idOrPopup, LPCWSTR text) {
  auto menu = FindMenu(handle);
  if (!menu) return FALSE;
  menu->items.push_back(ItemFrom(flags, idOrPopup, text));
  return TRUE;
}

BOOL InsertMenuW(HMENU handle, UINT position, UINT flags, UINT_PTR idOrPopup, LPCWSTR text) {
  auto menu = FindMenu(handle);
  if (!menu) return FALSE;
  FoundItem at;
  // Position -1 and a position past the end both append, but an unknown command id fails. In a
  // menu of three items, 7 with MF_BYPOSITION becomes the fourth item; 7 as an id that nothing has
  // returns FALSE.
  if (position == static_cast<UINT>(-1) || !FindItem(handle, position, flags & MF_BYPOSITION, at)) {
    if (!(flags & MF_BYPOSITION) && position != static_cast<UINT>(-1)) return FALSE;
    menu->items.push_back(ItemFrom(flags, idOrPopup, text));
    return TRUE;
  }
  at.menu->items.insert(at.menu->items.begin() + static_cast<long>(at.index), ItemFrom(flags, idOrPopup, text));
  return TRUE;
}

BOOL InsertMenuItemW(HMENU handle, UINT item, BOOL byPosition, const MENUITEMINFOW* info) {
  auto menu = FindMenu(handle);
  if (!menu || !info) return FALSE;
  MenuItem added;
  ApplyInfo(added, *info);
  FoundItem at;
  // Unlike InsertMenuW, a miss appends to the given menu whether the lookup was by position or by
  // id.
  if (FindItem(handle, item, byPosition, at)) {
    at.menu->items.insert(at.menu->items.begin() + static_cast<long>(at.index), added);
  } else {
    menu->items.push_back(added);
  }
  return TRUE;
}

BOOL ModifyMenuW(HMENU handle, UINT position, UINT flags, UINT_PTR idOrPopup, LPCWSTR text) {
  FoundItem found;
  if (!FindItem(handle, position, flags & MF_BYPOSITION, found)) return FALSE;
  // Taken before the item is overwritten, as this is the last place the old submenu is known.
  HMENU oldPopup = found.item().submenu;
  found.item() = ItemFrom(flags, idOrPopup, text);
  // The replaced submenu is destroyed unless the new item carries the same one on.
  if (oldPopup && oldPopup != found.item().submenu) DestroyMenu(oldPopup);
  return TRUE;
}

BOOL RemoveMenu(HMENU handle, UINT position, UINT flags) {
  FoundItem found;
  if (!FindItem(handle, position, flags & MF_BYPOSITION, found)) return FALSE;
  // Only the item goes: a submenu it had keeps its handle and is left to the caller, where
  // DeleteMenu destroys it as well.
  found.menu->items.erase(found.menu->items.begin() + static_cast<long>(found.index));
  return TRUE;
}

BOOL DeleteMenu(HMENU handle, UINT position, UINT flags) {
  FoundItem found;
  if (!FindItem(handle, position, flags & MF_BYPOSITION, found)) return FALSE;
  HMENU popup = found.item().submenu;
  found.menu->items.erase(found.menu->items.begin() + static_cast<long>(found.index));
  if (popup) DestroyMenu(popup);
  return TRUE;
}

int GetMenuItemCount(HMENU handle) {
  auto menu = FindMenu(handle);
  return menu ? static_cast<int>(menu->items.size()) : -1;
}

UINT GetMenuItemID(HMENU handle, int position) {
  auto menu = FindMenu(handle);
  if (!menu || position < 0 || position >= static_cast<int>(menu->items.size())) return static_cast<UINT>(-1);
  const MenuItem& item = menu->items[static_cast<size_t>(position)];
  // A pop-up answers -1, the same as a bad position, although it stores an id.
  return item.submenu ? static_cast<UINT>(-1) : item.id;
}

HMENU GetSubMenu(HMENU handle, int position) {
  auto menu = FindMenu(handle);
  if (!menu || position < 0 || position >= static_cast<int>(menu->items.size())) return nullptr;
  return menu->items[static_cast<size_t>(position)].submenu;
}

int GetMenuStringW(HMENU handle, UINT item, LPWSTR text, int size, UINT flags) {
  FoundItem found;
  if (!FindItem(handle, item, flags & MF_BYPOSITION, found)) return 0;
  const std::u16string& name = found.item().text;
  // Without a buffer the full length is returned. With one, the result counts the characters
  // copied, without the terminator: "Options" into a size of 5 gives "Opti" and 4.
  if (!text || size <= 0) return static_cast<int>(name.size());
  size_t n = std::min(name.size(), static_cast<size_t>(size - 1));
  name.copy(text, n);
  text[n] = u'\0';
  return static_cast<int>(n);
}

UINT GetMenuState(HMENU handle, UINT item, UINT flags) {
  FoundItem found;
  if (!FindItem(handle, item, flags & MF_BYPOSITION, found)) return static_cast<UINT>(-1);
  const MenuItem& i = found.item();
  UINT state = i.state | (i.type & (MF_SEPARATOR | MF_BITMAP | MF_OWNERDRAW | MF_MENUBREAK | MF_MENUBARBREAK));
  // For a pop-up the item count moves into the bits above the low byte: three items and no other
  // flags give 0x0310, where 0x10 is MF_POPUP.
  if (i.submenu) state = (static_cast<UINT>(GetMenuItemCount(i.submenu)) << 8) | (state & 0xFF) | MF_POPUP;
  return state;
}

BOOL GetMenuItemInfoW(HMENU handle, UINT item, BOOL byPosition, MENUITEMINFOW* info) {
  FoundItem found;
  if (!info || !FindItem(handle, item, byPosition, found)) return FALSE;
  const MenuItem& i = found.item();
  if (info->fMask & (MIIM_FTYPE | MIIM_TYPE)) info->fType = i.type;
  if (info->fMask & MIIM_STATE) info->fState = i.state;
  if (info->fMask & MIIM_ID) info->wID = i.id;
  if (info->fMask & MIIM_SUBMENU) info->hSubMenu = i.submenu;
  if (info->fMask & MIIM_CHECKMARKS) {
    info->hbmpChecked = i.checked;
    info->hbmpUnchecked = i.unchecked;
  }
  if (info->fMask & MIIM_DATA) info->dwItemData = i.data;
  if (info->fMask & MIIM_BITMAP) info->hbmpItem = i.bitmap;
  if (info->fMask & (MIIM_STRING | MIIM_TYPE)) {
    if (info->dwTypeData && info->cch > 0) {
      size_t n = std::min(i.text.size(), static_cast<size_t>(info->cch - 1));
      i.text.copy(info->dwTypeData, n);
      info->dwTypeData[n] = u'\0';
    }
    // Reports the full length even when the copy was cut or there was no buffer, so a caller can
    // ask first and then pass a buffer one character larger.
    info->cch = static_cast<UINT>(i.text.size());
  }
  return TRUE;
}

BOOL SetMenuItemInfoW(HMENU handle, UINT item, BOOL byPosition, const MENUITEMINFOW* info) {
  FoundItem found;
  if (!info || !FindItem(handle, item, byPosition, found)) return FALSE;
  ApplyInfo(found.item(), *info);
  return TRUE;
}

BOOL EnableMenuItem(HMENU handle, UINT item, UINT flags) {
  FoundItem found;
  if (!FindItem(handle, item, flags & MF_BYPOSITION, found)) return -1;
  UINT& state = found.item().state;
  const UINT previous = state & MFS_GRAYED;
  // MF_ENABLED is 0, so passing it just clears both bits. The previous state is returned, or -1
  // when there is no such item.
  state = (state & ~MFS_GRAYED) | (flags & (MF_GRAYED | MF_DISABLED));
  return static_cast<BOOL>(previous);
}

DWORD CheckMenuItem(HMENU handle, UINT item, UINT flags) {
  FoundItem found;
  if (!FindItem(handle, item, flags & MF_BYPOSITION, found)) return static_cast<DWORD>(-1);
  UINT& state = found.item().state;
  const DWORD previous = state & MF_CHECKED;
  // MF_UNCHECKED is 0, so passing it leaves the item without its mark.
  state = (state & ~MF_CHECKED) | (flags & MF_CHECKED);
  return previous;
}

BOOL CheckMenuRadioItem(HMENU handle, UINT first, UINT last, UINT check, UINT flags) {
  auto menu = FindMenu(handle);
  if (!menu) return FALSE;
  bool any = false;
  for (size_t i = 0; i < menu->items.size(); ++i) {
    MenuItem& item = menu->items[i];
    const UINT key = (flags & MF_BYPOSITION) ? static_cast<UINT>(i) : item.id;
    // The range includes both ends and covers this menu only, not its submenus. With 10 to 12 and
    // check 11, items 10 and 12 lose their marks and 11 gets one; a check outside the range clears
    // them all.
    if (key < first || key > last) continue;
    any = true;
    if (key == check) {
      item.state |= MFS_CHECKED;
      item.type |= MFT_RADIOCHECK;
    } else {
      item.state &= ~MFS_CHECKED;
    }
  }
  return any ? TRUE : FALSE;
}

BOOL SetMenuDefaultItem(HMENU handle, UINT item, UINT byPosition) {
  auto menu = FindMenu(handle);
  if (!menu) return FALSE;
  // Clearing every item first keeps at most one default per menu. It also means that a failed
  // lookup below leaves the menu with none.
  for (MenuItem& i : menu->items) i.state &= ~MFS_DEFAULT;
  if (item == static_cast<UINT>(-1)) return TRUE;
  FoundItem found;
  // A command id may match inside a submenu; that is refused, since the default has to belong to
  // this menu.
  if (!FindItem(handle, item, byPosition, found) || found.menu != menu) return FALSE;
  found.item().state |= MFS_DEFAULT;
  return TRUE;
}

UINT GetMenuDefaultItem(HMENU handle, UINT byPosition, UINT flags) {
  auto menu = FindMenu(handle);
  if (!menu) return static_cast<UINT>(-1);
  for (size_t i = 0; i < menu->items.size(); ++i) {
    const MenuItem& item = menu->items[i];
    if (!(item.state & MFS_DEFAULT)) continue;
    // A greyed default ends the search with -1 unless the caller accepts disabled items.
    if (item.IsGreyed() && !(flags & GMDI_USEDISABLED)) return static_cast<UINT>(-1);
    if (item.submenu && (flags & GMDI_GOINTOPOPUPS)) {
      UINT inner = GetMenuDefaultItem(item.submenu, byPosition, flags);
      // When the submenu has no usable default, the pop-up item itself is the answer.
      if (inner != static_cast<UINT>(-1)) return inner;
    }
    return byPosition ? static_cast<UINT>(i) : item.id;
  }
  return static_cast<UINT>(-1);
}

// Menu bars are not drawn (the frame is the desktop's): a top-level keeps its menu only.
HMENU GetMenu(HWND hwnd) {
  // One window slot serves two purposes: a child keeps its control id there and a top-level window
  // its menu, so a child's value must not be taken for a handle.
  if (GetWindowLongW(hwnd, GWL_STYLE) & WS_CHILD) return nullptr;
  return reinterpret_cast<HMENU>(GetWindowLongPtrW(hwnd, GWLP_ID));
}

BOOL SetMenu(HWND hwnd, HMENU menu) {
  // Refused for a child, whose control id would be overwritten.
  if (!IsWindow(hwnd) || (GetWindowLongW(hwnd, GWL_STYLE) & WS_CHILD)) return FALSE;
  SetWindowLongPtrW(hwnd, GWLP_ID, reinterpret_cast<LONG_PTR>(menu));
  return TRUE;
}

// With no bar to draw, only the window handle is checked.
BOOL DrawMenuBar(HWND hwnd) { return IsWindow(hwnd); }

// Width is in the low word and height in the high word, both in pixels.
LONG GetMenuCheckMarkDimensions() { return MAKELONG(15, 15); }

HMENU LoadMenuIndirectW(const void* menuTemplate) {
  // Templates given without their size are read no further than they describe.
  return LoadMenuFromTemplate(menuTemplate, 1 << 20);
}
