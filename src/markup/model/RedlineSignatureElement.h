// The signature markup: a box that a user is asked to sign. Before signing it shows a yellow
// placeholder with a label naming the kind of item (signature, initials, name, date, seal or
// title); once signed it shows the signer's picture fitted into the box and records who signed
// and when. "Signed" only means that picture, time and signer are present: nothing verifies it.
// Its stored view starts as a unit page shown fitted in a unit viewport.
#pragma once

#include <memory>

#include "markup/model/CRedlineElement.h"
#include "markup/model/RedlineElementTypes.h"
#include "raster/ColorRasterImage.h"

namespace OXU {

class CRedlineSignatureElement : public CRedlineElement {
 public:
  CRedlineSignatureElement();

  bool UsesHighlightFill() const override { return true; }
  // Ignored once signed; otherwise sets the property and the label of the type.
  void SetSignatureType(RedlineSignatureType value) override;
  void SetProperties(const CRedlineElementProperties& properties) override;
  std::unique_ptr<CRedlineElement> Clone() const override;
  bool CollectColors(RedlineColorSet& colors) const override;
  void Draw(ZODRenderer* renderer, float scale) override;
  // The picture travels as a PNG data URI in the "image" child.
  void XmlWrite(CXMLElement& parent) const override;
  // False, with warning 21, for an "image" that is no PNG or JPEG data URI.
  bool XmlRead(const CXMLElement& element) override;

  bool RewriteTexts(const MarkupTextRewrite& rewrite) override {
    const bool changed = CRedlineElement::RewriteTexts(rewrite);
    return rewrite(Signer) || changed;
  }

  bool HasSignature() const;
  // Drops the picture; a non-empty path loads a new one from that file.
  void LoadSignatureImage(const DLString& path);
  // Drops the picture; keeps a copy of a given one.
  void SetSignatureImage(const CColorRasterImage* image);
  CColorRasterImage* GetSignatureImage() const { return image_.get(); }
  // The matrix that places the image centred in the box, as large as fits and turned with it.
  void FitImageMatrix(DLMatrix& out, const CRasterImage& image) const;
  const DLString& GetLabel() const { return label_; }

  // Set by the controller on the item to sign next.
  bool CurrentItem = false;
  // Seconds since 1970 (UTC); 0 while unsigned.
  int32_t SignedTime = 0;
  DLString Signer;

 private:
  std::unique_ptr<CColorRasterImage> image_;
  DLString label_;
};

}  // namespace OXU
