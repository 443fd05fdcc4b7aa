/*
 * Turns a module's class list into answers for the exported entry points. A class request is
 * matched against that list and yields a new factory bound to the module and the entry, while the
 * unload answer comes from two counters. Registration reads each class's script out of the
 * library's own resources and hands it to one registrar shared by the whole run.
 */
#include "platform/com/Module.h"

#include <cstdlib>

#include "platform/com/ClassFactory.h"
#include "platform/com/registry/Registrar.h"
#include "platform/kernel/modules.h"
#include "platform/kernel/utf16_path.h"
#include "platform/res/Resources.h"

namespace com {

namespace {

// The absolute path of the library holding `address`, as the registry must record it.
std::u16string ModulePath(HMODULE module) {
  char16_t file[4096];
  const DWORD length = GetModuleFileNameW(module, file, 4096);
  // A length that fills the buffer may mean a cut-off path, so it counts as failure, as 0 does.
  if (length == 0 || length >= 4095) return {};
  // realpath resolves links and fails when the file does not exist; its result is malloc'ed, hence
  // the free below.
  char* absolute = ::realpath(kernel::NativePath(file).c_str(), nullptr);
  if (absolute == nullptr) return {};
  std::u16string path = kernel::FromUtf8(absolute);
  std::free(absolute);
  return path;
}

// A REGISTRY resource's UTF-8 text (a leading byte-order mark dropped).
bool ScriptText(HMODULE module, UINT id, std::u16string& script) {
  const HRSRC found = FindResourceW(module, MAKEINTRESOURCEW(static_cast<WORD>(id)), u"REGISTRY");
  if (found == nullptr) return false;
  const auto* bytes = static_cast<const char*>(LockResource(LoadResource(module, found)));
  std::string_view text(bytes, SizeofResource(module, found));
  if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
  script = kernel::FromUtf8(text);
  return true;
}

}  // namespace

HRESULT Module::GetClassObject(REFCLSID clsid, REFIID riid, void** object) {
  if (object == nullptr) return E_POINTER;
  *object = nullptr;
  for (const ClassEntry& entry : classes_) {
    if (entry.clsid == clsid) {
      // Class objects do not keep the module loaded: LockServer does.
      return CreateInstance<ClassFactory>(nullptr, riid, object, *this, entry);
    }
  }
  return CLASS_E_CLASSNOTAVAILABLE;
}

HRESULT Module::CanUnloadNow() const { return ObjectCount() == 0 && LockCount() == 0 ? S_OK : S_FALSE; }

HRESULT Module::RunScripts(bool registering) {
  HMODULE self = nullptr;
  // The library is found by the address of this Module, which must therefore lie inside the
  // library's image, as a global does and a heap object does not. The reference count is left
  // alone, so there is no handle to free.
  if (!GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                          reinterpret_cast<LPCWSTR>(this), &self)) {
    return SELFREG_E_CLASS;
  }
  const std::u16string path = ModulePath(self);
  if (path.empty()) return SELFREG_E_CLASS;
  Registrar registrar;
  registrar.AddReplacement(u"MODULE", path);
  for (const auto& [name, value] : replacements_) registrar.AddReplacement(name, value);
  const size_t count = classes_.size();
  for (size_t i = 0; i < count; ++i) {
    // With three classes, registering visits 0, 1, 2 and unregistering visits 2, 1, 0.
    const ClassEntry& entry = classes_[registering ? i : count - 1 - i];
    if (entry.registryResource == 0) continue;
    std::u16string script;
    if (!ScriptText(self, entry.registryResource, script)) return SELFREG_E_CLASS;
    const HRESULT hr = registering ? registrar.Register(script) : registrar.Unregister(script);
    if (FAILED(hr)) return SELFREG_E_CLASS;
  }
  return S_OK;
}

}  // namespace com
