// Modules: shared libraries loaded by name and their entry points (dlopen and dlsym). A module
// handle is the dynamic linker's handle of the library.
#pragma once

#include <string>

#include "platform/wintypes.h"

constexpr DWORD GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT = 0x2;
constexpr DWORD GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS = 0x4;

// Loads a library by path or by name (searched as the dynamic linker searches). A library named
// by its Windows file name, "X.dll" in any letter case, is the shared object "libX.so" in the
// same folder. Null and ERROR_MOD_NOT_FOUND when it cannot be loaded.
HMODULE LoadLibraryW(LPCWSTR name);
BOOL FreeLibrary(HMODULE module);
// Whether the file LoadLibraryW would load for this path (its shared object for "X.dll") can be
// read; nothing is loaded.
bool IsLibraryFileReadable(LPCWSTR path);
// The file LoadLibraryW loads for this path, as a native path ("folder/libX.so" for
// "folder/X.dll").
std::string LibraryFilePath(LPCWSTR path);
FARPROC GetProcAddress(HMODULE module, LPCSTR name);
// GetProcAddress into a function pointer of the caller's type; false when the entry is missing.
template <typename Function>
bool BindProcAddress(HMODULE module, LPCSTR name, Function& function) {
  function = reinterpret_cast<Function>(GetProcAddress(module, name));
  return function != nullptr;
}

// With GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS, `name` is an address inside the module wanted
// (the way a module finds itself); other uses are not supported. Always unchanged refcount.
BOOL GetModuleHandleExW(DWORD flags, LPCWSTR name, HMODULE* module);
// The module's full path; a null module names the program. Returns the characters copied;
// a path that does not fit is cut and ERROR_INSUFFICIENT_BUFFER set, as Windows does.
DWORD GetModuleFileNameW(HMODULE module, LPWSTR buffer, DWORD size);
