// FFsJpx: JPXDecode (reading only) on OpenJPEG. The whole JPEG 2000 file or codestream is
// decoded at once; rows of interleaved 8-bit grey, RGB or CMYK samples are then delivered.
#pragma once

#include "pdfengine/ffs/ffsfilter.h"

namespace pdfengine {

class FFsJpx : public FFswEOD {
  GCO_CLASS(FFsJpx)

 public:
  // Class operation 5: mode must be FFS_READ. Decodes at once unless decoding on first read is
  // set. Data that does not decode raises IOError (Error) "JPX decode failed"; an image of
  // another colour space "unexpected color space", without the components its colour space
  // needs "missing component", with components that are subsampled, offset, not 8-bit or
  // signed "invalid image attributes"; one of more than kMaxSamples samples LimitCheck
  // (FFsError), before its pixels are decoded.
  static constexpr int64_t kMaxSamples = int64_t{1} << 27;
  static FFsJpx* New(FFs* file, uint32_t mode);
  static bool GetDeferDecode();              // 7
  static void SetDeferDecode(bool defer);    // 8

  void Close() override;        // 9: the image is let go
  int Fill() override;          // 19: one row
  int FlushBuffer() override;   // 20: fatal
  // 21: 1 with the decoded image's size, all its components and the depth of the first; 0 with
  // 0, 0, 3, 8 before decoding.
  int GetImageInfo(int32_t* width, int32_t* height, int32_t* components, int32_t* bits) const;

 protected:
  ~FFsJpx() override;

 private:
  void Decode();
  void FreeImage();

  void* fImage = nullptr;  // the decoded opj_image_t
  int fUsed = 0;           // components delivered: 1, 3 or 4
  int fComponent[4] = {};  // the image components delivered, in output order
  int32_t fWidth = 0, fHeight = 0, fNextRow = 0;
};

}  // namespace pdfengine
