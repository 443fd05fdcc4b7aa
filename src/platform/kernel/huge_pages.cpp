#include "platform/kernel/huge_pages.h"

#include <sys/mman.h>

#include <cstdlib>

namespace kernel {

size_t HugePageBlocks(size_t size) { return (size + kHugePageBlock - 1) / kHugePageBlock * kHugePageBlock; }

// Mapped one block larger, the ends beyond the boundaries given back. Only the blocks the size
// fills are asked for huge pages: a huge page under a last block the size only begins would hold
// up to 2 MiB nobody uses (a window's 3 MiB picture took 4), so that block stays on small pages.
void* MapBlocks(size_t size, bool huge) {
  const size_t filled = size / kHugePageBlock * kHugePageBlock;
  size = HugePageBlocks(size);
  void* mapped = mmap(nullptr, size + kHugePageBlock, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (mapped == MAP_FAILED) return nullptr;
  char* start = static_cast<char*>(mapped);
  const size_t head = (kHugePageBlock - reinterpret_cast<uintptr_t>(start) % kHugePageBlock) % kHugePageBlock;
  if (head > 0) munmap(start, head);
  munmap(start + head + size, kHugePageBlock - head);
  char* aligned = start + head;
  if (huge && filled > 0) madvise(aligned, filled, MADV_HUGEPAGE);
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
