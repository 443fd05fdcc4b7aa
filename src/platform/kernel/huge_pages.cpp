#include "platform/kernel/huge_pages.h"

#include <sys/mman.h>

#include <cstdlib>

namespace kernel {

size_t HugePageBlocks(size_t size) { return (size + kHugePageBlock - 1) / kHugePageBlock * kHugePageBlock; }

// Mapped one block larger, the ends beyond the boundaries given back.
void* MapBlocks(size_t size, bool huge) {
  size = HugePageBlocks(size);
  void* mapped = mmap(nullptr, size + kHugePageBlock, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (mapped == MAP_FAILED) return nullptr;
  char* start = static_cast<char*>(mapped);
  const size_t head = (kHugePageBlock - reinterpret_cast<uintptr_t>(start) % kHugePageBlock) % kHugePageBlock;
  if (head > 0) munmap(start, head);
  munmap(start + head + size, kHugePageBlock - head);
  char* aligned = start + head;
  if (huge) madvise(aligned, size, MADV_HUGEPAGE);
  return aligned;
}

void UnmapBlocks(void* blocks, size_t size) {
  if (blocks != nullptr) munmap(blocks, HugePageBlocks(size));
}

void FreeLarge::operator()(uint8_t* block) const {
  if (mapped > 0) UnmapBlocks(block, mapped);
  else std::free(block);
}

LargeBlock AllocateLarge(size_t size) {
  if (size >= kHugePagesFrom) return LargeBlock(static_cast<uint8_t*>(MapBlocks(size, true)), FreeLarge{size});
  return LargeBlock(static_cast<uint8_t*>(std::calloc(size > 0 ? size : 1, 1)), FreeLarge{0});
}

}  // namespace kernel
