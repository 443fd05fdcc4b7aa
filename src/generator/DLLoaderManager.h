// The loader registry: decides which loader library opens a file type ("loader-config.xml"),
// loads each library once, opens sources for documents and hands each a key under which its
// loader instance is found again. Loaders named in "NonConcurrentLoaders" of
// "system-config.xml" hold one open instance at a time across all documents; the others' are
// closed and opened again on demand. Every call into a loader library in the process happens
// under the registry's lock, which the owning thread may take again (a loader calling back
// into the host, the host reading a referenced file with another loader).
#pragma once

#include <map>
#include <set>

#include "foundation/DLString.h"
#include "foundation/OXUSmartPtr.h"
#include "generator/CLoader2DLDLL.h"
#include "generator/DLConfigManager.h"
#include "generator/DLLoaderContext.h"
#include "platform/kernel/threads.h"

namespace OXU {

class IDocLoadingInterface;
class IGeneratorReport_Callback;

// Statuses of opening a source.
constexpr int kOpenLoaderChosen = 0;
constexpr int kOpenLoaderFailed = 1;
constexpr int kOpenNoLoader = 2;

constexpr const char16_t* kDefaultLoaderName = u"fennick2dl.dll";

class DLLoaderManager {
 public:
  explicit DLLoaderManager(DLConfigManager& store = GetConfigManager());
  virtual ~DLLoaderManager();
  DLLoaderManager(const DLLoaderManager&) = delete;
  DLLoaderManager& operator=(const DLLoaderManager&) = delete;

  CRITICAL_SECTION& GetLock() { return lock_; }
  DLConfigManager& GetStore() { return store_; }

  // Opens a source (from memory when given, else the file) for a document; the key is empty
  // when it could not be opened. Status: kOpenLoaderChosen, kOpenLoaderFailed (the loader
  // refused the file) or kOpenNoLoader (empty type or no report callback).
  void OpenFile(DLString& key, const void* memory, const DLString& file, const DLString& type,
                IDLInsertInterface* target, int32_t* pageCount, IDocLoadingInterface* doc, int* status);
  // The loader of a key and its live instance, opening the source again when another document
  // took a non-concurrent loader's instance. Null loader for an unknown key; null instance
  // when none could be had.
  OXUSmartPtr<CLoader2DLDLL> GetContext(const DLString& key, IDocLoadingInterface* doc, void*& instance);
  // The context of a key, or null.
  DLLoaderContext* FindContext(const DLString& key) const;
  // Closes the key's instance; the key stays valid and can be opened again.
  void ReleaseDocument(const DLString& key);
  // Closes the key's instance and forgets the key: for a source read once under a key no one
  // else holds (a referenced file), whose context would otherwise stay for the registry's life.
  void CloseDocument(const DLString& key);

  OXUSmartPtr<CLoader2DLDLL> GetLoaderForExtension(const DLString& extension, IDocLoadingInterface* doc,
                                                   int* status);
  int ChooseLoaderName(const DLString& extension, IGeneratorReport_Callback* callback, DLString& name,
                       bool replaceLegacy);
  // The extensions "loader-config.xml" assigns, by the name of the loader that reads them.
  const std::map<DLString, std::set<DLString>>& GetExtensionsByLoader(IGeneratorReport_Callback* callback) {
    EnsureLoaderConfig(callback);
    return extensionsByLoader_;
  }
  bool GetLoaderNameForExtension(const DLString& extension, IGeneratorReport_Callback* callback, DLString& name);
  // The full path of the library that would open files of the extension.
  bool GetLoaderPathForFile(const DLString& extension, IGeneratorReport_Callback* callback, DLString& path);
  // Loads the loader's parameter file named in "loader-config.xml".
  bool LoadLoaderConfiguration(const DLString& loaderName, IGeneratorReport_Callback* callback);
  // Puts the loader folder on the process's search path (once).
  void AddLoaderFolderToPath(IGeneratorReport_Callback* callback);
  bool FindLoaderConfigFile(IGeneratorReport_Callback* callback, DLString& path);
  bool ReadLoaderConfig(IGeneratorReport_Callback* callback);

  const DLString& GetLoaderFolder() const { return loaderFolder_; }
  bool IsNonConcurrent(const DLString& loaderName) const { return nonConcurrent_.count(loaderName) > 0; }

 private:
  // Opens the source in a new instance of the extension's loader; the loader and the instance,
  // or a null loader.
  OXUSmartPtr<CLoader2DLDLL> InitLoaderForFile(const void* memory, const DLString& file, const DLString& type,
                                               IDLInsertInterface* target, int32_t* pageCount,
                                               IDocLoadingInterface* doc, int* status, void*& instance);
  // Opens the source in the instance; false (the instance destroyed unopened) when it fails.
  static bool OpenInInstance(CLoader2DLDLL& loader, void* instance, const void* memory, const DLString& file,
                             const DLString& type, int32_t* pageCount);
  // Takes a non-concurrent loader's open instance from the document that holds it; false when
  // that instance is in the middle of a call and cannot go.
  bool TakeFromHolder(const DLString& loaderName, const DLString& taker);
  void ReadNonConcurrentLoaders(IGeneratorReport_Callback* callback);
  void EnsureLoaderConfig(IGeneratorReport_Callback* callback);

  DLConfigManager& store_;
  std::map<DLString, OXUSmartPtr<DLLoaderContext>> contexts_;
  std::map<DLString, OXUSmartPtr<CLoader2DLDLL>> loaders_;
  std::map<DLString, DLString> holders_;
  std::set<DLString> nonConcurrent_;
  DLString loaderFolder_;
  // From "loader-config.xml", read once.
  bool configRead_ = false;
  std::map<DLString, DLString> loaderByExtension_;
  std::map<DLString, DLString> parameterFileByLoader_;
  std::map<DLString, std::set<DLString>> extensionsByLoader_;
  CRITICAL_SECTION lock_;
};

// The registry of the process, created on first use. Callers hold its lock.
DLLoaderManager& GetLoaderManager();

// Holds a registry's lock while it lives.
class ZODLoaderManagerInterface : public ScopedCriticalSection {
 public:
  explicit ZODLoaderManagerInterface(DLLoaderManager& registry = GetLoaderManager())
      : ScopedCriticalSection(registry.GetLock()) {}
};

// Marks a key's instance as in a call for as long as it lives.
class LoaderCallScope {
 public:
  LoaderCallScope(DLLoaderManager& registry, const DLString& key) : context_(registry.FindContext(key)) {
    if (context_) context_->EnterCall();
  }
  ~LoaderCallScope() {
    if (context_) context_->LeaveCall();
  }
  LoaderCallScope(const LoaderCallScope&) = delete;
  LoaderCallScope& operator=(const LoaderCallScope&) = delete;

 private:
  DLLoaderContext* context_;
};

// Tells the process's registry that a document no longer uses its key.
void ReleaseLoaderForDocument(const DLString& key);

}  // namespace OXU
