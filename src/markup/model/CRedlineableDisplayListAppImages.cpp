// The pictures the host supplies as PNG blocks: the changemark overlays, the busy pictures and
// the pointer picture. Each group is asked for on every request until it counts as loaded; the
// host gets its blocks back after each request.
#include <algorithm>
#include <cstdlib>

#include "displaylist/elements/CDLUICallback.h"
#include "foundation/VirtualFile.h"
#include "markup/model/CRedlineableDisplayListApp.h"
#include "raster/PngFile.h"

namespace OXU {

namespace {

bool DecodePng(const void* data, uint32_t size, CColorRasterImage& image) {
  OXU_FILE* file = VFileOpenMemory(data, size);
  if (file == nullptr) return false;
  const bool read = ReadPngImage(file, image);
  std::free(file);
  return read;
}

// Every block of the group is there, with a size.
template <size_t N>
bool AllSupplied(const void* const (&data)[N], const uint32_t (&sizes)[N]) {
  return std::all_of(data, data + N, [](const void* block) { return block != nullptr; }) &&
         std::all_of(sizes, sizes + N, [](uint32_t size) { return size != 0; });
}

// A picture the host's block decoded into; null for one that did not.
CColorRasterImage* Decoded(CColorRasterImage& image) {
  return image.GetBits() != nullptr && image.GetWidth() > 0 && image.GetHeight() > 0 ? &image : nullptr;
}

}  // namespace

// The overlays count only once the note and one of its frames decode.
void CRedlineableDisplayListApp::LoadOverlayImages() {
  CDLUICallback* callback = GetUICallback();
  if (overlayImagesLoaded_ || callback == nullptr) return;
  const void* data[3] = {nullptr, nullptr, nullptr};
  uint32_t sizes[3] = {0, 0, 0};
  if (!callback->GetOverlayImages(data, sizes)) return;
  if (AllSupplied(data, sizes) && DecodePng(data[0], sizes[0], overlayImages_[0])) {
    const bool frame = DecodePng(data[1], sizes[1], overlayImages_[1]);
    const bool highlighted = DecodePng(data[2], sizes[2], overlayImages_[2]);
    overlayImagesLoaded_ = frame || highlighted;
  }
  callback->ReservedNotifyA(data, sizes);
}

bool CRedlineableDisplayListApp::HasOverlayImages() {
  LoadOverlayImages();
  return overlayImagesLoaded_;
}

CColorRasterImage* CRedlineableDisplayListApp::GetOverlayImage(int index) {
  if (index < 0 || index > 2 || !HasOverlayImages()) return nullptr;
  return &overlayImages_[static_cast<size_t>(index)];
}

// The busy pictures count as soon as the host supplied all four, whether they decode or not.
void CRedlineableDisplayListApp::LoadBusyImages() {
  CDLUICallback* callback = GetUICallback();
  if (busyImagesLoaded_ || callback == nullptr) return;
  const void* data[4] = {nullptr, nullptr, nullptr, nullptr};
  uint32_t sizes[4] = {0, 0, 0, 0};
  if (!callback->GetBusyImages(data, sizes)) return;
  if (AllSupplied(data, sizes)) {
    for (size_t i = 0; i < busyImages_.size(); ++i) DecodePng(data[i], sizes[i], busyImages_[i]);
    busyImagesLoaded_ = true;
  }
  callback->ReservedNotifyB(data, sizes);
}

bool CRedlineableDisplayListApp::HasBusyImages() {
  LoadBusyImages();
  return busyImagesLoaded_;
}

CColorRasterImage* CRedlineableDisplayListApp::GetBusyImage(int index) {
  if (index < 0 || index > 3 || !HasBusyImages()) return nullptr;
  return Decoded(busyImages_[static_cast<size_t>(index)]);
}

CColorRasterImage* CRedlineableDisplayListApp::GetPointerImage() {
  CDLUICallback* callback = GetUICallback();
  if (!pointerImageLoaded_ && callback != nullptr) {
    const void* data = nullptr;
    uint32_t size = 0;
    if (callback->GetSingleImage(data, size)) {
      if (data != nullptr && size != 0) {
        DecodePng(data, size, pointerImage_);
        pointerImageLoaded_ = true;
      }
      callback->ReservedNotifyD(data, size);
    }
  }
  return pointerImageLoaded_ ? Decoded(pointerImage_) : nullptr;
}

}  // namespace OXU
