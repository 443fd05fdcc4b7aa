/*
 * Cuts a module's file name down to its folder by walking back from the end to the last slash or
 * backslash.
 */
#include "ui/customisation/options/ExecutableDirectory.h"

#include "platform/kernel/last_error.h"
#include "platform/kernel/modules.h"
#include "ui/customisation/extensibility/SystemExceptions.h"

namespace OXU::System {

DLString GetExecutableDirectory(HMODULE module) {
  constexpr DWORD kPathLength = 4096;
  char16_t path[kPathLength] = {};
  const DWORD length = GetModuleFileNameW(module, path, kPathLength);
  if (length == 0) throw SystemException(u"OXU::System::GetExecutableDirectory", GetLastError());
  int end = static_cast<int>(length);
  while (end > 0 && path[end - 1] != u'/' && path[end - 1] != u'\\') --end;
  // A bare name (end 0) and a file in the root, "/libX.so" (end 1), both give length 0.
  return DLString(path, end > 0 ? end - 1 : 0);
}

}  // namespace OXU::System
