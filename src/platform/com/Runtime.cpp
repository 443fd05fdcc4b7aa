/*
 * Resolves class identifiers to factories, and factories to objects, for the whole process. A
 * request looks first in the table of registered factories, then reads a library path from the
 * registry, loads that library once and asks its exported function for the class object. The class
 * table, the cookie counter and the list of loaded libraries are shared by all threads under one
 * lock. The text helpers turn identifiers into registry key names and registry values back into
 * identifiers.
 */
#include "platform/com/Runtime.h"

#include <cstdlib>
#include <cstring>
#include <mutex>
#include <string>
#include <vector>

#include "platform/com/registry/RegistryApi.h"
#include "platform/kernel/modules.h"

namespace {

// Counts calls per thread; it decides between S_OK and S_FALSE, and no other function here checks
// it.
thread_local int initialisations = 0;

// Holds one counted reference to the factory, taken on registering and given back on revoking.
struct RegisteredClass {
  DWORD cookie;
  CLSID clsid;
  IUnknown* factory;
};

// Holds one load of the library, given back by CoFreeUnusedLibraries. canUnloadNow is null when
// the library does not export it, and such a library stays loaded.
struct ServerLibrary {
  std::u16string path;
  HMODULE module;
  HRESULT (*getClassObject)(REFCLSID, REFIID, void**);
  HRESULT (*canUnloadNow)();
};

// Recursive because QueryInterface and the libraries' entry points are called while it is held,
// and they may call back into this runtime on the same thread.
std::recursive_mutex runtimeLock;
std::vector<RegisteredClass> classTable;
DWORD nextCookie = 1;
std::vector<ServerLibrary> servers;

// 39 units hold two braces, 32 digits, four dashes and the terminator.
std::u16string GuidText(REFGUID guid) {
  char16_t text[39];
  StringFromGUID2(guid, text, 39);
  return text;
}

// The default text value of a key of HKEY_CLASSES_ROOT, or empty.
std::u16string ClassesRootText(const std::u16string& path) {
  HKEY key = nullptr;
  if (RegOpenKeyExW(HKEY_CLASSES_ROOT, path.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS) return {};
  DWORD type = 0, size = 0;
  std::u16string text;
  // The first query only asks for the size, in bytes. A stored "ab" with its terminator gives 6,
  // so 3 units are read and the loop below drops the trailing zero; text stored without a
  // terminator comes out the same.
  if (RegQueryValueExW(key, nullptr, nullptr, &type, nullptr, &size) == ERROR_SUCCESS &&
      (type == REG_SZ || type == REG_EXPAND_SZ) && size >= 2) {
    text.resize(size / 2);
    if (RegQueryValueExW(key, nullptr, nullptr, &type, reinterpret_cast<BYTE*>(text.data()), &size) != ERROR_SUCCESS) {
      text.clear();
    }
    while (!text.empty() && text.back() == u'\0') text.pop_back();
  }
  RegCloseKey(key);
  return text;
}

bool IsAbsolute(const std::u16string& path) { return !path.empty() && path[0] == u'/'; }

// The loaded server library of that path, loading it when needed.
HRESULT ServerFor(const std::u16string& path, ServerLibrary& server) {
  // The caller must hold runtimeLock. Paths are compared as plain text, so two spellings of one
  // file get two entries, each with its own load.
  for (const ServerLibrary& loaded : servers) {
    if (loaded.path == path) {
      server = loaded;
      return S_OK;
    }
  }
  HMODULE module = LoadLibraryW(path.c_str());
  if (module == nullptr) return CO_E_DLLNOTFOUND;
  ServerLibrary added{path, module,
                      reinterpret_cast<HRESULT (*)(REFCLSID, REFIID, void**)>(GetProcAddress(module, "DllGetClassObject")),
                      reinterpret_cast<HRESULT (*)()>(GetProcAddress(module, "DllCanUnloadNow"))};
  // Without DllGetClassObject the library is of no use here, so the load is undone before anything
  // is recorded.
  if (added.getClassObject == nullptr) {
    FreeLibrary(module);
    return CO_E_ERRORINDLL;
  }
  servers.push_back(added);
  server = added;
  return S_OK;
}

}  // namespace

HRESULT CoInitialize(void*) { return CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED); }

HRESULT CoInitializeEx(void*, COINIT) { return initialisations++ == 0 ? S_OK : S_FALSE; }

