// The stored form of a string record value: UTF-8 when that is shorter than UTF-16, else the
// UTF-16 code units; both limited to what a 16-bit byte length can describe. The writer and
// the size query share it so that computed sizes always equal the bytes written.
#pragma once

#include <cstdint>
#include <vector>

#include "foundation/DLString.h"

namespace OXU {

struct DLIOStringForm {
  bool utf8 = false;
  std::vector<uint8_t> bytes;  // UTF-8 bytes, or UTF-16 code units little-endian

  static DLIOStringForm Of(const DLString& text);
};

}  // namespace OXU
