// The image row pipeline. Every raster the engine reads, converts or writes travels as rows
// through a chain of images: a source hands out rows on request, a target takes them, and a
// filter is a source that pulls rows from its upstream and changes them on the way. The
// consumer at the end pulls; nothing runs ahead. Rows handed from a source are packed at the
// data bytes per row, back to back; BytesPerRow only describes rows inside streams and buffers.
#pragma once

#include <cstdint>

#include "pdfengine/gco/gcobase.h"
#include "pdfengine/gfx/clr.h"

namespace pdfengine {

class FFs;
class ImageBuffer;
class ImageSource;
class ImageTarget;

// How an image is masked.
enum ImageMaskKind : int32_t {
  kImageNotMasked = 0,
  kImageStencil = 1,        // the image is itself a stencil mask
  kImageColorKey = 3,       // ColorKey ranges
  kImageMaskImage = 4,      // a stencil mask image in Mask
  kImageComputedMask = 5,   // a stencil computed from the colour key, in Mask
  kImageSoftMask = 6,       // a soft mask image in Mask
};

struct ImageInfo {
  int32_t Width = 0;
  int32_t Height = 0;
  int32_t NComponents = 0;
  int32_t BitsPerComponent = 0;
  int32_t BytesPerRow = 0;
  int32_t RowAlignment = 0;  // > 0: rows padded to a multiple; 0: tight; < 0: BytesPerRow kept
  int32_t Orientation = 0;
  Clr* ColorSpace = nullptr;  // the object that set it owns the reference
  int32_t DecodeCount = 0;
  double Decode[MAX_COLOR_COMPONENTS][2] = {};
  int32_t MaskKind = kImageNotMasked;
  class Image* Mask = nullptr;  // owned by the image that set it
  int32_t ColorKey[2 * MAX_COLOR_COMPONENTS] = {};
  int32_t SourceTag = 0;
};

// The data bytes of one row: (Width × NComponents × BitsPerComponent + 7) / 8, in 64 bits so
// that sizes from files cannot wrap.
inline int64_t IMAGE_DATABYTES_PERROW(const ImageInfo* info) {
  return (int64_t{info->Width} * info->NComponents * info->BitsPerComponent + 7) / 8;
}

class Image : public Generic {
  GCO_CLASS(Image)

 public:
  // Class operation 5: completes BytesPerRow (see the record) and answers the data bytes per
  // row, or BytesPerRow when the creator gave it. A given BytesPerRow below the data bytes is
  // fatal; a row past the 32-bit range raises LimitCheck (GXE).
  static int32_t InitInfo(ImageInfo* info);

  const ImageInfo* GetInfo() const { return &Info; }  // 4
  virtual ImageSource* AsSource() { return nullptr; }  // 5
  virtual ImageTarget* AsTarget() { return nullptr; }  // 6
  virtual ImageBuffer* AsBuffer() { return nullptr; }  // 7

  ImageInfo Info;

 protected:
  ~Image() override = default;
};

class ImageSource : public Image {
  GCO_CLASS(ImageSource)

 public:
  ImageSource* AsSource() override { return this; }
  // 8: up to n rows into dst, packed; fewer (0 included) when the image ended or ran short.
  virtual int32_t ReadRows(uint8_t* dst, int32_t n) = 0;
};

class ImageTarget : public Image {
  GCO_CLASS(ImageTarget)

 public:
  ImageTarget* AsTarget() override { return this; }
  // 8: takes up to n packed rows from src; fewer when it can take no more.
  virtual int32_t WriteRows(const uint8_t* src, int32_t n) = 0;
};

// A source over an upstream source, which it owns.
class ImageSourceFilter : public ImageSource {
  GCO_CLASS(ImageSourceFilter)

 public:
  // Class operation 6: a filter of class c over source (its reference taken over), its info a
  // copy of the source's.
  static ImageSourceFilter* New(ClassRecord* c, ImageSource* source);

  ImageSource* Source = nullptr;
  const ImageInfo* SourceInfo = nullptr;

 protected:
  ~ImageSourceFilter() override;
};

// A filter that pulls one upstream row at a time into its row buffer and converts it.
class ImageSourceRow : public ImageSourceFilter {
  GCO_CLASS(ImageSourceRow)

 public:
  // Class operation 6: null (the source released) when a row has no bytes.
  static ImageSourceRow* New(ClassRecord* c, ImageSource* source);

  int32_t ReadRows(uint8_t* dst, int32_t n) override;  // 8
  int NextRow();                                       // 9: 1 with a row, 0 at the end
  virtual void ConvertRow(uint8_t* dst);               // 10: copies the row

  uint8_t* RowBuffer = nullptr;
  int32_t RowIndex = 0;
  int32_t DataBytesPerRow = 0;

 protected:
  ~ImageSourceRow() override;
  // For converter constructors: the info now describes the output; BytesPerRow is recomputed.
  void OutputChanged();
};

// Rows read from a filtered stream.
class FFsImageSource : public ImageSource {
  GCO_CLASS(FFsImageSource)

 public:
  // Class operation 6: over stream (its reference taken over), with a copy of info when given.
  static FFsImageSource* New(ClassRecord* c, const ImageInfo* info, FFs* stream);

  int32_t ReadRows(uint8_t* dst, int32_t n) override;  // 8
  FFs* GetStream() const { return Stream; }            // 9
  void SkipRest();                                     // 10: the stream is left behind the image

  FFs* Stream = nullptr;
  int32_t RowIndex = 0;

 protected:
  ~FFsImageSource() override;
};

// Rows written to a filtered stream.
class FFsImageTarget : public ImageTarget {
  GCO_CLASS(FFsImageTarget)

 public:
  static FFsImageTarget* New(ClassRecord* c, const ImageInfo* info, FFs* stream);  // 6

  int32_t WriteRows(const uint8_t* src, int32_t n) override;  // 8

  FFs* Stream = nullptr;

 protected:
  ~FFsImageTarget() override;
};

class JpegImageSource : public FFsImageSource {
  GCO_CLASS(JpegImageSource)

 public:
  static JpegImageSource* OpenFile(const char* path);   // 7: null when it cannot be opened
  static JpegImageSource* FromStream(FFs* decoder);     // 8: the decoder's reference taken over
};

class JpegImageTarget : public FFsImageTarget {
  GCO_CLASS(JpegImageTarget)

 public:
  // 7: 8 bits with 1, 3 or 4 components (else fatal); null when the file cannot be made.
  static JpegImageTarget* CreateFile(const ImageInfo* info, const char* path);
  static JpegImageTarget* FromStream(FFs* encoder);  // 8
};

}  // namespace pdfengine
