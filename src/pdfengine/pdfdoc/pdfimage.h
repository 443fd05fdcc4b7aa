// PdfImage: the rows of an image XObject stream with its information record read from the image
// dictionary: size, depth, colour space (through the resources' colour-space factory), stencil
// flag, decode array, colour-key or stencil /Mask and /SMask.
#pragma once

#include "pdfengine/gfx/imaging.h"

namespace pdfengine {

class FFs;
class PdfDoc;
class PdfRes;
class PdfStream;

class PdfImage : public FFsImageSource {
  GCO_CLASS(PdfImage)

 public:
  // A new source over the stream's decoded data, named colour spaces found in the resources
  // (null: device spaces only). A dictionary that does not describe an image the engine reads
  // raises invalidresource (PDE), with what is wrong as its message; a decode array shorter
  // than the components raises SyntaxError; an image (or mask) of more pixels than the page
  // budget (the engine option PageMaxRasterPixels, 100,000,000 unless set) raises LimitCheck
  // (PDE) before any of its data is decoded. Data that cannot be opened gives null after the
  // warning "Image stream failed to open".
  static PdfImage* New(PdfStream* stream, PdfRes* resources = nullptr);
  // An inline image of a content stream standing after "BI": its dictionary up to "ID", and
  // its data, read into memory; the content is left after the "EI" that ends the image. A
  // content stream that ends before that "EI" raises IOError (PDE).
  static PdfImage* NewInline(PdfDoc* doc, PdfRes* resources, FFs* content);
  // An inline image's dictionary as the content wrote it, its data still encoded (read with
  // OpenReadRaw), for writers that put the image back into content; null for an XObject.
  PdfStream* GetInlineStream() const { return fInline; }

 protected:
  ~PdfImage() override;

 private:
  static PdfImage* Read(PdfStream* stream, PdfRes* resources, bool isMask, FFs* content);

  PdfStream* fInline = nullptr;
  FFs* fInlineData = nullptr;  // what the inline stream reads from
};

}  // namespace pdfengine
