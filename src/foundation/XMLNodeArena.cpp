#include "foundation/XMLNodeArena.h"

#include <algorithm>
#include <cstdint>

#include "foundation/XMLElement.h"

namespace OXU {
namespace {

constexpr size_t kBlockBytes = 256 * 1024;

}  // namespace

void* XMLNodeArena::Allocate(size_t size, size_t alignment) {
  size_t padding = (alignment - reinterpret_cast<uintptr_t>(next_) % alignment) % alignment;
  if (next_ == nullptr || padding + size > left_) {
    const size_t bytes = std::max(kBlockBytes, size + alignment);
    blocks_.emplace_back(new std::byte[bytes]);  // nodes are built in it: no clearing
    next_ = blocks_.back().get();
    left_ = bytes;
    padding = (alignment - reinterpret_cast<uintptr_t>(next_) % alignment) % alignment;
  }
  void* node = next_ + padding;
  next_ += padding + size;
  left_ -= padding + size;
  return node;
}

void XMLNodeDelete::operator()(CXMLAttribute* node) const {
  if (inArena) {
    node->~CXMLAttribute();
  } else {
    delete node;
  }
}

}  // namespace OXU
