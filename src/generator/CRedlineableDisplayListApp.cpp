#include "generator/CRedlineableDisplayListApp.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "displaylist/elements/CDLUICallback.h"
#include "foundation/VirtualFile.h"
#include "raster/PngFile.h"

namespace OXU {

std::vector<CRedlineableDisplayListApp::ChangemarkEntry>::iterator CRedlineableDisplayListApp::FindChangemark(
    const GUID& guid) {
  return std::find_if(changemarks_.begin(), changemarks_.end(), [&guid](const ChangemarkEntry& entry) {
    return std::memcmp(&entry.guid, &guid, sizeof(GUID)) == 0;
  });
}

void CRedlineableDisplayListApp::AddChangemark(ZODRedlineDocument* document, const GUID* guid, int32_t value) {
  const GUID key = guid != nullptr ? *guid : GUID{};
  if (FindChangemark(key) != changemarks_.end()) return;
  changemarks_.push_back(ChangemarkEntry{document, key, value});
}

void CRedlineableDisplayListApp::RemoveChangemark(const GUID* guid) {
  if (guid == nullptr) return;
  const auto found = FindChangemark(*guid);
  if (found != changemarks_.end()) changemarks_.erase(found);
}

namespace {

bool DecodePng(const void* data, uint32_t size, CColorRasterImage& image) {
  OXU_FILE* file = VFileOpenMemory(data, size);
  if (file == nullptr) return false;
  const bool read = ReadPngImage(file, image);
  std::free(file);
  return read;
}

}  // namespace

void CRedlineableDisplayListApp::LoadOverlayImages() {
  CDLUICallback* callback = GetUICallback();
  if (overlayImagesLoaded_ || callback == nullptr) return;
  const void* data[3] = {nullptr, nullptr, nullptr};
  uint32_t sizes[3] = {0, 0, 0};
  if (!callback->GetOverlayImages(data, sizes)) return;
  const bool supplied = std::all_of(data, data + 3, [](const void* block) { return block != nullptr; }) &&
                        std::all_of(sizes, sizes + 3, [](uint32_t size) { return size != 0; });
  if (supplied && DecodePng(data[0], sizes[0], overlayImages_[0])) {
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

}  // namespace OXU
