#include "platform/kernel/global_memory.h"

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <new>

namespace {

constexpr uint32_t kLiveBlock = 0x474C4D42;  // marks a block between GlobalAlloc and GlobalFree

// Lies directly before the bytes; its size keeps the bytes aligned for any type.
struct alignas(std::max_align_t) BlockHeader {
  uint32_t mark;
  std::atomic<uint32_t> locks;
  SIZE_T size;
};

BlockHeader* HeaderOf(HGLOBAL block) {
  if (!block) return nullptr;
  auto* header = reinterpret_cast<BlockHeader*>(static_cast<char*>(block) - sizeof(BlockHeader));
  return header->mark == kLiveBlock ? header : nullptr;
}

}  // namespace

HGLOBAL GlobalAlloc(UINT flags, SIZE_T bytes) {
  void* memory = std::malloc(sizeof(BlockHeader) + (bytes ? bytes : 1));
  if (!memory) return nullptr;
  auto* header = new (memory) BlockHeader{kLiveBlock, {0}, bytes};
  char* data = reinterpret_cast<char*>(header + 1);
  if (flags & GMEM_ZEROINIT) std::memset(data, 0, bytes);
  return data;
}

LPVOID GlobalLock(HGLOBAL block) {
  BlockHeader* header = HeaderOf(block);
  if (!header) return nullptr;
  ++header->locks;
  return block;
}

BOOL GlobalUnlock(HGLOBAL block) {
  BlockHeader* header = HeaderOf(block);
  if (!header) return FALSE;
  uint32_t locks = header->locks.load();
  while (locks > 0 && !header->locks.compare_exchange_weak(locks, locks - 1)) {
  }
  return locks > 1 ? TRUE : FALSE;
}

SIZE_T GlobalSize(HGLOBAL block) {
  BlockHeader* header = HeaderOf(block);
  return header ? header->size : 0;
}

HGLOBAL GlobalFree(HGLOBAL block) {
  BlockHeader* header = HeaderOf(block);
  if (!header) return block;
  header->mark = 0;
  header->~BlockHeader();
  std::free(header);
  return nullptr;
}