void CoUninitialize() {
  if (initialisations > 0) --initialisations;
}

HRESULT CoGetClassObject(REFCLSID clsid, DWORD context, void*, REFIID riid, void** object) {
  if (object == nullptr) return E_POINTER;
  *object = nullptr;
  std::lock_guard lock(runtimeLock);
  // The table is searched whatever the context says; the context only limits the registry search.
  // CLSCTX_LOCAL_SERVER alone (0x4) thus finds a registered factory or nothing, while CLSCTX_ALL
  // (0x17) includes both in-process bits.
  for (const RegisteredClass& entry : classTable) {
    if (entry.clsid == clsid) return entry.factory->QueryInterface(riid, object);
  }
  if ((context & (CLSCTX_INPROC_SERVER | CLSCTX_INPROC_HANDLER)) == 0) return REGDB_E_CLASSNOTREG;
  const std::u16string path = ClassesRootText(u"CLSID\\" + GuidText(clsid) + u"\\InprocServer32");
  if (path.empty()) return REGDB_E_CLASSNOTREG;
  // A relative name would be looked for wherever the process happens to be: refused.
  if (!IsAbsolute(path)) return CO_E_DLLNOTFOUND;
  ServerLibrary server;
  if (const HRESULT hr = ServerFor(path, server); FAILED(hr)) return hr;
  return server.getClassObject(clsid, riid, object);
}

HRESULT CoCreateInstance(REFCLSID clsid, IUnknown* outer, DWORD context, REFIID riid, void** object) {
  if (object == nullptr) return E_POINTER;
  *object = nullptr;
  IClassFactory* factory = nullptr;
  HRESULT hr = CoGetClassObject(clsid, context, nullptr, IID_IClassFactory, reinterpret_cast<void**>(&factory));
  if (FAILED(hr)) return hr;
  // The factory is needed only for this one call, so its reference is dropped whether or not
  // creation succeeds.
  hr = factory->CreateInstance(outer, riid, object);
  factory->Release();
  return hr;
}

HRESULT CoRegisterClassObject(REFCLSID clsid, IUnknown* factory, DWORD, DWORD, DWORD* cookie) {
  if (factory == nullptr || cookie == nullptr) return E_INVALIDARG;
  std::lock_guard lock(runtimeLock);
  // This reference keeps the factory alive in the table after the caller releases its own.
  factory->AddRef();
  *cookie = nextCookie++;
  classTable.push_back(RegisteredClass{*cookie, clsid, factory});
  return S_OK;
}

HRESULT CoRevokeClassObject(DWORD cookie) {
  // The entry is taken out under the lock, but the factory is released after it, so that a
  // destructor run by Release does not hold up other threads. An unknown or already revoked cookie
  // leaves factory null.
  IUnknown* factory = nullptr;
  {
    std::lock_guard lock(runtimeLock);
    for (auto at = classTable.begin(); at != classTable.end(); ++at) {
      if (at->cookie == cookie) {
        factory = at->factory;
        classTable.erase(at);
        break;
      }
    }
  }
  if (factory == nullptr) return E_INVALIDARG;
  factory->Release();
  return S_OK;
}

void CoFreeUnusedLibraries() {
  std::lock_guard lock(runtimeLock);
  for (auto at = servers.begin(); at != servers.end();) {
    if (at->canUnloadNow != nullptr && at->canUnloadNow() == S_OK) {
      FreeLibrary(at->module);
      // erase returns the entry after the removed one, so the loop steps forward only in the other
      // branch.
      at = servers.erase(at);
    } else {
      ++at;
    }
  }
}

HRESULT IIDFromString(LPCOLESTR text, IID* iid) {
  if (text == nullptr || iid == nullptr) return E_INVALIDARG;
  // The count stops at 40, just past the 38 units of a braced identifier, so a long text is not
  // scanned to its end.
  size_t length = 0;
  while (text[length] != u'\0' && length < 40) ++length;
  return com::ParseGuid(text, length, *iid) ? S_OK : CO_E_CLASSSTRING;
}

HRESULT CLSIDFromString(LPCOLESTR text, CLSID* clsid) {
  if (text == nullptr || clsid == nullptr) return E_INVALIDARG;
  // A leading brace decides that the text is an identifier; anything else is looked up as a
  // ProgID, and every lookup failure is reported as CO_E_CLASSSTRING.
  if (text[0] == u'{') return IIDFromString(text, clsid);
  return CLSIDFromProgID(text, clsid) == S_OK ? S_OK : CO_E_CLASSSTRING;
}

