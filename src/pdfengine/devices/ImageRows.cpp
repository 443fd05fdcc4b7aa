#include "pdfengine/devices/ImageRows.h"

#include "pdfengine/gfx/clr.h"
#include "pdfengine/gfx/imageconv.h"
#include "pdfengine/gfx/imagesize.h"
#include "pdfengine/gfx/imaging.h"

namespace pdfengine {

ImageSource* ImageRows_AsRgb(ImageSource* source, bool keepDepth) {
  const ImageInfo* info = source->GetInfo();
  const int32_t depth = keepDepth && info->BitsPerComponent == 16 ? 16 : 8;
  const double* decode = info->DecodeCount ? &info->Decode[0][0] : nullptr;
  Clr* space = info->ColorSpace;
  // Stencils come out as masks are shown: the samples that paint white, the others black.
  double stencil[2] = {1, 0};
  if (info->MaskKind == kImageStencil) {
    if (decode) stencil[0] = decode[1], stencil[1] = decode[0];
    decode = stencil;
  }
  // Palette indices keep their values; other samples scale to the full range of the depth.
  const bool indices = space && space->Family() == kClrIndexed;
  source = ImageDecoder::New(source, depth, indices, decode, nullptr);
  while (auto* indirect = gco_Cast<ClrIndirect>(source->GetInfo()->ColorSpace)) {
    source = ImageResolveIndirect::New(source, indirect);
  }
  const int32_t components = source->GetInfo()->NComponents;
  if (components != 3) {
    if (ImageSource* rgb = ImageColorConverter::New(source, components == 4 ? kLayoutCmyk : kLayoutGray, kLayoutRgb)) {
      source = rgb;
    }
  }
  return source;
}

ImageSource* ImageRows_Alpha(ImageSource* mask, bool stencil, int32_t width, int32_t height) {
  const ImageInfo* info = mask->GetInfo();
  double decode[2] = {0, 1};
  if (info->DecodeCount) decode[0] = info->Decode[0][0], decode[1] = info->Decode[0][1];
  if (stencil) decode[0] = 1 - decode[0], decode[1] = 1 - decode[1];
  ImageSource* alpha = ImageDecoder::New(mask, 8, false, decode, nullptr);
  if (alpha->GetInfo()->NComponents != 1) {
    if (ImageSource* gray = ImageColorConverter::New(alpha, alpha->GetInfo()->NComponents == 4 ? kLayoutCmyk : kLayoutRgb, kLayoutGray)) {
      alpha = gray;
    }
  }
  if (alpha->GetInfo()->Width != width || alpha->GetInfo()->Height != height) {
    ImageInfo target = *alpha->GetInfo();
    target.Width = width;
    target.Height = height;
    target.BytesPerRow = 0;
    alpha = SizeImageSource::New(alpha, &target);
  }
  return alpha;
}

}  // namespace pdfengine
