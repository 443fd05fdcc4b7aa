#include "ui/shell/ScrollBarThumb.h"

#include <algorithm>
#include <cstdlib>

namespace OXU {

ScrollBarThumb ThumbForExtent(float start, float end) {
  // Single precision throughout: 0.4995 of the page is position 500, as the view reports it.
  const float range = static_cast<float>(kScrollBarRange);
  ScrollBarThumb thumb;
  thumb.page = static_cast<int>((end - start) * range + 0.5f);
  thumb.position = static_cast<int>(start * range + 0.5f);
  if (std::abs(thumb.page + thumb.position - kScrollBarRange) < 2)
    thumb.page = std::min(kScrollBarRange, kScrollBarRange + 1 - thumb.position);
  return thumb;
}

}  // namespace OXU