HRESULT CLSIDFromProgID(LPCOLESTR progId, CLSID* clsid) {
  if (progId == nullptr || clsid == nullptr) return E_INVALIDARG;
  std::u16string name = progId;
  // A version-independent ProgID names its current version; a few steps at most.
  for (int step = 0; step < 8; ++step) {
    // If "A.B" has CurVer "A.B.2" and that has none, the second step stops at "A.B.2". A name
    // pointing at itself stops at once, and names pointing at each other stop at the step limit.
    const std::u16string current = ClassesRootText(name + u"\\CurVer");
    if (current.empty() || current == name) break;
    name = current;
  }
  const std::u16string text = ClassesRootText(name + u"\\CLSID");
  // Parsed as an identifier only, so a ProgID stored under this key is not followed.
  if (text.empty() || IIDFromString(text.c_str(), clsid) != S_OK) return CO_E_CLASSSTRING;
  return S_OK;
}

HRESULT ProgIDFromCLSID(REFCLSID clsid, LPOLESTR* progId) {
  if (progId == nullptr) return E_INVALIDARG;
  *progId = nullptr;
  const std::u16string text = ClassesRootText(u"CLSID\\" + GuidText(clsid) + u"\\ProgID");
  if (text.empty()) return REGDB_E_CLASSNOTREG;
  // The extra unit is for the terminator. The block belongs to the caller, who frees it with
  // CoTaskMemFree.
  auto* copy = static_cast<LPOLESTR>(CoTaskMemAlloc((text.size() + 1) * sizeof(OLECHAR)));
  if (copy == nullptr) return E_OUTOFMEMORY;
  std::memcpy(copy, text.c_str(), (text.size() + 1) * sizeof(OLECHAR));
  *progId = copy;
  return S_OK;
}

HRESULT StringFromCLSID(REFCLSID clsid, LPOLESTR* text) {
  if (text == nullptr) return E_INVALIDARG;
  *text = static_cast<LPOLESTR>(CoTaskMemAlloc(39 * sizeof(OLECHAR)));
  if (*text == nullptr) return E_OUTOFMEMORY;
  StringFromGUID2(clsid, *text, 39);
  return S_OK;
}

int StringFromGUID2(REFGUID guid, LPOLESTR text, int size) {
  if (text == nullptr || size < 39) return 0;
  static const char16_t digits[] = u"0123456789ABCDEF";
  // The three integer fields are laid out highest byte first, so that 0x12345678 prints as
  // 12345678 on any byte order; Data4 is already a byte sequence and is copied as it stands.
  uint8_t bytes[16] = {
      static_cast<uint8_t>(guid.Data1 >> 24), static_cast<uint8_t>(guid.Data1 >> 16),
      static_cast<uint8_t>(guid.Data1 >> 8),  static_cast<uint8_t>(guid.Data1),
      static_cast<uint8_t>(guid.Data2 >> 8),  static_cast<uint8_t>(guid.Data2),
      static_cast<uint8_t>(guid.Data3 >> 8),  static_cast<uint8_t>(guid.Data3)};
  std::memcpy(bytes + 8, guid.Data4, 8);
  int at = 0;
  text[at++] = u'{';
  for (int i = 0; i < 16; ++i) {
    // Dashes before bytes 4, 6, 8 and 10 give digit groups of 8, 4, 4, 4 and 12.
    if (i == 4 || i == 6 || i == 8 || i == 10) text[at++] = u'-';
    text[at++] = digits[bytes[i] >> 4];
    text[at++] = digits[bytes[i] & 0xF];
  }
  text[at++] = u'}';
  text[at++] = u'\0';
  return at;
}

// Asking for one byte instead of none means a null result can only be a failed allocation.
LPVOID CoTaskMemAlloc(SIZE_T bytes) { return std::malloc(bytes ? bytes : 1); }

// A size of 0 keeps a one-byte block instead of freeing it, so the result still has to be freed.
// When this fails, the old block remains valid and owned by the caller.
LPVOID CoTaskMemRealloc(LPVOID block, SIZE_T bytes) { return std::realloc(block, bytes ? bytes : 1); }

void CoTaskMemFree(LPVOID block) { std::free(block); }
