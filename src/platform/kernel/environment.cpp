#include "platform/kernel/environment.h"

#include <algorithm>
#include <cstdlib>
#include <string>

#include "platform/kernel/last_error.h"
#include "platform/kernel/user_folders.h"
#include "platform/kernel/utf16_path.h"

DWORD GetEnvironmentVariableW(LPCWSTR name, LPWSTR buffer, DWORD size) {
  if (name == nullptr) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  const std::string key = kernel::ToUtf8(name);
  const char* value = std::getenv(key.c_str());
  const std::string home = value == nullptr && key == "USERPROFILE" ? kernel::HomeFolder() : std::string();
  if (!home.empty()) value = home.c_str();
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

DWORD ExpandEnvironmentStringsW(LPCWSTR source, LPWSTR buffer, DWORD size) {
  if (source == nullptr) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  const std::u16string text(source);
  std::u16string expanded;
  size_t i = 0;
  while (i < text.size()) {
    const size_t open = text.find(u'%', i);
    const size_t close = open == std::u16string::npos ? open : text.find(u'%', open + 1);
    if (close == std::u16string::npos) {
      expanded.append(text, i, std::u16string::npos);
      break;
    }
    expanded.append(text, i, open - i);
    const std::u16string name = text.substr(open + 1, close - open - 1);
    const char* value = name.empty() ? nullptr : std::getenv(kernel::ToUtf8(name).c_str());
    // A name that is not set stays as it was written, percent signs included.
    expanded += value == nullptr ? text.substr(open, close - open + 1) : kernel::FromUtf8(value);
    i = close + 1;
  }
  const size_t needed = expanded.size() + 1;
  if (needed > 0xFFFFFFFFu) {
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return 0;
  }
  if (buffer != nullptr && needed <= size) std::copy(expanded.c_str(), expanded.c_str() + needed, buffer);
  return static_cast<DWORD>(needed);
}
