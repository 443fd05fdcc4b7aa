#include "platform/com/registry/RegistryApi.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_set>
#include <vector>

#include "platform/com/registry/RegistryStore.h"
#include "platform/kernel/last_error.h"

// An open key: the hive and the names leading to it.
struct HKEY__ {
  registry::Hive hive;
  std::vector<std::u16string> path;
};

namespace {

using registry::Key;

std::mutex handlesLock;
std::unordered_set<HKEY> openHandles;

// A hive's root or an open key as a hive and path; false for anything else.
bool Resolve(HKEY key, registry::Hive& hive, std::vector<std::u16string>& path) {
  const uintptr_t value = reinterpret_cast<uintptr_t>(key);
  if (value >= 0x80000000u && value <= 0x80000003u) {
    hive = static_cast<registry::Hive>(value - 0x80000000u);
    path.clear();
    return true;
  }
  std::lock_guard lock(handlesLock);
  if (openHandles.count(key) == 0) return false;
  hive = key->hive;
  path = key->path;
  return true;
}

// The target of (key, subKey): `key`'s path followed by the names of `subKey`.
bool Target(HKEY key, LPCWSTR subKey, registry::Hive& hive, std::vector<std::u16string>& path) {
  if (!Resolve(key, hive, path)) return false;
  if (subKey != nullptr) {
    for (std::u16string& name : registry::SplitPath(subKey)) path.push_back(std::move(name));
  }
  return true;
}

const Key* Walk(const Key& root, const std::vector<std::u16string>& path) {
  const Key* key = &root;
  for (const std::u16string& name : path) {
    key = key->Find(name);
    if (key == nullptr) return nullptr;
  }
  return key;
}

Key* Walk(Key& root, const std::vector<std::u16string>& path) {
  return const_cast<Key*>(Walk(static_cast<const Key&>(root), path));
}

HKEY NewHandle(registry::Hive hive, std::vector<std::u16string> path) {
  HKEY handle = new HKEY__{hive, std::move(path)};
  std::lock_guard lock(handlesLock);
  openHandles.insert(handle);
  return handle;
}

std::u16string Name(LPCWSTR name) { return name ? std::u16string(name) : std::u16string(); }


// The key that an open handle names, in the store as it is now.
LSTATUS Read(HKEY key, std::shared_ptr<const Key>& hive, const Key*& found) {
  registry::Hive which;
  std::vector<std::u16string> path;
  if (!Resolve(key, which, path)) return ERROR_INVALID_HANDLE;
  LONG error = ERROR_SUCCESS;
  hive = registry::Snapshot(which, error);
  if (hive == nullptr) return error;
  found = Walk(*hive, path);
  return found ? ERROR_SUCCESS : ERROR_KEY_DELETED;
}

LSTATUS CopyName(const std::u16string& name, LPWSTR buffer, DWORD* length) {
  if (length == nullptr || buffer == nullptr) return ERROR_INVALID_PARAMETER;
  if (name.size() + 1 > *length) return ERROR_MORE_DATA;
  std::copy(name.begin(), name.end(), buffer);
  buffer[name.size()] = u'\0';
  *length = static_cast<DWORD>(name.size());
  return ERROR_SUCCESS;
}

LSTATUS CopyData(const registry::Value& value, DWORD* type, BYTE* data, DWORD* size) {
  if (type) *type = value.type;
  if (size == nullptr) return data ? ERROR_INVALID_PARAMETER : ERROR_SUCCESS;
  const DWORD needed = static_cast<DWORD>(value.data.size());
  if (data != nullptr && *size < needed) {
    *size = needed;
    return ERROR_MORE_DATA;
  }
  if (data != nullptr && needed) std::memcpy(data, value.data.data(), needed);
  *size = needed;
  return ERROR_SUCCESS;
}

}  // namespace

LSTATUS RegOpenKeyExW(HKEY key, LPCWSTR subKey, DWORD, REGSAM, PHKEY result) {
  if (result == nullptr) return ERROR_INVALID_PARAMETER;
  *result = nullptr;
  registry::Hive hive;
  std::vector<std::u16string> path;
  if (!Target(key, subKey, hive, path)) return ERROR_INVALID_HANDLE;
  LONG error = ERROR_SUCCESS;
  const std::shared_ptr<const Key> root = registry::Snapshot(hive, error);
  if (root == nullptr) return error;
  if (Walk(*root, path) == nullptr) return ERROR_FILE_NOT_FOUND;
  *result = NewHandle(hive, std::move(path));
  return ERROR_SUCCESS;
}

LSTATUS RegCreateKeyExW(HKEY key, LPCWSTR subKey, DWORD, LPWSTR, DWORD, REGSAM, void*,
                        PHKEY result, DWORD* disposition) {
  if (result == nullptr) return ERROR_INVALID_PARAMETER;
  *result = nullptr;
  registry::Hive hive;
  std::vector<std::u16string> path;
  if (!Target(key, subKey, hive, path)) return ERROR_INVALID_HANDLE;
  if (path.size() > registry::kMaxDepth) return ERROR_INVALID_PARAMETER;
  for (const std::u16string& name : path) {
    if (!registry::IsStorableName(name, registry::kMaxKeyNameLength)) return ERROR_INVALID_PARAMETER;
  }
  bool createdAny = false;
  const LSTATUS status = registry::Modify(hive, [&](Key& root, bool& modified) {
    Key* at = &root;
    for (const std::u16string& name : path) {
      bool created = false;
      at = &at->Ensure(name, &created);
      createdAny = createdAny || created;
    }
    modified = createdAny;
    return ERROR_SUCCESS;
  });
  if (status != ERROR_SUCCESS) return status;
  if (disposition) *disposition = createdAny ? REG_CREATED_NEW_KEY : REG_OPENED_EXISTING_KEY;
  *result = NewHandle(hive, std::move(path));
  return ERROR_SUCCESS;
}

