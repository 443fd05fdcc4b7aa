#include "foundation/LargeBuffer.h"

#include <sys/mman.h>

#include <cstdint>
#include <cstring>
#include <new>

namespace OXU {

namespace {

constexpr size_t kBlock = size_t{2} << 20;

// A mapping of `size` bytes (a multiple of the block) starting on a block boundary: mapped one
// block larger, the ends beyond the boundaries given back. On huge pages when asked.
char* MapAligned(size_t size, bool huge) {
  void* mapped = mmap(nullptr, size + kBlock, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (mapped == MAP_FAILED) throw std::bad_alloc();
  char* start = static_cast<char*>(mapped);
  const size_t head = (kBlock - reinterpret_cast<uintptr_t>(start) % kBlock) % kBlock;
  if (head > 0) munmap(start, head);
  munmap(start + head + size, kBlock - head);
  char* aligned = start + head;
  if (huge) madvise(aligned, size, MADV_HUGEPAGE);  // a request: without huge pages the buffer works as well
  return aligned;
}

}  // namespace

char* MapHugePages(size_t size) { return MapAligned((size + kBlock - 1) / kBlock * kBlock, true); }

LargeBuffer::~LargeBuffer() {
  if (data_ != nullptr) munmap(data_, capacity_);
}

char* LargeBuffer::Grow(size_t n) {
  if (n <= capacity_) return data_;
  const size_t size = (n + n / 8 + kBlock - 1) / kBlock * kBlock;
  // A huge page is cleared whole when first touched: for a few kilobytes (one short line found,
  // a small file read) that costs far more than the faults of the pages it would save.
  char* grown = MapAligned(size, n >= kBlock / 2);
  if (data_ != nullptr) {
    std::memcpy(grown, data_, capacity_);
    munmap(data_, capacity_);
  }
  data_ = grown;
  capacity_ = size;
  return data_;
}

}  // namespace OXU
