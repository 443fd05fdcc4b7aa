#include "markup/model/RedlineRasterElement.h"

namespace OXU {

void CRedlineRasterElement::Reset() {
  ownedImage_.reset();
  image_ = nullptr;
  CRedlineElement::Reset();
}

void CRedlineRasterElement::SetOwnedImage(std::unique_ptr<CRasterImage> image) {
  ownedImage_ = std::move(image);
  image_ = ownedImage_.get();
}

void CRedlineRasterElement::ShowRecordImage(CRasterImage* image) {
  if (image != ownedImage_.get()) ownedImage_.reset();
  image_ = image;
}

}  // namespace OXU