LSTATUS RegCloseKey(HKEY key) {
  const uintptr_t value = reinterpret_cast<uintptr_t>(key);
  if (value >= 0x80000000u && value <= 0x80000003u) return ERROR_SUCCESS;
  {
    std::lock_guard lock(handlesLock);
    if (openHandles.erase(key) == 0) return ERROR_INVALID_HANDLE;
  }
  delete key;
  return ERROR_SUCCESS;
}

LSTATUS RegSetValueExW(HKEY key, LPCWSTR name, DWORD, DWORD type, const BYTE* data, DWORD size) {
  if (data == nullptr && size != 0) return ERROR_INVALID_PARAMETER;
  if (size > registry::kMaxValueBytes) return ERROR_INVALID_PARAMETER;
  registry::Value value{Name(name), type, std::vector<BYTE>(data, data + size)};
  if (!registry::IsStorableName(value.name, registry::kMaxValueNameLength)) return ERROR_INVALID_PARAMETER;
  // Texts are stored terminated, as the platform's registry reads them back.
  if ((type == REG_SZ || type == REG_EXPAND_SZ) &&
      (value.data.size() < 2 || value.data.size() % 2 != 0 || value.data.end()[-1] != 0 ||
       value.data.end()[-2] != 0)) {
    if (value.data.size() % 2 != 0) value.data.pop_back();
    value.data.push_back(0);
    value.data.push_back(0);
  }
  registry::Hive hive;
  std::vector<std::u16string> path;
  if (!Resolve(key, hive, path)) return ERROR_INVALID_HANDLE;
  return registry::Modify(hive, [&](Key& root, bool& modified) -> LONG {
    Key* target = Walk(root, path);
    if (target == nullptr) return ERROR_KEY_DELETED;
    target->SetValue(std::move(value));
    modified = true;
    return ERROR_SUCCESS;
  });
}

LSTATUS RegQueryValueExW(HKEY key, LPCWSTR name, DWORD*, DWORD* type, BYTE* data, DWORD* size) {
  std::shared_ptr<const Key> hive;
  const Key* found = nullptr;
  if (const LSTATUS status = Read(key, hive, found); status != ERROR_SUCCESS) return status;
  const registry::Value* value = found->FindValue(Name(name));
  if (value == nullptr) return ERROR_FILE_NOT_FOUND;
  return CopyData(*value, type, data, size);
}

LSTATUS RegDeleteValueW(HKEY key, LPCWSTR name) {
  registry::Hive hive;
  std::vector<std::u16string> path;
  if (!Resolve(key, hive, path)) return ERROR_INVALID_HANDLE;
  return registry::Modify(hive, [&](Key& root, bool& modified) -> LONG {
    Key* target = Walk(root, path);
    if (target == nullptr) return ERROR_KEY_DELETED;
    modified = target->RemoveValue(Name(name));
    return modified ? ERROR_SUCCESS : ERROR_FILE_NOT_FOUND;
  });
}

namespace {

LSTATUS DeleteKey(HKEY key, LPCWSTR subKey, bool withSubkeys) {
  registry::Hive hive;
  std::vector<std::u16string> path;
  if (!Target(key, subKey, hive, path)) return ERROR_INVALID_HANDLE;
  const bool emptyOnly = subKey == nullptr || registry::SplitPath(subKey).empty();
  if (emptyOnly && !withSubkeys) return ERROR_INVALID_PARAMETER;
  return registry::Modify(hive, [&](Key& root, bool& modified) -> LONG {
    Key* target = Walk(root, path);
    if (target == nullptr) return ERROR_FILE_NOT_FOUND;
    if (emptyOnly) {
      modified = !target->Subkeys().empty() || !target->Values().empty();
      target->Clear();
      return ERROR_SUCCESS;
    }
    if (!withSubkeys && !target->Subkeys().empty()) return ERROR_ACCESS_DENIED;
    const std::u16string leaf = path.back();
    path.pop_back();
    Walk(root, path)->RemoveSubkey(leaf);
    modified = true;
    return ERROR_SUCCESS;
  });
}

}  // namespace

LSTATUS RegDeleteKeyW(HKEY key, LPCWSTR subKey) { return DeleteKey(key, subKey, false); }

LSTATUS RegDeleteTreeW(HKEY key, LPCWSTR subKey) { return DeleteKey(key, subKey, true); }

LSTATUS RegEnumKeyExW(HKEY key, DWORD index, LPWSTR name, DWORD* nameLength, DWORD*, LPWSTR,
                      DWORD* classLength, void*) {
  std::shared_ptr<const Key> hive;
  const Key* found = nullptr;
  if (const LSTATUS status = Read(key, hive, found); status != ERROR_SUCCESS) return status;
  if (index >= found->Subkeys().size()) return ERROR_NO_MORE_ITEMS;
  if (classLength) *classLength = 0;
  return CopyName(found->Subkeys()[index]->Name(), name, nameLength);
}

LSTATUS RegEnumValueW(HKEY key, DWORD index, LPWSTR name, DWORD* nameLength, DWORD*, DWORD* type,
                      BYTE* data, DWORD* size) {
  std::shared_ptr<const Key> hive;
  const Key* found = nullptr;
  if (const LSTATUS status = Read(key, hive, found); status != ERROR_SUCCESS) return status;
  if (index >= found->Values().size()) return ERROR_NO_MORE_ITEMS;
  const registry::Value& value = found->Values()[index];
  if (const LSTATUS status = CopyName(value.name, name, nameLength); status != ERROR_SUCCESS) {
    return status;
  }
  return CopyData(value, type, data, size);
}
