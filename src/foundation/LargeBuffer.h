// A byte buffer for large texts read again and again (the pages of a search, one buffer per
// worker, and the lines a host holds before writing them): mapped memory, backed only where it
// is written. It stays on ordinary pages: a huge page is cleared whole on its first touch
// (2 MiB for a one-line page) and may make the kernel compact memory to find one, which costs
// a search of many small or mid-sized pages more than the page faults it saves.
#pragma once

#include <cstddef>

namespace OXU {

// Memory that lives as long as the process, filled densely from the start: mapped in whole
// 2 MiB blocks the kernel is asked to back with huge pages, so that first touching a megabyte
// costs one page fault rather than 256; `size` rounded up to the block. Throws std::bad_alloc
// when there is none.
char* MapHugePages(size_t size);

class LargeBuffer {
 public:
  LargeBuffer() = default;
  LargeBuffer(const LargeBuffer&) = delete;
  LargeBuffer& operator=(const LargeBuffer&) = delete;
  ~LargeBuffer();

  // Room for n bytes, the bytes held so far kept; throws std::bad_alloc when there is none.
  char* Grow(size_t n);
  char* Data() const { return data_; }
  size_t Capacity() const { return capacity_; }

 private:
  char* data_ = nullptr;
  size_t capacity_ = 0;
};

}  // namespace OXU
