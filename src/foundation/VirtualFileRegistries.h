// The two per-thread registries of the virtual file layer: the calling thread's memory files by
// name and its container managers in order of registration.
#pragma once

#include <list>
#include <map>
#include <vector>
#include <string>

#include "foundation/ThreadSafeInterface.h"
#include "foundation/VirtualFile.h"

struct CSCFManagerWrapper {
  char16_t containerPath[kVFileNameSize];
  IOXUSCFManagerInterface* manager;
};

using ContainerManagerList = std::list<CSCFManagerWrapper>;
// Ordered by ordinal comparison of the UTF-16 names.
using MemoryFileMap = std::map<std::u16string, OXU_FILE*>;

ContainerManagerList& VFileGetContainerManagerList();
MemoryFileMap& VFileGetMemoryFileMap();

// The calling thread's memory file of exactly that name, or null.
OXU_FILE* VFileFindMemoryFile(const char16_t* name);
// Registers under the file's name, replacing an earlier registration of that name.
// A record registered in place of an earlier one of the same name keeps the earlier one alive
// for its holders (it is no longer found by name) until the name is removed.
void VFileRegisterMemoryFile(OXU_FILE* file);
// The earlier records of the name, which the caller then releases.
std::vector<OXU_FILE*> VFileTakeReplacedMemoryFiles(const char16_t* name);
// Drops the registration of the file's name when it is this record.
void VFileUnregisterMemoryFile(OXU_FILE* file);

// The first registered manager whose path equals the given one ignoring case, or null.
IOXUSCFManagerInterface* VFileFindContainerManager(const std::u16string& containerPath);
IOXUSCFManagerInterface* VFileFindContainerManagerForFile(const OXU_FILE* file);
// The manager's EntryExists for the name, or -1 when no manager serves its container.
int VFileContainerAccess(const char16_t* name);
