// The objects behind menu handles.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/win/menus/Menus.h"

namespace oxu::win {

struct MenuItem {
  UINT type = MFT_STRING;
  UINT state = 0;
  UINT id = 0;
  HMENU submenu = nullptr;
  std::u16string text;
  ULONG_PTR data = 0;
  HBITMAP bitmap = nullptr;
  HBITMAP checked = nullptr;
  HBITMAP unchecked = nullptr;

  bool IsSeparator() const { return type & MFT_SEPARATOR; }
  bool IsGreyed() const { return state & MFS_GRAYED; }
};

struct Menu {
  HMENU handle = nullptr;
  bool popup = false;
  std::vector<MenuItem> items;
};

std::shared_ptr<Menu> FindMenu(HMENU menu);

// An item found by command (in the menu or its pop-ups) or by position.
struct FoundItem {
  std::shared_ptr<Menu> menu;
  size_t index = 0;
  MenuItem& item() const { return menu->items[index]; }
};
bool FindItem(HMENU menu, UINT item, bool byPosition, FoundItem& out);

// The procedure of pop-up menu windows ("#32768").
LRESULT MenuPopupProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

}  // namespace oxu::win
