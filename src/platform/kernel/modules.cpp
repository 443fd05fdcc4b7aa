/*
 * Carries the Windows module calls over to the dynamic linker. A name becomes a native path, with
 * a ".dll" file name changed to its shared object's, and the linker's own handle serves as the
 * module. Symbol lookup and release pass that handle straight back to the linker, while the file
 * name query reads it as a link_map, which is what glibc's handles are.
 */
#include "platform/kernel/modules.h"

#include <dlfcn.h>
#include <link.h>
#include <unistd.h>

#include <strings.h>

#include <algorithm>
#include <string>
#include <string_view>

#include "platform/kernel/last_error.h"
#include "platform/kernel/utf16_path.h"

namespace {

// "folder/X.dll" names the shared object "folder/libX.so".
std::string SharedObjectPath(std::string path) {
  constexpr std::string_view kWindowsSuffix = ".dll";
  const size_t slash = path.find_last_of('/');
  const size_t leaf = slash == std::string::npos ? 0 : slash + 1;
  const size_t leafLength = path.size() - leaf;
  // A leaf that is only ".dll" has no stem and stays as it is, like a name with another suffix.
  // For "bin/Foo.DLL" the leaf starts at 4 and is 7 long, so the stem is "Foo" and the result
  // "bin/libFoo.so"; the stem keeps its letter case.
  if (leafLength <= kWindowsSuffix.size() ||
      ::strcasecmp(path.c_str() + path.size() - kWindowsSuffix.size(), kWindowsSuffix.data()) != 0)
    return path;
  const std::string stem = path.substr(leaf, leafLength - kWindowsSuffix.size());
  return path.substr(0, leaf) + "lib" + stem + ".so";
}

}  // namespace

HMODULE LoadLibraryW(LPCWSTR name) {
  const std::string path = SharedObjectPath(kernel::NativePath(name));
  // An empty path must not reach dlopen, which in glibc answers it with the program itself.
  // RTLD_NOW makes an unresolved function fail the load here rather than at its first call.
  void* handle = path.empty() ? nullptr : ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (handle == nullptr) SetLastError(ERROR_MOD_NOT_FOUND);
  return handle;
}

bool IsLibraryFileReadable(LPCWSTR path) {
  const std::string file = SharedObjectPath(kernel::NativePath(path));
  return !file.empty() && ::access(file.c_str(), R_OK) == 0;
}

std::string LibraryFilePath(LPCWSTR path) { return SharedObjectPath(kernel::NativePath(path)); }

BOOL FreeLibrary(HMODULE module) {
  if (module == nullptr || ::dlclose(module) != 0) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  return TRUE;
}

FARPROC GetProcAddress(HMODULE module, LPCSTR name) {
  // A null handle means the default search scope to glibc's dlsym, so without this test a failed
  // load could still appear to yield symbols.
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
  // glibc's dlopen handles are the libraries' link maps. A library that came in as another's
  // dependency has no symbol scope of its own until it is opened by name, and GetProcAddress on
  // it would crash: it is opened once more (it stays loaded, so the reference is given back when
  // the caller asked for an unchanged count).
  if (map->l_name != nullptr && map->l_name[0] != '\0') {
    // RTLD_NOLOAD opens only what is already loaded. Without the unchanged-count flag the
    // reference taken here stays with the caller, who releases it through FreeLibrary.
    void* opened = ::dlopen(map->l_name, RTLD_NOW | RTLD_NOLOAD);
    if (opened != nullptr && (flags & GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT) != 0) ::dlclose(opened);
  }
  *module = map;
  return TRUE;
}

DWORD GetModuleFileNameW(HMODULE module, LPWSTR buffer, DWORD size) {
  std::string path;
  const auto* map = static_cast<const link_map*>(module);
  // The main program's link map has an empty name, so its handle takes the same way as a null
  // module.
  if (map != nullptr && map->l_name != nullptr && map->l_name[0] != '\0') {
    path = map->l_name;
  } else {
    char exe[4096];
    // readlink writes no terminator; the returned length alone marks the end of the path.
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
  // Set on success too, because the count alone does not show a cut: a path of 20 characters with
  // size 10 returns 9, the tenth place going to the terminator.
  SetLastError(copied < wide.size() ? ERROR_INSUFFICIENT_BUFFER : ERROR_SUCCESS);
  return copied;
}
