// Named memory files of the virtual file layer through which markups hand image bytes to the
// raster loaders and savers (which read and write files by name).
#pragma once

#include <cstdint>
#include <vector>

#include "foundation/VirtualFile.h"

namespace OXU {

// A named memory file that is removed when the scope ends.
class TemporaryMemoryFile {
 public:
  explicit TemporaryMemoryFile(const char16_t* extension) {
    VFileMakeTempMemoryName(name_, kVFileNameSize, extension);
  }
  ~TemporaryMemoryFile() { VFileRemove(name_); }
  TemporaryMemoryFile(const TemporaryMemoryFile&) = delete;
  TemporaryMemoryFile& operator=(const TemporaryMemoryFile&) = delete;
  const char16_t* Name() const { return name_; }

 private:
  char16_t name_[kVFileNameSize] = {};
};

// Writes the bytes as the whole file; false when any of it could not be written.
bool WriteMemoryFileBytes(const char16_t* name, const std::vector<uint8_t>& bytes);

}  // namespace OXU
