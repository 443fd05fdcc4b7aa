// PdfImage: the rows of an image XObject stream with its information record read from the image
// dictionary: size, depth, colour space (through the resources' colour-space factory), stencil
// flag, decode array, colour-key or stencil /Mask and /SMask.
#pragma once

#include "pdfengine/gfx/imaging.h"

namespace pdfengine {

class PdfStream;

class PdfImage : public FFsImageSource {
  GCO_CLASS(PdfImage)

 public:
  // A new source over the stream's decoded data. A dictionary that does not describe an image
  // the engine reads raises invalidresource (PDE), with what is wrong as its message; an image
  // (or mask) of more pixels than the page budget (the engine option PageMaxRasterPixels,
  // 100,000,000 unless set) raises LimitCheck (PDE) before any of its data is decoded.
  static PdfImage* New(PdfStream* stream);

 protected:
  ~PdfImage() override;

 private:
  static PdfImage* Read(PdfStream* stream, bool isMask);
};

}  // namespace pdfengine
