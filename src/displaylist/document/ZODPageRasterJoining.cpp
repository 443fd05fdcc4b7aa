/*
 * Makes passes over a page's display list in which each embedded raster takes in its followers
 * through MergeAdjacent, and the records taken in are deleted. Join refuses a pair that is not of
 * one family, since the merge casts both to that family's class. The outer loop repeats the pass
 * while it still joins something.
 */
#include "displaylist/document/ZODPageRasterJoining.h"

#include <iterator>

#include "displaylist/document/ZODPage.h"
#include "displaylist/elements/ZODDrawEmbeddedMonoRaster.h"
#include "displaylist/elements/ZODDrawEmbeddedRaster.h"
#include "displaylist/elements/ZODTypeCodes.h"

namespace OXU {

namespace {

using namespace TypeCode;

bool IsColourRaster(const ZODElement* element) {
  const uint32_t code = element ? element->GetTypeCode() : 0;
  return code == kEmbeddedRaster || code == kEmbeddedRasterCompressed;
}

bool IsMonoRaster(const ZODElement* element) {
  const uint32_t code = element ? element->GetTypeCode() : 0;
  return code == kEmbeddedMonoRaster || code == kEmbeddedMonoRasterCompressed;
}

// Joins `next` into `raster` when both are of one family and abut.
bool Join(ZODElement* raster, ZODElement* next) {
  if (IsColourRaster(raster) && IsColourRaster(next))
    return static_cast<ZODDrawEmbeddedRaster*>(raster)->MergeAdjacent(static_cast<ZODDrawEmbeddedRaster*>(next));
  if (IsMonoRaster(raster) && IsMonoRaster(next))
    return static_cast<ZODDrawEmbeddedMonoRaster*>(raster)->MergeAdjacent(
        static_cast<ZODDrawEmbeddedMonoRaster*>(next));
  return false;
}

// One pass over the list: each raster takes in its followers for as long as they join.
int JoinPass(ZODDisplayList& list) {
  int joined = 0;
  for (auto it = list.GetBeginNode(); it != list.GetEndNode(); ++it) {
    // The follower is looked up afresh from `it`, because a deleted node's iterator cannot be
    // advanced. When A takes in B and then C, the pass counts 2.
    for (auto next = std::next(it); next != list.GetEndNode() && Join(*it, *next); next = std::next(it)) {
      list.DeleteAt(next);
      ++joined;
    }
  }
  return joined;
}

}  // namespace

int JoinAdjacentRasters(ZODPage& page) {
  ZODDisplayList& list = page.GetDisplayList();
  list.Rewind();
  // A raster that refused its follower may accept it once that follower has grown.
  int total = 0;
  while (const int joined = JoinPass(list)) total += joined;
  list.Rewind();
  return total;
}

}  // namespace OXU
