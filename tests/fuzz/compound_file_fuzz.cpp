// Compound files: any bytes are read as a compound file's top-level names.
#include <sstream>
#include <string>

#include "foundation/CompoundFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
  OXU::CompoundFile::ReadTopLevelNames(in);
  return 0;
}
