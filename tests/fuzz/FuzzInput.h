// The fuzzer's bytes as a memory file of the virtual file layer with a given extension, so
// that readers taking a file name read them without disk traffic. The file and the warnings
// of the run go when it ends, so that nothing accumulates from run to run.
#pragma once

#include <cstddef>
#include <cstdint>

#include "foundation/VirtualFile.h"
#include "foundation/WarningList.h"

class FuzzFile {
 public:
  FuzzFile(const uint8_t* data, size_t size, const char16_t* extension) {
    VFileMakeTempMemoryName(name_, sizeof(name_) / sizeof(name_[0]), extension);
    if (OXU_FILE* file = VFileOpen(name_, u"wb")) {
      VFileWrite(file, data, size);
      VFileClose(file);
    }
  }
  ~FuzzFile() {
    VFileRemove(name_);
    GetWarningList().Clear();
  }
  FuzzFile(const FuzzFile&) = delete;
  FuzzFile& operator=(const FuzzFile&) = delete;

  const char16_t* Name() const { return name_; }

 private:
  char16_t name_[64];
};
