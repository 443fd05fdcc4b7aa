// The passes a page built by a loader goes through once before it is first written.
#pragma once

namespace OXU {

class ZODPage;

// Joins abutting raster strips, then applies the page's clips (what they hide goes, rasters
// across their edges are cropped, clips that clip nothing go); the page draws as before. Does
// nothing for a page read from a file or already finished. The text clean-up is not among them:
// it changes the page text, and the generator runs it when it builds text lines (or defers it).
void FinishPageContent(ZODPage& page);

}  // namespace OXU
