#include "generator/ZODClientGenerator.h"

#include "generator/IGeneratorReport_Callback.h"
#include "generator/ModuleFolders.h"
#include "platform/kernel/files.h"

namespace OXU {

const DLString& ZODClientGenerator::GetWorkingFolder() {
  if (workingFolder_.GetLength() == 0 &&
      !AskFolder(GetReportCallback(), &IGeneratorReport_Callback::GetLoaderFolder, workingFolder_))
    workingFolder_ = GetModuleFolder(GetHostModule());
  return workingFolder_;
}

ZODClientGenerator::WorkingFolderScope::WorkingFolderScope(ZODClientGenerator& generator)
    : generator_(generator), lock_(generator.GetRegistry()) {
  char16_t current[kReportFolderCapacity] = {};
  const DWORD length = GetCurrentDirectoryW(kReportFolderCapacity, current);
  generator_.savedCurrentFolder_ = length > 0 && length < kReportFolderCapacity ? DLString(current) : DLString();
  const DLString& folder = generator_.GetWorkingFolder();
  if (folder.GetLength() > 0) SetCurrentDirectoryW(folder.GetData());
}

ZODClientGenerator::WorkingFolderScope::~WorkingFolderScope() {
  if (generator_.savedCurrentFolder_.GetLength() > 0) SetCurrentDirectoryW(generator_.savedCurrentFolder_.GetData());
}

}  // namespace OXU
