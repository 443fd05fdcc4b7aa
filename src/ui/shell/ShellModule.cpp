/*
 * Finds the module by the address of a constant linked into it, and reads strings from there. The
 * reference count is unchanged, so callers must not free the handle.
 */
#include "ui/shell/ShellModule.h"

#include "platform/res/Resources.h"

namespace OXU {
namespace {

const char kModuleAnchor = 0;

}  // namespace

HMODULE ShellModule() {
  HMODULE module = nullptr;
  GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                     reinterpret_cast<LPCWSTR>(&kModuleAnchor), &module);
  return module;
}

DLString ShellString(unsigned id) { return DLString(res::LoadString(ShellModule(), id).c_str()); }

}  // namespace OXU
