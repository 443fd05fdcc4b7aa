// The source of a secure container that is not a local file: the host hands out byte ranges
// of the container on request, and the reader asks only for the parts it needs.
#pragma once

#include <cstdint>

namespace OXU {

class CSCFReadingCallback {
 public:
  // Copies `length` bytes of the container from `offset` into `buffer`; false when the range
  // cannot be had (the reader then treats the container as unreadable).
  virtual bool GetByteRange(uint8_t* buffer, uint32_t offset, uint32_t length) = 0;

 protected:
  ~CSCFReadingCallback() = default;
};

}  // namespace OXU
