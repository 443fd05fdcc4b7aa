#include "platform/kernel/environment.h"

#include <cstdlib>
#include <string>

#include "platform/kernel/last_error.h"
#include "platform/kernel/utf16_path.h"

DWORD GetEnvironmentVariableW(LPCWSTR name, LPWSTR buffer, DWORD size) {
  if (name == nullptr) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  const std::string key = kernel::ToUtf8(name);
  const char* value = std::getenv(key.c_str());
  if (value == nullptr && key == "USERPROFILE") value = std::getenv("HOME");
  if (value == nullptr) {
    SetLastError(ERROR_ENVVAR_NOT_FOUND);
    return 0;
  }
  return kernel::CopyToBuffer(kernel::FromUtf8(value), buffer, size);
}
