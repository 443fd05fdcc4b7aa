// The COM runtime of the process: making objects by class identifier, finding classes in the
// process's own class table and then in the registry (the InprocServer32 key under the class's
// key in HKEY_CLASSES_ROOT\CLSID names the server library, which must be given by an absolute
// path), loading and unloading server libraries, and the identifier and memory helpers.
//
// Everything runs on the caller's thread: objects are never marshalled between threads.
#pragma once

#include "platform/com/Unknown.h"

using COINIT = DWORD;
constexpr COINIT COINIT_APARTMENTTHREADED = 0x2;
constexpr COINIT COINIT_MULTITHREADED = 0x0;

constexpr DWORD CLSCTX_INPROC_SERVER = 0x1;
constexpr DWORD CLSCTX_INPROC_HANDLER = 0x2;
constexpr DWORD CLSCTX_LOCAL_SERVER = 0x4;
constexpr DWORD CLSCTX_ALL = 0x17;

constexpr DWORD REGCLS_SINGLEUSE = 0;
constexpr DWORD REGCLS_MULTIPLEUSE = 1;

// S_OK on a thread's first call, S_FALSE on later ones; each needs a CoUninitialize.
HRESULT CoInitialize(void* reserved);
HRESULT CoInitializeEx(void* reserved, COINIT model);
void CoUninitialize();

// REGDB_E_CLASSNOTREG when the class is neither in the class table nor registered;
// CO_E_DLLNOTFOUND when its server library cannot be loaded or is not named absolutely.
HRESULT CoGetClassObject(REFCLSID clsid, DWORD context, void* serverInfo, REFIID riid,
                         void** object);
HRESULT CoCreateInstance(REFCLSID clsid, IUnknown* outer, DWORD context, REFIID riid,
                         void** object);

// Classes of the process itself, found before the registry.
HRESULT CoRegisterClassObject(REFCLSID clsid, IUnknown* factory, DWORD context, DWORD flags,
                              DWORD* cookie);
HRESULT CoRevokeClassObject(DWORD cookie);

// Unloads every server library loaded for CoGetClassObject whose DllCanUnloadNow answers S_OK.
void CoFreeUnusedLibraries();

// "{XXXXXXXX-...}" into a GUID (CO_E_CLASSSTRING when malformed); CLSIDFromString also takes
// a ProgID.
HRESULT IIDFromString(LPCOLESTR text, IID* iid);
HRESULT CLSIDFromString(LPCOLESTR text, CLSID* clsid);
// The class of a ProgID: its CLSID, or that of the ProgID its CurVer names.
HRESULT CLSIDFromProgID(LPCOLESTR progId, CLSID* clsid);
// A new string from CoTaskMemAlloc.
HRESULT ProgIDFromCLSID(REFCLSID clsid, LPOLESTR* progId);
HRESULT StringFromCLSID(REFCLSID clsid, LPOLESTR* text);
// Writes the braced form into `text`; answers the characters written with the terminator,
// 0 when `size` is under 39.
int StringFromGUID2(REFGUID guid, LPOLESTR text, int size);

LPVOID CoTaskMemAlloc(SIZE_T bytes);
LPVOID CoTaskMemRealloc(LPVOID block, SIZE_T bytes);
void CoTaskMemFree(LPVOID block);
