// The passes a page built by a loader goes through once before it is first written.
#pragma once

namespace OXU {

class ZODPage;

// Joins abutting raster strips, applies the page's clips (what they hide goes, rasters across
// their edges are cropped, clips that clip nothing go) and drops what later opaque records cover;
// the page draws as before. Then the text lines are built, with the text clean-up, unless the
// loader built them already. Does nothing for a page read from a file or already finished.
void FinishPageContent(ZODPage& page);

}  // namespace OXU
