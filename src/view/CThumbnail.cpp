/*
 * Fetches an entry's name and picture from the provider on demand, and keeps them until they are
 * cleared, discarded or rendered anew.
 */
#include "view/CThumbnail.h"

namespace OXU {

const DLString& CThumbnail::GetPageName() {
  if (pageName_.GetLength() == 0 && pageNames_ != nullptr && pageIndex_ >= 0) {
    // An empty answer is not remembered, so the next call asks again.
    pageNames_->GetThumbnailLabel(pageIndex_, pageName_);
    hasName_ = pageName_.GetLength() > 0;
  }
  return pageName_;
}

size_t CThumbnail::GetImageBytes() const {
  return image_ != nullptr && image_->GetImageSize() > 0 ? static_cast<size_t>(image_->GetImageSize()) : 0;
}

bool CThumbnail::Render(bool& thrown) {
  thrown = false;
  // Cleared before the attempt, so a failed page also leaves the queue.
  needsRendering_ = false;
  auto picture = std::make_unique<CColorRasterImageDC>();
  try {
    if (pageNames_ != nullptr) pageNames_->RenderThumbnail(pageIndex_, size_, *picture, 1);
  } catch (...) {
    // A page that throws would throw again on every tick: it stays failed until marked dirty.
    thrown = true;
  }
  if (thrown || picture->GetWidth() < 1 || picture->GetHeight() < 1 || picture->GetBits() == nullptr) {
    // A failure drops the earlier picture too.
    image_.reset();
    failed_ = true;
    return false;
  }
  image_ = std::move(picture);
  failed_ = false;
  return true;
}

void CThumbnail::Discard() {
  image_.reset();
  needsRendering_ = true;
}

}  // namespace OXU
