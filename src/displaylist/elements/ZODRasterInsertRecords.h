// The loader insert records of the raster elements. All four share the placement at their
// start: a matrix, or an origin with two axis vectors when the loader places the image by its
// corner and edges, and the ink colour of one-bit images.
#pragma once

#include <cstdint>

namespace OXU {

struct DLInsertDefineRasterImage {
  uint8_t color;  // nonzero: colour; 0: one-bit
  int32_t width;  // 0 when unknown
  int32_t height;
  uint8_t deleteFile;
  const char16_t* fileName;
};

struct DLInsertRasterReference {
  uint8_t matrixGiven;
  float origin[2];
  float xAxis[2];
  float yAxis[2];
  float matrix[6];  // m00, m01, m10, m11, m20, m21: image pixels to the loader's units
  uint8_t color[3];
  uint8_t deferred;
  const char16_t* fileName;
  float opacity;
  uint32_t rop;
  uint8_t deleteFile;
};

struct DLInsertEmbeddedRaster {
  uint8_t matrixGiven;
  float origin[2];
  float xAxis[2];
  float yAxis[2];
  float matrix[6];
  uint8_t color[3];
  float opacity;
  uint32_t rop;
  int32_t width;
  int32_t height;
  int32_t stride;  // of `pixels`
  int32_t bytesPerPixel;  // 3 or 4
  const uint8_t* pixels;  // height rows, `stride` bytes apart, in the image's memory order
  const char16_t* format;  // compressed records only: "icr", "jpg" or "jpeg"
  const uint8_t* palette;  // compressed records only: 3 bytes per entry, or null
  int32_t paletteCount;
};

struct DLInsertEmbeddedMonoRaster {
  uint8_t matrixGiven;
  float origin[2];
  float xAxis[2];
  float yAxis[2];
  float matrix[6];
  uint8_t color[3];
  float opacity;
  int32_t width;
  int32_t height;
  int32_t stride;
  const uint8_t* pixels;
};

}  // namespace OXU
