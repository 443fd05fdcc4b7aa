/*
 * Passes two heap limits to the C library's mallopt and remembers the largest accepted, under one
 * lock.
 */
#include "foundation/KeptHeap.h"

#include <malloc.h>

#include <algorithm>
#include <mutex>

namespace OXU {

namespace {

constexpr size_t kLargestMappedFrom = size_t{32} << 20;

std::mutex settingsLock;
size_t mappedFromSet = 0;
size_t keptTopSet = 0;

}  // namespace

void KeepFreedHeap(size_t mappedFrom, size_t keptTop) {
  mappedFrom = std::min(mappedFrom, kLargestMappedFrom);
  const std::lock_guard<std::mutex> hold(settingsLock);
  // Recorded only when mallopt reports 1, so a refused value can be asked for again; the cap makes
  // the cast to int fit.
  if (mappedFrom > mappedFromSet && mallopt(M_MMAP_THRESHOLD, static_cast<int>(mappedFrom)) == 1) {
    mappedFromSet = mappedFrom;
  }
  if (keptTop > keptTopSet && mallopt(M_TRIM_THRESHOLD, static_cast<int>(keptTop)) == 1) keptTopSet = keptTop;
}

}  // namespace OXU
