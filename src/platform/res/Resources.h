// Module resources: finding, loading and reading the entries of a module's resource table,
// and the string tables built on them. A module is a library handle (a null module is the
// program, which exports its table like a library); a module without a table has no
// resources.
#pragma once

#include <string>

#include "platform/wintypes.h"

struct HRSRC__;
using HRSRC = HRSRC__*;
using HGLOBAL = HANDLE;

// A numbered resource or type given where a name is expected.
inline LPCWSTR MAKEINTRESOURCEW(WORD id) {
  return reinterpret_cast<LPCWSTR>(static_cast<uintptr_t>(id));
}
inline bool IS_INTRESOURCE(LPCWSTR name) { return (reinterpret_cast<uintptr_t>(name) >> 16) == 0; }

inline LPCWSTR const RT_CURSOR = MAKEINTRESOURCEW(1);
inline LPCWSTR const RT_BITMAP = MAKEINTRESOURCEW(2);
inline LPCWSTR const RT_ICON = MAKEINTRESOURCEW(3);
inline LPCWSTR const RT_MENU = MAKEINTRESOURCEW(4);
inline LPCWSTR const RT_DIALOG = MAKEINTRESOURCEW(5);
inline LPCWSTR const RT_STRING = MAKEINTRESOURCEW(6);
inline LPCWSTR const RT_RCDATA = MAKEINTRESOURCEW(10);
inline LPCWSTR const RT_GROUP_CURSOR = MAKEINTRESOURCEW(12);
inline LPCWSTR const RT_GROUP_ICON = MAKEINTRESOURCEW(14);
inline LPCWSTR const RT_VERSION = MAKEINTRESOURCEW(16);

// Names compare without regard to case; "#123" names resource 123. Null when missing, with
// ERROR_RESOURCE_TYPE_NOT_FOUND or ERROR_RESOURCE_NAME_NOT_FOUND as the last error.
HRSRC FindResourceW(HMODULE module, LPCWSTR name, LPCWSTR type);
HGLOBAL LoadResource(HMODULE module, HRSRC resource);
// The bytes of a loaded resource; they live as long as the module is loaded.
LPVOID LockResource(HGLOBAL loaded);
DWORD SizeofResource(HMODULE module, HRSRC resource);
BOOL FreeResource(HGLOBAL loaded);

// Copies string `id` into `buffer` (cut to size - 1 characters) and answers its length; with
// size 0, stores a pointer to the read-only text (not terminated) in `buffer` instead. A missing
// string answers 0 and an empty buffer.
int LoadStringW(HINSTANCE module, UINT id, LPWSTR buffer, int size);

namespace res {

// String `id` of the module; empty when it has none.
std::u16string LoadString(HMODULE module, UINT id);

}  // namespace res
