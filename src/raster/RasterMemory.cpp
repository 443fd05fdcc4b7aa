/*
 * Computes padded row sizes and hands out zeroed blocks under a process-wide byte limit, with a
 * separate pixel limit that is only stored here. Both limits are relaxed atomics: each read or
 * write is whole, but orders no other memory.
 */
#include "raster/RasterMemory.h"

#include <algorithm>
#include <atomic>
#include <limits>

namespace OXU {
namespace {

std::atomic<int64_t> g_memoryLimit{std::numeric_limits<int32_t>::max()};
std::atomic<int64_t> g_pixelLimit{kDefaultRasterPixelLimit};

}  // namespace

int64_t RasterRowStride(int64_t width, int bitsPerPixel) {
  // Ten one-bit pixels need 2 bytes and are stored in 4; five 24-bit pixels need 15 and are stored
  // in 16.
  const int64_t rowBytes = (width * bitsPerPixel + 7) / 8;
  return (rowBytes * 8 + 31) / 32 * 4;
}

int64_t GetRasterMemoryLimit() { return g_memoryLimit.load(std::memory_order_relaxed); }

// Image sizes are kept in 32-bit fields, so no limit reaches beyond them.
void SetRasterMemoryLimit(int64_t bytes) {
  g_memoryLimit.store(std::min<int64_t>(bytes, std::numeric_limits<int32_t>::max()),
                      std::memory_order_relaxed);
}

int64_t GetRasterPixelLimit() { return g_pixelLimit.load(std::memory_order_relaxed); }

void SetRasterPixelLimit(int64_t pixels) {
  // Zero or less restores the default.
  g_pixelLimit.store(pixels > 0 ? pixels : kDefaultRasterPixelLimit, std::memory_order_relaxed);
}

RasterBlock AllocateRasterBlock(int64_t bytes) {
  if (bytes <= 0 || bytes > GetRasterMemoryLimit()) return nullptr;
  return RasterBlock(static_cast<uint8_t*>(std::calloc(static_cast<size_t>(bytes), 1)));
}

}  // namespace OXU
