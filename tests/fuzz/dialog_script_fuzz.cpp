// Dialog and menu scripts of the resource compiler: any bytes are compiled as one of them
// (OXU_FUZZ_MENU chooses menus); a dialog that compiles must read back from its template.
#include <cstdlib>
#include <string>

#include "platform/res/rc/DialogScript.h"
#include "platform/res/rc/MenuScript.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  std::string error;
#ifdef OXU_FUZZ_MENU
  std::vector<uint8_t> bytes;
  rc::ReadMenuScript(text, bytes, error);
#else
  oxu::win::DialogTemplate dialog;
  if (rc::ReadDialogScript(text, dialog, error)) {
    const std::vector<uint8_t> bytes = oxu::win::WriteDialogTemplate(dialog, true);
    if (!oxu::win::ReadDialogTemplate(bytes.data(), bytes.size())) std::abort();
  }
#endif
  return 0;
}
