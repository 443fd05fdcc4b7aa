// The raster markup: an image placed on the page through the markup's matrix, one element unit
// per pixel. Its pixels live in the markup document's image records, referred to by GUID; an
// image loaded or copied but not yet bound to a record is owned by the markup.
//
// A one-bit picture paints its set pixels in the markup's colour, so the Color property applies
// to the markup exactly while its picture is one-bit.
#pragma once

#include <memory>

#include "markup/model/CRedlineElement.h"
#include "markup/model/RedlineElementTypes.h"
#include "raster/RasterImage.h"

namespace OXU {

class CRedlineRasterElement : public CRedlineElement {
 public:
  CRedlineRasterElement() : CRedlineElement(kRedlineRaster, u"Raster") {}
  // Leaves the users of its document's image record.
  ~CRedlineRasterElement() override;

  // Forgets the image (freeing an owned one), then the base reset.
  void Reset() override;
  // Legacy records place rasters through the document; every record is accepted.
  bool ReadMrk(ILegacyMarkupRecord& /*record*/, int /*flavour*/) override { return true; }

  // The picture's rectangle through the matrix; nothing without a picture.
  void ComputeBounds(DLRect& bounds) override;
  void ExtendWorldBounds(DLRect& bounds, bool& started) override;
  // Takes the picture of the document's record for ImageGuid when there is one.
  void SetOwner(ZODRedlinePage* page) override;
  // Gives a picture that no record holds yet a record (an equal picture's, or a new one).
  void BindDocumentResources() override;
  // A deep copy of the picture, owned by the copy until its page is set.
  std::unique_ptr<CRedlineElement> Clone() const override;
  bool XmlRead(const CXMLElement& element) override;
  // Nothing without pixels: the picture itself goes to the document's "ImageList".
  void XmlWrite(CXMLElement& parent) const override;
  void Draw(ZODRenderer* renderer, float scale) override;
  // The colour of a one-bit picture, or the palette of a colour one (quantised to 256 colours
  // when it has none); always false.
  bool CollectColors(RedlineColorSet& colors) const override;
  bool UsesHighlightFill() const override;

  CRasterImage* GetImage() const { return image_; }
  const GUID& GetImageGuid() const { return imageGuid_; }
  // Takes the image; the markup owns it until a document record replaces it.
  void SetOwnedImage(std::unique_ptr<CRasterImage> image);
  // Shows an image of the document's records, which the markup does not own.
  void ShowRecordImage(CRasterImage* image);
  // Loads the picture of a file into the document's image records: the same unchanged file, or
  // an equal picture, shares one record. Nothing without a path, page or document; a file that
  // is no PNG, JPEG or BMP, or that does not load, leaves the markup without a picture.
  void LoadImageFile(const DLString& path);
  // Size in pixels and resolution (96 when the picture reports none); false without a picture.
  bool GetRasterExtent(int& width, int& height, int& dpi) const;

 private:
  // The picture's four corners in world units.
  bool ImageCorners(DLPoint corners[4]) const;
  // The Color property applies while the picture is one-bit.
  void FollowImageDepth();

  std::unique_ptr<CRasterImage> ownedImage_;
  CRasterImage* image_ = nullptr;
  GUID imageGuid_{};
};

}  // namespace OXU
