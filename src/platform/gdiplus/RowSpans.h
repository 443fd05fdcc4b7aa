// The columns of each pixel row of a canvas that drawing may have touched, bounded from the
// geometry handed to cairo, so that composing and clearing skip the rest of a large box (a thin
// diagonal line's box holds few of its pixels).
#pragma once

#include <vector>

#include "platform/gdiplus/Paint.h"
#include "platform/gdiplus/PathGeometry.h"

namespace oxu::gdiplus {

class RowSpans {
 public:
  // Columns [left, right) of the canvas.
  struct Span {
    int left;
    int right;
  };

  // No row touched.
  explicit RowSpans(const PixelGrid& grid);

  // Marks every pixel whose square comes within `reach` device pixels of an edge of the figures,
  // closing edges included: all that filling them, or stroking them with an outline that far
  // from them, can cover, anti-aliased or not.
  void Add(const std::vector<Figure>& figures, double reach);

  // Empty when left >= right.
  const Span& Row(int j) const { return spans_[j]; }
  int Height() const { return static_cast<int>(spans_.size()); }

 private:
  void AddSegment(DPoint a, DPoint b, double reach);

  PixelGrid grid_;
  std::vector<Span> spans_;
};

}  // namespace oxu::gdiplus
