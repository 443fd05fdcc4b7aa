// Large blocks of fresh memory mapped on 2 MiB boundaries in whole 2 MiB blocks, the kernel
// asked to back the blocks the size fills with huge pages. First touching a megabyte then
// costs one page fault rather than 256, and walking a large picture down its rows (each row a
// page of its own) misses the address cache far less. Fresh mappings read as zero.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

namespace kernel {

constexpr size_t kHugePageBlock = size_t{2} << 20;
// A huge page is cleared whole when first touched: below a megabyte that costs more than the
// page faults it saves.
constexpr size_t kHugePagesFrom = kHugePageBlock / 2;

// `size` rounded up to whole blocks.
size_t HugePageBlocks(size_t size);

// A zeroed mapping of HugePageBlocks(size) bytes on a block boundary; on huge pages when asked
// (a request: without them the memory works as well). Null when there is no memory.
void* MapBlocks(size_t size, bool huge);
// Gives back a mapping of MapBlocks(size, ...).
void UnmapBlocks(void* blocks, size_t size);

// Gives back a block of AllocateLarge: `mapped` is the size of its mapping, 0 for the heap's.
struct FreeLarge {
  size_t mapped = 0;
  void operator()(uint8_t* block) const;
};
using LargeBlock = std::unique_ptr<uint8_t[], FreeLarge>;

// Zeroed memory for `size` bytes of pixels or other data walked widely: a mapping on huge pages
// for a megabyte or more, the heap below that. Null when there is no memory.
LargeBlock AllocateLarge(size_t size);

}  // namespace kernel
