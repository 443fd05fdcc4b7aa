// One highlighted stretch of page text, as a view keeps its text selection and search hits:
// characters first..last (inclusive) of a page's text, in a colour. A redaction candidate's
// flag marks one the caller counts when it is dropped.
#pragma once

#include <cstdint>

#include "geometry/DLColor.h"

namespace OXU {

struct ZODTextHighlight {
  int32_t page = 0;
  int32_t first = 0;
  int32_t last = 0;
  DLColor colour;
  uint8_t flag = 0;

  void Set(int32_t atPage, int32_t from, int32_t to, const DLColor& in) {
    page = atPage;
    first = from;
    last = to;
    colour = in;
  }
};

}  // namespace OXU
