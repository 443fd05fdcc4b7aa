// What an image path is loaded into: the picture holder of the user interface decodes a local
// file or the bytes of a download, and is left empty when they are no picture.
#pragma once

#include <cstdint>
#include <vector>

namespace OXU::Extensibility {

class IPictureTarget {
 public:
  virtual ~IPictureTarget() = default;
  // False, with the target empty, when the file is no picture it can decode.
  virtual bool LoadFromFile(const char16_t* path) = 0;
  virtual bool LoadFromMemory(const std::vector<uint8_t>& bytes) = 0;
};

}  // namespace OXU::Extensibility
