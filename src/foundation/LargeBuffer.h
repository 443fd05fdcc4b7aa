// A byte buffer for large texts read again and again (the pages of a search, one buffer per
// worker): its memory is mapped in 2 MiB-aligned blocks the kernel is asked to back with huge
// pages once it holds a megabyte or more, so that first touching a megabyte costs one page
// fault rather than 256. Page faults are what fresh memory costs most, on virtual machines
// above all.
#pragma once

#include <cstddef>

namespace OXU {

// Memory that lives as long as the process, mapped in whole 2 MiB blocks on huge pages as the
// buffer's are: `size` rounded up to the block. Throws std::bad_alloc when there is none.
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
