/*
 * Writes bytes through the virtual file layer; the close comes first in the result, so it runs
 * even after a short write.
 */
#include "markup/model/MarkupMemoryFile.h"

namespace OXU {

bool WriteMemoryFileBytes(const char16_t* name, const std::vector<uint8_t>& bytes) {
  OXU_FILE* file = VFileOpen(name, u"wb");
  if (file == nullptr) return false;
  const bool written = bytes.empty() || VFileWrite(file, bytes.data(), bytes.size()) == bytes.size();
  return VFileClose(file) == 0 && written;
}

}  // namespace OXU
