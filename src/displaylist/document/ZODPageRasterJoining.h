// Joining the strips of a raster: loaders emit a scanned image as bands of embedded rasters, one
// record each; joined, the page draws it as one image with one blit and writes one record.
#pragma once

namespace OXU {

class ZODPage;

// Joins every embedded raster with the records that follow it in a run of one family (colour
// or one-bit, plain or compressed) as far as the rasters abut, deleting each raster joined in,
// and repeats until a pass joins nothing. Answers how many rasters were joined in.
int JoinAdjacentRasters(ZODPage& page);

}  // namespace OXU
