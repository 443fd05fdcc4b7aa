#include "view/ZODPagePictures.h"

#include <algorithm>

namespace OXU {
namespace {

// A picture shows the page through its transform onto the device rectangle; the rest of the
// state (the visible part, the scroll ranges, the inverse worked out again) follows from it.
bool DrawsAlike(const ZODViewState& a, const ZODViewState& b) {
  return a.CompareTransform(b) && a.GetZoom() == b.GetZoom() && a.GetRotation() == b.GetRotation();
}

size_t BytesOf(const CColorRasterImage& image) {
  return static_cast<size_t>(image.GetWidth()) * image.GetHeight() * static_cast<size_t>(image.GetBitsPerPixel() / 8);
}

}  // namespace

void ZODPagePictures::Keep(Picture picture, const CColorRasterImage& image) {
  const size_t bytes = BytesOf(image);
  if (bytes == 0 || bytes > kMostBytes) return;
  // The same page drawn the same way replaces its older picture.
  std::erase_if(pictures_, [&](const Picture& kept) {
    return kept.page == picture.page && DrawsAlike(kept.state, picture.state) && kept.generation == picture.generation;
  });
  auto copy = std::make_unique<CColorRasterImageDC>();
  copy->SetColorDepth(image.GetBitsPerPixel());
  if (!copy->Create(image.GetWidth(), image.GetHeight()) || !copy->CopyPixels(image)) return;
  picture.image = std::move(copy);
  pictures_.push_front(std::move(picture));
  size_t total = 0;
  for (size_t i = 0; i < pictures_.size(); ++i) {
    total += BytesOf(*pictures_[i].image);
    if (i >= kMostPictures || total > kMostBytes) {
      pictures_.resize(i);
      break;
    }
  }
}

const ZODPagePictures::Picture* ZODPagePictures::Find(int page, const ZODViewState& state,
                                                      const ZODLayerVisibilityTable& layers,
                                                      const ZODPictureInputs& inputs, uint64_t generation) const {
  for (const Picture& kept : pictures_)
    if (kept.page == page && kept.generation == generation && kept.inputs == inputs && DrawsAlike(kept.state, state) &&
        kept.layers.Equals(layers))
      return &kept;
  return nullptr;
}

}  // namespace OXU
