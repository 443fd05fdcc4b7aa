// One level of an image's reduction pyramid, and where a drawing of an image lands in a target.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/wintypes.h"

namespace OXU {

// Level 0 is the image itself; level k (1 to 7) is the image halved k times, stored with spare
// columns and rows so that reductions and drawing may read a little past the picture's edge.
struct RasterLevel {
  int32_t stride = 0;
  std::vector<uint8_t*> rows;  // memory row 0 first; empty while the level is absent
  int32_t width = 0;
  int32_t height = 0;
  uint8_t* pixels = nullptr;

  bool Exists() const { return !rows.empty(); }
};

// The geometry that every drawing of an image into a target starts from.
struct RasterDrawMapping {
  // Target pixels the image covers, in memory rows (y up): bottom row first, top exclusive.
  RECT target{};
  // Source position per target pixel to the right and per target row up.
  float stepX[2] = {0.0f, 0.0f};
  float stepY[2] = {0.0f, 0.0f};
  // Source position of the target pixel corner (left, bottom).
  float origin[2] = {0.0f, 0.0f};
  // Lengths of the image's width and height after the matrix.
  float scaledWidth = 0.0f;
  float scaledHeight = 0.0f;
  // The image is turned by about a quarter turn: walk the target by columns.
  bool quarterTurn = false;
  // The image misses the target.
  bool outside = false;
};

}  // namespace OXU
