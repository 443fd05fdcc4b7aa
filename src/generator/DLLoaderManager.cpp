#include "generator/DLLoaderManager.h"

#include "displaylist/document/IDocLoadingInterface.h"
#include "foundation/Guid.h"
#include "foundation/WarningList.h"
#include "generator/IGeneratorReport_Callback.h"
#include "generator/ModuleFolders.h"
#include "platform/kernel/crt_files.h"
#include "platform/kernel/guid.h"

namespace OXU {

namespace {

constexpr int kWarningInitializeLoader = 22;
constexpr int kWarningLoadLoader = 27;
constexpr const char16_t* kLegacyPrefix = u"zorv";
constexpr const char16_t* kLegacyReplacement = u"corvess2dl.dll";

IGeneratorReport_Callback* CallbackOf(IDocLoadingInterface* doc) { return doc ? doc->GetReportCallback() : nullptr; }

HMODULE HostModuleOf(IDocLoadingInterface* doc) {
  IGeneratorReport_Callback* callback = CallbackOf(doc);
  return callback ? callback->GetHostModule() : nullptr;
}

DLString NewDocumentKey() {
  GUID guid{};
  CoCreateGuid(&guid);
  return System::GuidToHexString(guid);
}

bool HasExtension(const DLString& name) {
  DLString copy(name);
  const char16_t* extension = copy.GetExtension();
  return extension && *extension;
}

}  // namespace

DLLoaderManager::DLLoaderManager(DLConfigManager& store) : store_(store) { InitializeCriticalSection(&lock_); }

DLLoaderManager::~DLLoaderManager() {
  // Contexts close their instances before the libraries that made them go.
  contexts_.clear();
  holders_.clear();
  loaders_.clear();
  DeleteCriticalSection(&lock_);
}

DLLoaderManager& GetLoaderManager() {
  static DLLoaderManager registry;
  return registry;
}

void ReleaseLoaderForDocument(const DLString& key) {
  DLLoaderManager& registry = GetLoaderManager();
  ZODLoaderManagerInterface lock(registry);
  registry.ReleaseDocument(key);
}

DLLoaderContext* DLLoaderManager::FindContext(const DLString& key) const {
  const auto found = contexts_.find(key);
  return found == contexts_.end() ? nullptr : found->second.Get();
}

int DLLoaderManager::ChooseLoaderName(const DLString& extension, IGeneratorReport_Callback* callback, DLString& name,
                                      bool replaceLegacy) {
  name.Empty();
  if (extension.GetLength() == 0 || !callback) return kOpenNoLoader;
  if (GetLoaderNameForExtension(extension, callback, name)) {
    if (!HasExtension(name)) name += u".dll";
    if (replaceLegacy && name.CompareNoCase(kLegacyPrefix, 4) == 0) name = kLegacyReplacement;
  } else {
    name = kDefaultLoaderName;
  }
  LoadLoaderConfiguration(name, callback);
  return kOpenLoaderChosen;
}

OXUSmartPtr<CLoader2DLDLL> DLLoaderManager::GetLoaderForExtension(const DLString& extension,
                                                                   IDocLoadingInterface* doc, int* status) {
  const DLString lower = LowerCased(extension);
  DLString name;
  const int chosen = ChooseLoaderName(lower, CallbackOf(doc), name, true);
  if (status) *status = chosen;
  OXUSmartPtr<CLoader2DLDLL> loader;
  if (chosen == kOpenLoaderChosen && name.GetLength() > 0) {
    const auto loaded = loaders_.find(name);
    if (loaded != loaders_.end()) {
      loader = loaded->second;
    } else {
      OXUSmartPtr<CLoader2DLDLL> candidate(new CLoader2DLDLL(name));
      candidate->ClearEntryPoints();
      if (candidate->Load(HostModuleOf(doc), loaderFolder_)) {
        loaders_.emplace(name, candidate);
        loader = candidate;
      }
    }
  }
  if (!loader && chosen == kOpenLoaderChosen) {
    DLString message;
    message.Format(u"Cannot load loader dll for extension: %s  Loader: %s", lower.GetData(), name.GetData());
    GetWarningList().AddWarning(kWarningLoadLoader, message);
  }
  return loader;
}

bool DLLoaderManager::TakeFromHolder(const DLString& loaderName, const DLString& taker) {
  const auto holder = holders_.find(loaderName);
  if (holder == holders_.end() || holder->second.Compare(taker.GetData()) == 0) return true;
  DLLoaderContext* held = FindContext(holder->second);
  // The running instance reads the file that asked for this one: closing it would pull the
  // instance away under its own call.
  if (held && held->IsBusy()) return false;
  if (held) held->SetInstance(nullptr);
  holders_.erase(holder);
  return true;
}

bool DLLoaderManager::OpenInInstance(CLoader2DLDLL& loader, void* instance, const void* memory, const DLString& file,
                                     const DLString& type, int32_t* pageCount) {
  bool opened = false;
  if (memory) {
    opened = loader.OpenFileMemory(instance, memory, pageCount, type);
  } else if (file.GetLength() > 0 && _waccess(file.GetData(), kAccessRead) == 0) {
    opened = loader.OpenFile(instance, file, pageCount, type);
  }
  if (!opened) loader.DestroyInstance(instance);
  return opened;
}

OXUSmartPtr<CLoader2DLDLL> DLLoaderManager::InitLoaderForFile(const void* memory, const DLString& file,
                                                              const DLString& type, IDLInsertInterface* target,
                                                              int32_t* pageCount, IDocLoadingInterface* doc,
                                                              int* status, void*& instance) {
  instance = nullptr;
  OXUSmartPtr<CLoader2DLDLL> loader = GetLoaderForExtension(type, doc, status);
  if (!loader) return OXUSmartPtr<CLoader2DLDLL>();
  if (IsNonConcurrent(loader->GetName()) && !TakeFromHolder(loader->GetName(), DLString())) {
    *status = kOpenLoaderFailed;
    return OXUSmartPtr<CLoader2DLDLL>();
  }
  instance = loader->CreateInstance(HostModuleOf(doc), target);
  if (!instance) {
    DLString message;
    message.Format(u"Can't Initialize Loader: %s", loader->GetName().GetData());
    GetWarningList().AddWarning(kWarningInitializeLoader, message);
    return OXUSmartPtr<CLoader2DLDLL>();
  }
  int32_t count = 0;
  if (!OpenInInstance(*loader, instance, memory, file, type, &count)) {
    instance = nullptr;
    *status = kOpenLoaderFailed;
    return OXUSmartPtr<CLoader2DLDLL>();
  }
  if (pageCount) *pageCount = count;
  return loader;
}

void DLLoaderManager::OpenFile(DLString& key, const void* memory, const DLString& file, const DLString& type,
                               IDLInsertInterface* target, int32_t* pageCount, IDocLoadingInterface* doc,
                               int* status) {
  int ignored = 0;
  if (!status) status = &ignored;
  *status = kOpenNoLoader;
  key.Empty();
  IGeneratorReport_Callback* callback = CallbackOf(doc);
  AddLoaderFolderToPath(callback);
  if (nonConcurrent_.empty()) ReadNonConcurrentLoaders(callback);
  void* instance = nullptr;
  OXUSmartPtr<CLoader2DLDLL> loader =
      InitLoaderForFile(memory, file, type, target, pageCount, doc, status, instance);
  if (!loader || !instance) return;
  OXUSmartPtr<DLLoaderContext> context(new DLLoaderContext(instance, memory, file, type, loader, target));
  key = NewDocumentKey();
  contexts_.emplace(key, context);
  if (IsNonConcurrent(loader->GetName())) holders_[loader->GetName()] = key;
}

OXUSmartPtr<CLoader2DLDLL> DLLoaderManager::GetContext(const DLString& key, IDocLoadingInterface* doc,
                                                       void*& instance) {
  instance = nullptr;
  DLLoaderContext* context = FindContext(key);
  if (!context) return OXUSmartPtr<CLoader2DLDLL>();
  OXUSmartPtr<CLoader2DLDLL> loader = context->GetLoader();
  if (context->GetInstance() || !loader) {
    instance = context->GetInstance();
    return loader;
  }
  const bool nonConcurrent = IsNonConcurrent(loader->GetName());
  if (nonConcurrent && !TakeFromHolder(loader->GetName(), key)) return loader;
  void* fresh = loader->CreateInstance(HostModuleOf(doc), context->GetInsertTarget());
  if (!fresh) return loader;
  int32_t pageCount = 0;
  if (!OpenInInstance(*loader, fresh, context->GetMemory(), context->GetFile(), context->GetType(), &pageCount))
    return loader;
  context->SetInstance(fresh);
  if (nonConcurrent) holders_[loader->GetName()] = key;
  instance = fresh;
  return loader;
}

void DLLoaderManager::ReleaseDocument(const DLString& key) {
  DLLoaderContext* context = FindContext(key);
  // An instance in the middle of a call stays until the call is over.
  if (!context || context->IsBusy()) return;
  const auto holder = holders_.find(context->GetLoaderName());
  if (holder != holders_.end() && holder->second.Compare(key.GetData()) == 0) holders_.erase(holder);
  context->SetInstance(nullptr);
}

void DLLoaderManager::CloseDocument(const DLString& key) {
  ReleaseDocument(key);
  const auto found = contexts_.find(key);
  if (found != contexts_.end() && !found->second->IsBusy()) contexts_.erase(found);
}

bool DLLoaderManager::GetLoaderPathForFile(const DLString& extension, IGeneratorReport_Callback* callback,
                                           DLString& path) {
  path.Empty();
  const DLString lower = LowerCased(extension);
  AddLoaderFolderToPath(callback);
  DLString name;
  if (ChooseLoaderName(lower, callback, name, false) != kOpenLoaderChosen) return false;
  path = Concat(loaderFolder_, name);
  return true;
}

}  // namespace OXU
