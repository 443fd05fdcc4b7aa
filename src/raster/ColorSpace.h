// One node of the colour quantiser's octree: a cell of the colour cube, halved along each of the
// three channels per level. Only the quantiser builds, walks and deletes nodes.
#pragma once

#include <array>
#include <cstdint>
#include <memory>

namespace OXU {

struct CColorSpace {
  CColorSpace* parent = nullptr;
  // Child k covers the half cell with bits (k >> 2, (k >> 1) & 1, k & 1) of (c0, c1, c2).
  std::array<std::unique_ptr<CColorSpace>, 8> children;
  bool leaf = false;
  int childCount = 0;
  // The palette entry of a leaf; an inner node answers its nearest child's entry.
  int paletteIndex = 0;
  // Sum of the weights of every colour inserted through this node.
  int64_t weight = 0;
  int depth = 1;  // the root is depth 1
  int shift = 7;  // 8 - depth
  int size = 128;  // 256 >> depth
  std::array<uint8_t, 3> colour{127, 127, 127};
  std::array<uint8_t, 3> pathBits{1, 1, 1};

  // The index of the child cell that (c0, c1, c2), the colour's bits below this level, falls in.
  int ChildIndex(int c0, int c1, int c2) const {
    return ((c0 >> shift) << 2) | ((c1 >> shift) << 1) | (c2 >> shift);
  }
  bool HasChildren() const { return childCount > 0; }
};

}  // namespace OXU
