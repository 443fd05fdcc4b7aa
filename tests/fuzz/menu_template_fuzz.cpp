// Menu templates (MENU and MENUEX), as modules hand them over: any bytes are read as a menu.
#include <cstddef>
#include <cstdint>

#include "platform/win/menus/Menus.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (HMENU menu = oxu::win::LoadMenuFromTemplate(data, size)) DestroyMenu(menu);
  return 0;
}
