// Where a scroll bar's thumb sits for a visible part of the page: the bars work in thousandths
// of the page (range 0 to 1000).
#pragma once

namespace OXU {

struct ScrollBarThumb {
  int page = 0;
  int position = 0;
};

constexpr int kScrollBarRange = 1000;

// The thumb for the visible part from `start` to `end` (fractions of the page). A view that
// reaches the page end fills the bar to its end despite rounding; the thumb is never longer
// than the whole page.
ScrollBarThumb ThumbForExtent(float start, float end);

}  // namespace OXU
