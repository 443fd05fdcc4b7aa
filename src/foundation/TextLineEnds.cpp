#include "foundation/TextLineEnds.h"

namespace vfile {

size_t CollapseCrLf(uint8_t* data, size_t length) {
  size_t out = 0;
  for (size_t in = 0; in < length; ++in) {
    if (data[in] == '\r' && in + 1 < length && data[in + 1] == '\n') continue;
    data[out++] = data[in];
  }
  return out;
}

std::vector<uint8_t> ExpandLf(const uint8_t* data, size_t length) {
  std::vector<uint8_t> out;
  out.reserve(length + length / 16);
  for (size_t i = 0; i < length; ++i) {
    if (data[i] == '\n') out.push_back('\r');
    out.push_back(data[i]);
  }
  return out;
}

}  // namespace vfile
