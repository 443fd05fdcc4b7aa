// The registry's configuration: "loader-config.xml" (which loader serves which extensions and
// which parameter file each loader reads), the non-concurrent loaders of "system-config.xml"
// and the loader folder on the search path.
#include <string_view>

#include "foundation/PlainFileName.h"
#include "foundation/XMLTree.h"
#include "generator/ConfigurationFiles.h"
#include "generator/DLLoaderManager.h"
#include "generator/IGeneratorReport_Callback.h"
#include "generator/ModuleFolders.h"
#include "platform/kernel/environment.h"

namespace OXU {

namespace {

constexpr const char16_t* kLoaderConfigName = u"loader-config.xml";
constexpr const char16_t* kNonConcurrentKey = u"NonConcurrentLoaders";
constexpr const char16_t* kDefaultNonConcurrent[] = {u"corvess2dl.dll", u"halven2dl.dll"};
constexpr int32_t kMessageLoaderConfig = 0x8064;
constexpr DWORD kPathCapacity = 5000;
// Search paths of this system separate their folders with ':'.
constexpr const char16_t* kPathSeparator = u":";

bool IsPlain(const DLString& name) { return IsPlainFileName(std::u16string_view(name.GetData(), name.GetLength())); }

bool IsDisabled(const DLString& value) { return value.EqualsNoCase(u"true") || value.EqualsNoCase(u"1"); }

}  // namespace

void DLLoaderManager::AddLoaderFolderToPath(IGeneratorReport_Callback* callback) {
  if (loaderFolder_.GetLength() > 0) return;
  if (!AskFolder(callback, &IGeneratorReport_Callback::GetLoaderFolder, loaderFolder_))
    loaderFolder_ = GetModuleFolder(callback ? callback->GetHostModule() : nullptr);
  char16_t path[kPathCapacity] = {};
  const DWORD length = GetEnvironmentVariableW(u"PATH", path, kPathCapacity);
  if (length == 0 || length >= kPathCapacity) return;
  const DLString current(path, static_cast<int>(length));
  if (loaderFolder_.GetLength() == 0 || current.Find(loaderFolder_.GetData()) >= 0) return;
  SetEnvironmentVariableW(u"PATH", Concat(current, kPathSeparator, loaderFolder_).GetData());
}

bool DLLoaderManager::FindLoaderConfigFile(IGeneratorReport_Callback* callback, DLString& path) {
  DLString folder;
  bool writable = false;
  const bool found = LocateConfigurationFile(kLoaderConfigName, callback, false, folder, writable);
  path = found ? Concat(folder, kLoaderConfigName) : DLString();
  return found;
}

bool DLLoaderManager::ReadLoaderConfig(IGeneratorReport_Callback* callback) {
  configRead_ = true;
  DLString path;
  CXMLTree tree;
  if (!FindLoaderConfigFile(callback, path) || !ReadConfigurationXml(tree, path)) {
    ReportMessageText(callback, kMessageLoaderConfig, u"Failed to load loader-config.xml.");
    return false;
  }
  bool assigned = false;
  if (!tree.GetName().EqualsNoCase(u"LoaderList")) return false;
  for (int i = 0; i < tree.GetChildCount(); ++i) {
    const CXMLElement* entry = tree.GetChild(i);
    DLString loader;
    DLString parameters;
    if (!entry || entry->GetKind() != XMLNodeElement || !entry->GetName().EqualsNoCase(u"LoaderEntry") ||
        !entry->QueryAttributeValue(u"filename", loader) || !entry->QueryAttributeValue(u"config", parameters))
      continue;
    loader = LowerCased(loader);
    parameters = LowerCased(parameters);
    // Both are joined to folders: only plain file names stay inside them.
    if (!IsPlain(loader) || !IsPlain(parameters)) continue;
    // A later entry for a loader already seen is skipped whole, its extensions included.
    if (!parameterFileByLoader_.emplace(loader, parameters).second) continue;
    const CXMLElement* extensions = entry->FindChild(u"ExtensionList");
    for (int k = 0; extensions && k < extensions->GetChildCount(); ++k) {
      const CXMLElement* extension = extensions->GetChild(k);
      DLString name;
      if (!extension || extension->GetKind() != XMLNodeElement ||
          !extension->GetName().EqualsNoCase(u"ExtensionEntry") || !extension->QueryAttributeValue(u"ext", name))
        continue;
      name = LowerCased(name);
      if (name.GetLength() == 0 || IsDisabled(extension->GetAttributeValue(u"disabled"))) continue;
      if (!loaderByExtension_.emplace(name, loader).second) continue;
      extensionsByLoader_[loader].insert(name);
      assigned = true;
    }
  }
  return assigned;
}

void DLLoaderManager::EnsureLoaderConfig(IGeneratorReport_Callback* callback) {
  if (!configRead_) ReadLoaderConfig(callback);
}

bool DLLoaderManager::GetLoaderNameForExtension(const DLString& extension, IGeneratorReport_Callback* callback,
                                                DLString& name) {
  EnsureLoaderConfig(callback);
  const auto found = loaderByExtension_.find(extension);
  if (found == loaderByExtension_.end()) return false;
  name = found->second;
  return true;
}

bool DLLoaderManager::LoadLoaderConfiguration(const DLString& loaderName, IGeneratorReport_Callback* callback) {
  EnsureLoaderConfig(callback);
  const auto parameters = parameterFileByLoader_.find(LowerCased(loaderName));
  if (parameters == parameterFileByLoader_.end()) {
    ReportMessageText(callback, kMessageConfiguration,
                      Concat(u"Unable to find loader configuration file for loader: ", loaderName));
    return false;
  }
  bool loaded = false;
  {
    ZODConfigManagerInterface storeLock(store_);
    loaded = store_.LoadParameterFile(parameters->second, callback);
  }
  if (!loaded)
    ReportMessageText(callback, kMessageConfiguration,
                      Concat(u"Unable to load loader configuration file: ", parameters->second));
  return loaded;
}

void DLLoaderManager::ReadNonConcurrentLoaders(IGeneratorReport_Callback* callback) {
  DLString value;
  {
    ZODConfigManagerInterface storeLock(store_);
    store_.LoadSystemConfiguration(callback);
    store_.GetValue(kSystemSection, kNonConcurrentKey, value);
  }
  DLString field;
  for (int i = 0; value.GetToken(field, i, u';', 0, false); ++i) {
    field.Trim();
    // Loader names are kept lower-case: so are the names they are compared with.
    if (field.GetLength() > 0) nonConcurrent_.insert(LowerCased(field));
  }
  if (nonConcurrent_.empty()) nonConcurrent_.insert(std::begin(kDefaultNonConcurrent), std::end(kDefaultNonConcurrent));
}

}  // namespace OXU
