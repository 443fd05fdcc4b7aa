// Little-endian values of fonts blocks: fonts and glyphs are read in whole fields, and a field
// the file cannot deliver whole counts as the end of the block.
#pragma once

#include <cstdint>
#include <cstring>
#include <vector>

#include "foundation/BinaryFile.h"
#include "foundation/ByteOrder.h"

namespace OXU {

// True when all count bytes arrived; what did not arrive reads as zeros.
inline bool ReadExact(DLBinaryInFile& in, void* destination, uint32_t count) {
  std::memset(destination, 0, count);
  const int64_t before = in.bytesRead;
  in.Read(destination, count);
  return in.bytesRead - before == static_cast<int64_t>(count);
}

inline float FloatFromLE(const uint8_t* p) {
  const uint32_t bits = ReadLE32(p);
  float value;
  std::memcpy(&value, &bits, sizeof value);
  return value;
}

inline void PutLE32(std::vector<uint8_t>& out, uint32_t value) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(value >> (8 * i)));
}

inline void PutFloat(std::vector<uint8_t>& out, float value) {
  uint32_t bits;
  std::memcpy(&bits, &value, sizeof bits);
  PutLE32(out, bits);
}

}  // namespace OXU
