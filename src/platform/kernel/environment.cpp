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

BOOL SetEnvironmentVariableW(LPCWSTR name, LPCWSTR value) {
  const std::string key = name == nullptr ? std::string() : kernel::ToUtf8(name);
  if (key.empty() || key.find('=') != std::string::npos) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  const int result = value == nullptr ? ::unsetenv(key.c_str()) : ::setenv(key.c_str(), kernel::ToUtf8(value).c_str(), 1);
  if (result != 0) {
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return FALSE;
  }
  return TRUE;
}
