// Pixel memory of raster images: sizes computed in 64 bits and refused above a bound, blocks
// handed out zeroed so that no picture ever shows stale memory.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <memory>

namespace OXU {

// Bytes of one stored row: rows are padded to a multiple of four bytes.
int64_t RasterRowStride(int64_t width, int bitsPerPixel);

// Largest block, in bytes, that one image may allocate. The default keeps every image size
// within the 32-bit size fields of the image and its bitmap header.
int64_t GetRasterMemoryLimit();
void SetRasterMemoryLimit(int64_t bytes);

// The most pixels that one image read from a file may have, whatever its data: the page
// budget's raster pixels, since a page holds at least its one image. A few bytes that announce
// a huge picture are refused with it before any memory is taken.
constexpr int64_t kDefaultRasterPixelLimit = 100000000;
int64_t GetRasterPixelLimit();
void SetRasterPixelLimit(int64_t pixels);

struct RasterBlockFree {
  void operator()(uint8_t* block) const { std::free(block); }
};
using RasterBlock = std::unique_ptr<uint8_t[], RasterBlockFree>;

// A zeroed block of the given size; null when the size is not positive, passes the limit, or
// the memory cannot be had.
RasterBlock AllocateRasterBlock(int64_t bytes);

}  // namespace OXU
