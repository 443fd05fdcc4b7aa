#include "displaylist/elements/ElementPool.h"

#include <array>
#include <mutex>
#include <new>

#include "foundation/LargeBuffer.h"

namespace OXU::ElementPool {
namespace {

constexpr std::size_t kGrain = alignof(std::max_align_t);
constexpr std::size_t kLargestPooled = 1024;
constexpr std::size_t kClassCount = kLargestPooled / kGrain;
constexpr std::size_t kBlockBytes = 64 * 1024;
// Blocks are cut from chunks on huge pages: a dense page's elements fill megabytes, and first
// touching each 4 KiB of them one by one cost a page fault apiece.
constexpr std::size_t kChunkBytes = std::size_t{2} << 20;

// Under AddressSanitizer every element comes from the heap, so that a use after freeing is caught.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kPooling = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kPooling = false;
#else
constexpr bool kPooling = true;
#endif
#else
constexpr bool kPooling = true;
#endif

struct FreeSlot {
  FreeSlot* next;
};

class Pool {
 public:
  void* Take(std::size_t sizeClass) {
    std::lock_guard<std::mutex> lock(mutex_);
    FreeSlot*& head = free_[sizeClass];
    if (!head && !Refill(sizeClass)) return nullptr;
    FreeSlot* slot = head;
    head = slot->next;
    return slot;
  }

  void Give(void* slot, std::size_t sizeClass) {
    std::lock_guard<std::mutex> lock(mutex_);
    auto* freed = static_cast<FreeSlot*>(slot);
    freed->next = free_[sizeClass];
    free_[sizeClass] = freed;
  }

 private:
  // Cuts a new block into slots of the class.
  bool Refill(std::size_t sizeClass) {
    std::byte* block = NextBlock();
    if (!block) return false;
    const std::size_t slotBytes = (sizeClass + 1) * kGrain;
    for (std::size_t at = 0; at + slotBytes <= kBlockBytes; at += slotBytes) {
      auto* slot = reinterpret_cast<FreeSlot*>(block + at);
      slot->next = free_[sizeClass];
      free_[sizeClass] = slot;
    }
    return true;
  }

  std::byte* NextBlock() {
    if (chunkLeft_ == 0) {
      try {
        chunk_ = reinterpret_cast<std::byte*>(MapHugePages(kChunkBytes));
      } catch (const std::bad_alloc&) {
        return nullptr;
      }
      chunkLeft_ = kChunkBytes;
    }
    std::byte* block = chunk_;
    chunk_ += kBlockBytes;
    chunkLeft_ -= kBlockBytes;
    return block;
  }

  std::mutex mutex_;
  std::array<FreeSlot*, kClassCount> free_{};
  std::byte* chunk_ = nullptr;
  std::size_t chunkLeft_ = 0;
};

// Made on first use and never destroyed: elements may be freed during the process's exit, after
// static objects have gone.
Pool& ThePool() {
  static Pool* pool = new Pool;
  return *pool;
}

bool Pooled(std::size_t size) { return kPooling && size > 0 && size <= kLargestPooled; }

std::size_t ClassOf(std::size_t size) { return (size - 1) / kGrain; }

}  // namespace

void* Allocate(std::size_t size) noexcept {
  if (!Pooled(size)) return ::operator new(size, std::nothrow);
  return ThePool().Take(ClassOf(size));
}

void Free(void* slot, std::size_t size) noexcept {
  if (!slot) return;
  if (!Pooled(size)) {
    ::operator delete(slot);
    return;
  }
  ThePool().Give(slot, ClassOf(size));
}

}  // namespace OXU::ElementPool
