#include "platform/kernel/modules.h"

#include <dlfcn.h>
#include <link.h>
#include <strings.h>
#include <unistd.h>

#include <algorithm>
#include <string>

#include "platform/kernel/last_error.h"
#include "platform/kernel/utf16_path.h"

namespace {

// A library named "X.dll", the way the system names its components, is the file libX.so in
// the same place (or on the search path when no folder is given).
std::string LibraryFile(std::string path) {
  if (path.size() <= 4 || ::strcasecmp(path.c_str() + path.size() - 4, ".dll") != 0) return path;
  const size_t slash = path.rfind('/');
  const size_t stem = slash == std::string::npos ? 0 : slash + 1;
  return path.substr(0, stem) + "lib" + path.substr(stem, path.size() - 4 - stem) + ".so";
}

}  // namespace

HMODULE LoadLibraryW(LPCWSTR name) {
  const std::string path = LibraryFile(kernel::NativePath(name));
  void* handle = path.empty() ? nullptr : ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (handle == nullptr) SetLastError(ERROR_MOD_NOT_FOUND);
  return handle;
}

BOOL FreeLibrary(HMODULE module) {
  if (module == nullptr || ::dlclose(module) != 0) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  return TRUE;
}

FARPROC GetProcAddress(HMODULE module, LPCSTR name) {
  void* symbol = module != nullptr && name != nullptr ? ::dlsym(module, name) : nullptr;
  if (symbol == nullptr) {
    SetLastError(ERROR_PROC_NOT_FOUND);
    return nullptr;
  }
  return reinterpret_cast<FARPROC>(symbol);
}

BOOL GetModuleHandleExW(DWORD flags, LPCWSTR name, HMODULE* module) {
  if (module == nullptr || (flags & GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS) == 0) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  *module = nullptr;
  Dl_info info{};
  link_map* map = nullptr;
  if (::dladdr1(name, &info, reinterpret_cast<void**>(&map), RTLD_DL_LINKMAP) == 0 ||
      map == nullptr) {
    SetLastError(ERROR_MOD_NOT_FOUND);
    return FALSE;
  }
  // glibc's dlopen handles are the libraries' link maps.
  *module = map;
  return TRUE;
}

DWORD GetModuleFileNameW(HMODULE module, LPWSTR buffer, DWORD size) {
  std::string path;
  const auto* map = static_cast<const link_map*>(module);
  if (map != nullptr && map->l_name != nullptr && map->l_name[0] != '\0') {
    path = map->l_name;
  } else {
    char exe[4096];
    const ssize_t length = ::readlink("/proc/self/exe", exe, sizeof exe - 1);
    if (length <= 0) {
      SetLastError(ERROR_MOD_NOT_FOUND);
      return 0;
    }
    path.assign(exe, static_cast<size_t>(length));
  }
  if (buffer == nullptr || size == 0) {
    SetLastError(ERROR_INSUFFICIENT_BUFFER);
    return 0;
  }
  const std::u16string wide = kernel::FromUtf8(path);
  const DWORD copied = static_cast<DWORD>(std::min<size_t>(wide.size(), size - 1));
  std::copy_n(wide.begin(), copied, buffer);
  buffer[copied] = u'\0';
  SetLastError(copied < wide.size() ? ERROR_INSUFFICIENT_BUFFER : ERROR_SUCCESS);
  return copied;
}
