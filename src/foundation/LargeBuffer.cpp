#include "foundation/LargeBuffer.h"

#include <cstring>
#include <new>

#include "platform/kernel/huge_pages.h"

namespace OXU {

namespace {

char* MapOrThrow(size_t size, bool huge) {
  void* blocks = kernel::MapBlocks(size, huge);
  if (blocks == nullptr) throw std::bad_alloc();
  return static_cast<char*>(blocks);
}

}  // namespace

char* MapHugePages(size_t size) { return MapOrThrow(size, true); }

LargeBuffer::~LargeBuffer() {
  kernel::UnmapBlocks(data_, capacity_);
}

char* LargeBuffer::Grow(size_t n) {
  if (n <= capacity_) return data_;
  const size_t size = kernel::HugePageBlocks(n + n / 8);
  // A few kilobytes (one short line found, a small file read) stay on small pages.
  char* grown = MapOrThrow(size, n >= kernel::kHugePagesFrom);
  if (data_ != nullptr) {
    std::memcpy(grown, data_, capacity_);
    kernel::UnmapBlocks(data_, capacity_);
  }
  data_ = grown;
  capacity_ = size;
  return data_;
}

}  // namespace OXU
