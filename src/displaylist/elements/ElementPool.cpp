#include "displaylist/elements/ElementPool.h"

#include <array>
#include <mutex>
#include <new>
#include <vector>

namespace OXU::ElementPool {
namespace {

constexpr std::size_t kGrain = alignof(std::max_align_t);
constexpr std::size_t kLargestPooled = 512;
constexpr std::size_t kClassCount = kLargestPooled / kGrain;
constexpr std::size_t kBlockBytes = 64 * 1024;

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
    auto* block = static_cast<std::byte*>(::operator new(kBlockBytes, std::nothrow));
    if (!block) return false;
    blocks_.push_back(block);
    const std::size_t slotBytes = (sizeClass + 1) * kGrain;
    for (std::size_t at = 0; at + slotBytes <= kBlockBytes; at += slotBytes) {
      auto* slot = reinterpret_cast<FreeSlot*>(block + at);
      slot->next = free_[sizeClass];
      free_[sizeClass] = slot;
    }
    return true;
  }

  std::mutex mutex_;
  std::array<FreeSlot*, kClassCount> free_{};
  std::vector<std::byte*> blocks_;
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
