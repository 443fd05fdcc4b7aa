// The pictures of pages a view drew before, each with everything its drawing depended on, so
// that a page shown again as it was (the same place, zoom, layers and colours, nothing changed
// in the document or the settings since) is copied instead of drawn: paging back and forth
// costs a copy. A few pictures are kept, within a bound of memory; the oldest goes first.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>

#include "geometry/DLColor.h"
#include "geometry/DLMatrix.h"
#include "raster/RasterImageDC.h"
#include "render/ZODLayerVisibilityTable.h"
#include "render/ZODRenderState.h"
#include "render/ZODViewState.h"

namespace OXU {

// What a page's picture shows besides the page itself: the view's switches and colours.
struct ZODPictureInputs {
  bool monochrome = false;
  bool thinLines = false;
  bool lineweights = false;
  bool smoothing = false;
  bool highQuality = false;
  bool textVisible = true;
  bool backgroundOverride = false;
  DLColor background;
  DLColor collision;
  bool monoRasterOverride = false;
  DLColor monoRasterColor;
  bool operator==(const ZODPictureInputs&) const = default;
};

class ZODPagePictures {
 public:
  static constexpr size_t kMostPictures = 2;
  static constexpr size_t kMostBytes = size_t{16} << 20;

  struct Picture {
    int page = -1;
    ZODViewState state;
    ZODLayerVisibilityTable layers;
    ZODPictureInputs inputs;
    // The view's count of changes to what pages draw, when it was drawn.
    uint64_t generation = 0;
    // The renderer's state after the page: the colours markups and highlights take over it.
    ZODRenderState renderState;
    DLMatrix imageToPage;
    std::unique_ptr<CColorRasterImageDC> image;
  };

  // Keeps a copy of the image as the picture (without its image); a picture larger than the
  // bound is not kept.
  void Keep(Picture picture, const CColorRasterImage& image);
  // The kept picture drawn as asked, or null.
  const Picture* Find(int page, const ZODViewState& state, const ZODLayerVisibilityTable& layers,
                      const ZODPictureInputs& inputs, uint64_t generation) const;
  void Clear() { pictures_.clear(); }
  size_t Count() const { return pictures_.size(); }

 private:
  std::deque<Picture> pictures_;  // newest first
};

}  // namespace OXU
