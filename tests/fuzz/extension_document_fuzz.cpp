// Extension documents: any bytes, each widened to a UTF-16 unit, read as an extension; its
// placements sorted, its delegates registered, its menus built and cleaned, and it is written back.
#include <string>

#include "foundation/WarningList.h"
#include "ui/customisation/extensibility/Extension.h"
#include "ui/customisation/extensibility/MenuDecl.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace OXU::Extensibility;
  const std::u16string text(data, data + size);
  try {
    Extension extension;
    extension.ReadFromString(text.c_str());
    extension.SortPlacements();
    for (const auto& [xid, control] : extension.controls) {
      if (const auto menu = AsMenuDecl(control)) {
        HMENU built = menu->Create();
        RemoveEmptySubMenus(built);
        RemoveRedundantMenuSeparators(built);
        DestroyMenu(built);
      }
    }
    ControlDeclRegistry registry;
    try {
      extension.RegisterControlDelegates(registry);
    } catch (const OXU::System::BaseException&) {
    }
    extension.WriteToString();
  } catch (const OXU::System::BaseException&) {
  }
  GetWarningList().Clear();
  return 0;
}
