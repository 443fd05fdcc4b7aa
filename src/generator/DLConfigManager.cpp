#include "generator/DLConfigManager.h"

#include <string_view>

#include "foundation/FileIO.h"
#include "foundation/PlainFileName.h"
#include "foundation/XMLTree.h"
#include "generator/ConfigurationFiles.h"
#include "generator/IGeneratorReport_Callback.h"
#include "generator/ModuleFolders.h"
#include "platform/kernel/crt_files.h"

namespace OXU {

namespace {

constexpr int kAccessReadWrite = 6;

const CXMLElement* ParameterList(const CXMLTree& tree) {
  return tree.GetName().EqualsNoCase(u"ParameterList") ? &tree : nullptr;
}

}  // namespace

DLConfigManager::DLConfigManager() { InitializeCriticalSection(&lock_); }

DLConfigManager::~DLConfigManager() { DeleteCriticalSection(&lock_); }

DLConfigManager& GetConfigManager() {
  static DLConfigManager store;
  return store;
}

bool DLConfigManager::LoadParameterFile(const DLString& fileName, IGeneratorReport_Callback* callback) {
  const DLString name = LowerCased(fileName);
  if (name.GetLength() == 0 || loadedFiles_.count(name)) return true;
  if (!IsPlainFileName(std::u16string_view(name.GetData(), name.GetLength()))) return false;
  DLString folder;
  bool writable = false;
  if (!LocateConfigurationFile(name, callback, true, folder, writable)) return false;
  // Known before reading, so that a file that cannot be read is not tried again.
  loadedFiles_.insert(name);
  CXMLTree tree;
  if (!ReadConfigurationXml(tree, Concat(folder, name))) return false;
  const CXMLElement* list = ParameterList(tree);
  DLString sectionName;
  if (!list || !list->QueryAttributeValue(u"name", sectionName)) return true;
  sectionName = LowerCased(sectionName);
  for (int i = 0; i < list->GetChildCount(); ++i) {
    const CXMLElement* child = list->GetChild(i);
    DLString key;
    DLString value;
    if (!child || child->GetKind() != XMLNodeElement || !child->QueryAttributeValue(u"name", key) ||
        !child->QueryAttributeValue(u"value", value))
      continue;
    auto [section, created] = sections_.try_emplace(sectionName);
    if (created) {
      section->second.fileName = name;
      section->second.folder = folder;
      section->second.writable = writable;
    }
    section->second.values[LowerCased(key)] = value;
  }
  return true;
}

bool DLConfigManager::LoadSystemConfiguration(IGeneratorReport_Callback* callback) {
  if (LoadParameterFile(kSystemConfigName, callback)) return true;
  ReportMessageText(callback, kMessageConfiguration, u"Unable to load system configuration file: system-config.xml");
  return false;
}

bool DLConfigManager::GetValue(const DLString& section, const DLString& key, DLString& value) const {
  const auto found = sections_.find(LowerCased(section));
  if (found == sections_.end()) return false;
  const auto entry = found->second.values.find(LowerCased(key));
  if (entry == found->second.values.end() || entry->second.GetLength() == 0) return false;
  value = entry->second;
  return true;
}

int DLConfigManager::SetValue(const DLString& section, const DLString& key, const DLString& value) {
  const auto found = sections_.find(LowerCased(section));
  if (found == sections_.end()) return kSetValueUnknownSection;
  const auto entry = found->second.values.find(LowerCased(key));
  if (entry == found->second.values.end()) return kSetValueUnknownKey;
  if (!entry->second.EqualsNoCase(value)) {
    entry->second = value;
    found->second.changed = true;
  }
  return kSetValueDone;
}

bool DLConfigManager::Save() {
  bool saved = true;
  for (auto& [name, section] : sections_) {
    if (!section.changed || !section.writable) continue;
    if (WriteParameterFile(Concat(section.folder, section.fileName), section.values))
      section.changed = false;
    else
      saved = false;
  }
  return saved;
}

bool DLConfigManager::WriteParameterFile(const DLString& path, const std::map<DLString, DLString>& values) {
  if (_waccess(path.GetData(), kAccessReadWrite) != 0) return false;
  CXMLTree tree;
  if (!ReadConfigurationXml(tree, path)) return false;
  bool changed = false;
  if (const CXMLElement* list = ParameterList(tree)) {
    for (int i = 0; i < list->GetChildCount(); ++i) {
      CXMLElement* child = list->GetChild(i);
      DLString key;
      DLString value;
      if (!child || child->GetKind() != XMLNodeElement || !child->QueryAttributeValue(u"name", key) ||
          !child->QueryAttributeValue(u"value", value))
        continue;
      const auto stored = values.find(LowerCased(key));
      if (stored == values.end() || value.EqualsNoCase(stored->second)) continue;
      child->SetAttribute(u"value", stored->second.GetData());
      changed = true;
    }
  }
  if (!changed) return true;
  System::FileIOBuffered io;
  return tree.WriteFile(path.GetData(), CXMLFileAccess{&io, false, true});
}

void DLConfigManager::Clear() {
  sections_.clear();
  loadedFiles_.clear();
}

}  // namespace OXU
