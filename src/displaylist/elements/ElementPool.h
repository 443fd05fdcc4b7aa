// Memory for display-list elements. Reading a page makes tens of thousands of small elements, one
// after another between the short-lived buffers their records need; taking them from lists of
// free slots of a few sizes, cut from large blocks, spares the heap's search through the
// fragments those buffers leave. A freed element's slot goes back to its list for the next page;
// the blocks stay for the life of the process. Larger elements come from the heap.
#pragma once

#include <cstddef>
#include <new>

namespace OXU::ElementPool {

// A slot of at least `size` bytes, aligned for any element; null when memory is out.
void* Allocate(std::size_t size) noexcept;
// Gives back a slot that Allocate handed out for the same size.
void Free(void* slot, std::size_t size) noexcept;

// For the containers that hold elements (a group's list nodes), which are made as often as the
// elements themselves.
template <class T>
struct Allocator {
  using value_type = T;
  Allocator() = default;
  template <class U>
  Allocator(const Allocator<U>&) noexcept {}
  T* allocate(std::size_t n) {
    if (void* slot = Allocate(n * sizeof(T))) return static_cast<T*>(slot);
    throw std::bad_alloc();
  }
  void deallocate(T* slot, std::size_t n) noexcept { Free(slot, n * sizeof(T)); }
  template <class U>
  bool operator==(const Allocator<U>&) const noexcept { return true; }
};

}  // namespace OXU::ElementPool
