// The generator of a document that opens sources itself: loaders find their helper files
// relative to the process's current folder, so opening the source and every page read run in
// the working folder (the loader folder, else the host module's), with the previous current
// folder restored afterwards.
#pragma once

#include "generator/ZODGenerator.h"

namespace OXU {

class ZODClientGenerator : public ZODGenerator {
 public:
  using ZODGenerator::ZODGenerator;
  ~ZODClientGenerator() override = default;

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

}  // namespace OXU
