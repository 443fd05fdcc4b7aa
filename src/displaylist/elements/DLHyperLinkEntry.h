// One hyperlink or attribute block of a page's hyperlink list.
#pragma once

#include "foundation/DLString.h"
#include "geometry/DLRect.h"

namespace OXU {

struct DLHyperLinkEntry {
  DLRect extents;
  DLString text;
  int linkType = 0;
};

}  // namespace OXU
