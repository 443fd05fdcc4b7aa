// Applying a page's clip records ahead of drawing: what a rectangular clip hides leaves the page,
// rasters across its edge keep only their visible part, and clip records that clip nothing go.
#pragma once

namespace OXU {

class ZODPage;

struct ZODClipPassResult {
  int removedElements = 0;     // drawings wholly outside the clip rectangle they are drawn under
  int removedClipRecords = 0;  // modify-clip records that clipped nothing
};

// The page's main list is rendered, element by element, into a clip collector set up for the
// page's extents on a 1600 x 2200 viewport. Drawings go as the collector sees them:
// - A plain drawing (never text, links, attributes or blocks) drawn under a rectangular
//   effective clip is removed when it lies wholly outside the rectangle, widened by one device
//   pixel and by the pen, as far as the renderer's culling widens for wide pens; one across the
//   edge is asked whether it is visible, so that embedded rasters crop themselves to the
//   rectangle.
// - A modify-clip record is removed when nothing drawn under it reached outside its clip (or
//   nothing was drawn), the clip it makes is no wider than the one before it (so that without
//   it nothing that showed is covered and nothing new shows), and the clip after its run does
//   not depend on it: the run ends at a pop restoring a clip saved before it, at a modify-clip
//   record that sets or clears the clip, or at the end of the list. Clip paths, saves and the
//   global clip are kept, as is every record under which something was drawn that the
//   collector cannot measure (logos, link areas, blocks, pens wider than the tolerance).
// Drawing the page gives the same pixels before and after.
ZODClipPassResult ApplyPageClips(ZODPage& page);

}  // namespace OXU
