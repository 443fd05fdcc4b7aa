// A loop list in its stored form, as a loader hands it to a path element.
#pragma once

#include <cstdint>
#include <vector>

#include "foundation/BinaryFile.h"
#include "foundation/VirtualFile.h"
#include "geometry/CEvaluatableLoop.h"

namespace OXU::testing {

inline std::vector<uint8_t> StoredLoops(const CEvaluatableLoopList& loops) {
  char16_t name[64] = {};
  VFileMakeTempMemoryName(name, 64, u"bin");
  {
    DLBinaryOutFile out(name, false);
    loops.Write(out);
    out.Close();
  }
  uint32_t length = 0;
  const uint8_t* data = VFileGetMemoryFileBuffer(name, &length);
  std::vector<uint8_t> bytes(data, data + length);
  VFileRemove(name);
  return bytes;
}

}  // namespace OXU::testing
