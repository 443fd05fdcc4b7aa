// Growing a box by a point, for the float and the double boxes alike.
#pragma once

namespace OXU {

// A box always starts from a real point, so the maximum moves only when the minimum did not.
template <typename Box, typename Point>
void GrowBounds(Box& box, const Point& p) {
  if (p.x < box.minX) {
    box.minX = p.x;
  } else if (p.x > box.maxX) {
    box.maxX = p.x;
  }
  if (p.y < box.minY) {
    box.minY = p.y;
  } else if (p.y > box.maxY) {
    box.maxY = p.y;
  }
}

}  // namespace OXU
