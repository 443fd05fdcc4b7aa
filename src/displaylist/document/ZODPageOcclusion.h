// Dropping what a page never shows: drawing records that a later opaque rectangle (a filled
// axis-aligned rectangle, an opaque raster) covers completely.
#pragma once

namespace OXU {

class ZODPage;

// Removes every graphic record of the main list that lies inside the opaque rectangle of a
// record drawn after it; answers how many were removed. Text stays: it is the page's text
// whether it shows or not. A raster reference hides content only when it covers more than
// 1/32 of the page; nothing hides content once a clip record was met, as clips make drawn
// areas smaller than their records say.
int RemoveOccludedContent(ZODPage& page);

}  // namespace OXU
