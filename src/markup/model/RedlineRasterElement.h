// The raster markup: an image placed on the page through the markup's matrix. Its pixels live
// in the markup document's image records, referred to by GUID; an image loaded or copied but
// not yet bound to a record is owned by the markup.
#pragma once

#include <memory>

#include "markup/model/CRedlineElement.h"
#include "markup/model/RedlineElementTypes.h"
#include "raster/RasterImage.h"

namespace OXU {

class CRedlineRasterElement : public CRedlineElement {
 public:
  CRedlineRasterElement() : CRedlineElement(kRedlineRaster, u"Raster") {}

  // Forgets the image (freeing an owned one), then the base reset.
  void Reset() override;
  // Legacy records place rasters through the document; every record is accepted.
  bool ReadMrk(ILegacyMarkupRecord& /*record*/, int /*flavour*/) override { return true; }

  CRasterImage* GetImage() const { return image_; }
  const GUID& GetImageGuid() const { return imageGuid_; }
  // Takes the image; the markup owns it until a document record replaces it.
  void SetOwnedImage(std::unique_ptr<CRasterImage> image);
  // Shows an image of the document's records, which the markup does not own.
  void ShowRecordImage(CRasterImage* image);
  // Loads the picture of a file into the document's image records: the same unchanged file, or
  // an equal picture, shares one record. Nothing without a path, page or document.
  void LoadImageFile(const DLString& path);

 protected:
  std::unique_ptr<CRasterImage> ownedImage_;
  CRasterImage* image_ = nullptr;
  GUID imageGuid_{};
};

}  // namespace OXU
