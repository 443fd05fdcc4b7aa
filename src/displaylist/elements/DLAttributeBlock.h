// One drawn attribute block of a page: the key of the block (the start attribute and the
// chain of block inserts it was reached through), its highlight colour and its measured extents.
#pragma once

#include "foundation/DLString.h"
#include "geometry/DLColor.h"
#include "geometry/DLRect.h"

namespace OXU {

class ZODDrawStartAttrib;

struct DLAttributeBlock {
  DLString key;
  bool colorFlag = false;
  DLColor color;
  ZODDrawStartAttrib* start = nullptr;  // not owned
  DLRect extents;
};

}  // namespace OXU
