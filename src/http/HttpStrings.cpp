/*
 * Loads message texts from the string table of the module this code is linked into and fills in
 * their conversions. The arguments are passed as variadic ones, so their order and types must
 * match the conversions in the loaded string.
 */
#include "http/HttpStrings.h"

#include "platform/crt16/wide_printf.h"
#include "platform/kernel/modules.h"
#include "platform/res/Resources.h"

namespace http {
namespace {

std::u16string Format(const char16_t* format, ...) {
  va_list args;
  va_start(args, format);
  std::u16string text = crt16::VFormat(format, args);
  va_end(args);
  return text;
}

}  // namespace

HMODULE OwnModule() {
  // The anchor lies inside this module, so its address finds the right one. The lookup runs once,
  // and because the reference count is left unchanged, nobody has to release the handle.
  static const HMODULE module = [] {
    static const char anchor = 0;
    HMODULE found = nullptr;
    GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                       reinterpret_cast<LPCWSTR>(&anchor), &found);
    return found;
  }();
  return module;
}

std::u16string LoadModuleString(unsigned id) { return res::LoadString(OwnModule(), id); }

std::u16string LoadHttpString(HttpString id) { return LoadModuleString(id); }

std::u16string FormatHttpString(HttpString id, const std::u16string& text) {
  return Format(LoadHttpString(id).c_str(), text.c_str());
}

std::u16string FormatHttpString(HttpString id, unsigned number, const std::u16string& text) {
  return Format(LoadHttpString(id).c_str(), number, text.c_str());
}

}  // namespace http
