// Dialog templates, as modules hand them over: any bytes are read as a template and, when they
// are one, made into a dialog with its controls on the headless screen.
#include <cstddef>
#include <cstdint>

#include "platform/win/dialogs/DialogTemplate.h"
#include "platform/win/dialogs/Dialogs.h"

namespace {

INT_PTR Quiet(HWND, UINT message, WPARAM, LPARAM) { return message == WM_INITDIALOG; }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  auto parsed = oxu::win::ReadDialogTemplate(data, size);
  if (!parsed || parsed->items.size() > 64) return 0;
  if (HWND dialog = oxu::win::CreateDialogFromTemplate(nullptr, data, size, 0, nullptr, Quiet, 0)) {
    DestroyWindow(dialog);
  }
  return 0;
}
