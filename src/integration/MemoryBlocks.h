// Memory blocks handed to the viewer: each stays where it is until its keeper is destroyed.
#pragma once

#include <cstdint>
#include <list>
#include <vector>

namespace integration {

class MemoryBlocks {
 public:
  // The block's first byte, valid while this keeper lives.
  const uint8_t* Keep(std::vector<uint8_t>&& bytes) {
    blocks_.push_back(std::move(bytes));
    return blocks_.back().data();
  }

 private:
  std::list<std::vector<uint8_t>> blocks_;
};

}  // namespace integration
