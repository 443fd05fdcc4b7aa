#include "foundation/VirtualFileRegistries.h"

#include <algorithm>

#include "foundation/SCFManagerInterface.h"
#include "foundation/VirtualFileNames.h"
#include "platform/crt16/wide_string.h"

namespace {

CThreadSafeInterface<ContainerManagerList>& ContainerManagers() {
  static CThreadSafeInterface<ContainerManagerList> s_registry;
  return s_registry;
}

CThreadSafeInterface<MemoryFileMap>& MemoryFiles() {
  static CThreadSafeInterface<MemoryFileMap> s_registry;
  return s_registry;
}

CThreadSafeInterface<std::map<std::u16string, std::vector<OXU_FILE*>>>& ReplacedMemoryFiles() {
  static CThreadSafeInterface<std::map<std::u16string, std::vector<OXU_FILE*>>> s_registry;
  return s_registry;
}

}  // namespace

ContainerManagerList& VFileGetContainerManagerList() { return ContainerManagers().GetForCurrentThread(); }
MemoryFileMap& VFileGetMemoryFileMap() { return MemoryFiles().GetForCurrentThread(); }

OXU_FILE* VFileFindMemoryFile(const char16_t* name) {
  if (name == nullptr) return nullptr;
  MemoryFileMap& files = VFileGetMemoryFileMap();
  const auto found = files.find(name);
  return found != files.end() ? found->second : nullptr;
}

void VFileRegisterMemoryFile(OXU_FILE* file) {
  OXU_FILE*& registered = VFileGetMemoryFileMap()[file->name];
  if (registered != nullptr && registered != file) ReplacedMemoryFiles().GetForCurrentThread()[file->name].push_back(registered);
  registered = file;
}

std::vector<OXU_FILE*> VFileTakeReplacedMemoryFiles(const char16_t* name) {
  std::map<std::u16string, std::vector<OXU_FILE*>>& replaced = ReplacedMemoryFiles().GetForCurrentThread();
  const auto found = replaced.find(name);
  if (found == replaced.end()) return {};
  std::vector<OXU_FILE*> records = std::move(found->second);
  replaced.erase(found);
  return records;
}

void VFileUnregisterMemoryFile(OXU_FILE* file) {
  MemoryFileMap& files = VFileGetMemoryFileMap();
  const auto found = files.find(file->name);
  if (found != files.end() && found->second == file) files.erase(found);
}

void VFileRegisterContainerManager(IOXUSCFManagerInterface* manager, const char16_t* containerPath) {
  if (manager == nullptr) return;
  CSCFManagerWrapper wrapper{};
  wrapper.manager = manager;
  wcsncpy_s(wrapper.containerPath, kVFileNameSize, containerPath != nullptr ? containerPath : u"",
            kVFileNameSize - 1);
  VFileGetContainerManagerList().push_back(wrapper);
}

void VFileUnregisterContainerManager(IOXUSCFManagerInterface* manager) {
  if (manager == nullptr) return;
  ContainerManagerList& managers = VFileGetContainerManagerList();
  const auto found = std::find_if(managers.begin(), managers.end(),
                                  [manager](const auto& entry) { return entry.manager == manager; });
  if (found != managers.end()) managers.erase(found);
}

IOXUSCFManagerInterface* VFileFindContainerManager(const std::u16string& containerPath) {
  if (containerPath.empty()) return nullptr;
  for (const CSCFManagerWrapper& entry : VFileGetContainerManagerList()) {
    if (_wcsicmp(entry.containerPath, containerPath.c_str()) == 0) return entry.manager;
  }
  return nullptr;
}

IOXUSCFManagerInterface* VFileFindContainerManagerForFile(const OXU_FILE* file) {
  return VFileFindContainerManager(vfile::ContainerPath(file->name));
}

int VFileContainerAccess(const char16_t* name) {
  IOXUSCFManagerInterface* manager = VFileFindContainerManager(vfile::ContainerPath(name));
  return manager != nullptr ? manager->EntryExists(name) : -1;
}
