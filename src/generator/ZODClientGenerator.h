// The generator of a document that opens sources itself: loaders find their helper files
// relative to the process's current folder, so opening the source and every page read run in
// the working folder (the loader folder, else the host module's), with the previous current
// folder restored afterwards.
#pragma once

#include "displaylist/document/IDocumentGenerator.h"
#include "generator/ZODGenerator.h"

namespace OXU {

// It is the generator documents make for their loaders' sources (IDocumentGenerator): a
// program that links the generator registers it at start-up.
class ZODClientGenerator : public ZODGenerator, public IDocumentGenerator {
 public:
  using ZODGenerator::ZODGenerator;
  ~ZODClientGenerator() override = default;

  // IDocumentGenerator: the loader calls run in the working folder.
  DLString OpenLoaderSource(const DLString& path, const DLString& type, const void* memory, int& pageCount,
                            bool& hasPageNames) override;
  bool ReadLoaderPage(const DLString& key, int sourcePage, int documentPage, ZODPage& page) override;
  bool GetLoaderPageName(const DLString& key, int sourcePage, DLString& name) override;
  void ReadLoaderBookmarks(const DLString& key) override;
  void ReleaseLoaderSource(const DLString& key) override;
  void AddStamp(const DLString& imageFile, const DLString& text, int position) override;
  void SetPageNumberMap(std::function<int(int)> map) override { ZODGenerator::SetPageNumberMap(std::move(map)); }
  void WriteTextDump(ZODPage& page, int number, const DLString& folder) override;

  // The working folder, worked out on first use.
  const DLString& GetWorkingFolder();

  // Makes the working folder current for as long as it lives, holding the loader registry's
  // lock meanwhile: the current folder is the process's, and only loader calls rely on it.
  class WorkingFolderScope {
   public:
    explicit WorkingFolderScope(ZODClientGenerator& generator);
    ~WorkingFolderScope();
    WorkingFolderScope(const WorkingFolderScope&) = delete;
    WorkingFolderScope& operator=(const WorkingFolderScope&) = delete;

   private:
    ZODClientGenerator& generator_;
    ZODLoaderManagerInterface lock_;
  };

 private:
  DLString workingFolder_;
  DLString savedCurrentFolder_;
};

// Documents of the program make client generators for their loaders' sources from now on.
void RegisterClientGenerator();

}  // namespace OXU
