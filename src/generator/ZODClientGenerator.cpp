#include "generator/ZODClientGenerator.h"

#include <filesystem>

#include "displaylist/document/IDocLoadingInterface.h"
#include "generator/IGeneratorReport_Callback.h"
#include "generator/ModuleFolders.h"
#include "platform/kernel/files.h"

namespace OXU {

namespace {

std::unique_ptr<IDocumentGenerator> MakeClientGenerator(IDocLoadingInterface& document) {
  auto generator = std::make_unique<ZODClientGenerator>();
  generator->SetDocument(&document);
  return generator;
}

}  // namespace

void RegisterClientGenerator() { RegisterDocumentGeneratorFactory(&MakeClientGenerator); }

DLString ZODClientGenerator::OpenLoaderSource(const DLString& path, const DLString& type, const void* memory,
                                              int& pageCount, bool& hasPageNames) {
  // Loaders run in the working folder: a path relative to the caller's folder is made whole first.
  DLString fullPath(path);
  std::error_code error;
  if (path.GetLength() > 0 && !memory) {
    const std::filesystem::path absolute =
        std::filesystem::absolute(std::filesystem::path(std::u16string(path.GetData(), path.GetLength())), error);
    if (!error) fullPath = DLString(absolute.u16string().c_str());
  }
  WorkingFolderScope scope(*this);
  DLString key;
  OpenSourceFile(key, memory, fullPath, type, &pageCount, &hasPageNames);
  return key;
}

bool ZODClientGenerator::ReadLoaderPage(const DLString& key, int sourcePage, int documentPage, ZODPage& page) {
  WorkingFolderScope scope(*this);
  return ReadPage(&page, key, sourcePage, documentPage);
}

bool ZODClientGenerator::GetLoaderPageName(const DLString& key, int sourcePage, DLString& name) {
  char16_t buffer[kPageNameCapacity] = {};
  if (!GetPageName(sourcePage, key, buffer)) return false;
  buffer[kPageNameCapacity - 1] = 0;
  name = DLString(buffer);
  return true;
}

void ZODClientGenerator::ReadLoaderBookmarks(const DLString& key) {
  WorkingFolderScope scope(*this);
  LoadBookMarks(key);
}

void ZODClientGenerator::ReleaseLoaderSource(const DLString& key) { ReleaseLoaderForDocument(key); }

void ZODClientGenerator::AddStamp(const DLString& imageFile, const DLString& text, int position) {
  AddLogo(imageFile, text, position);
  SetStampLogos(true);
}

void ZODClientGenerator::WriteTextDump(ZODPage& page, int number, const DLString& folder) {
  SetOutputFolder(folder);
  SetCurrentPage(&page);
  SetDocumentPageIndex(number);
  ProcessPage();
  SetCurrentPage(nullptr);
}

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
