/*
 * Carries raster rows between byte streams and the code that consumes or produces them, and fixes
 * how many bytes each row occupies. InitInfo settles BytesPerRow when an image is made, and the
 * stream source and target later derive the padding between rows from it. Row filters pull from
 * their upstream one row at a time through a private buffer. An image owns the stream or source
 * handed to it, so a constructor that fails gives that reference up by releasing the half-made
 * object. JPEG images are ordinary stream images whose stream is a codec.
 */
#include "pdfengine/gfx/imaging.h"

#include <cstring>

#include "pdfengine/ffs/ffs.h"
#include "pdfengine/ffs/ffsbase.h"
#include "pdfengine/ffs/ffsjpeg.h"
#include "pdfengine/gco/errmgr.h"
#include "pdfengine/gco/rt_alloc.h"

namespace pdfengine {

GCO_DEFINE_CLASS(Image, Generic);
GCO_DEFINE_CLASS(ImageSource, Image);
GCO_DEFINE_CLASS(ImageTarget, Image);
GCO_DEFINE_CLASS(ImageSourceFilter, ImageSource);
GCO_DEFINE_CLASS(ImageSourceRow, ImageSourceFilter);
GCO_DEFINE_CLASS(FFsImageSource, ImageSource);
GCO_DEFINE_CLASS(FFsImageTarget, ImageTarget);
GCO_DEFINE_CLASS(JpegImageSource, FFsImageSource);
GCO_DEFINE_CLASS(JpegImageTarget, FFsImageTarget);

namespace {

// Rows in streams carry at most this much padding after their data.
constexpr int32_t kMaxPadding = 8;

// Refuses negative dimensions as well as rows past 32 bits, so callers can use the result directly
// as a length.
int32_t CheckedRowBytes(const ImageInfo* info) {
  const int64_t t = IMAGE_DATABYTES_PERROW(info);
  if (info->Width < 0 || info->NComponents < 0 || info->BitsPerComponent < 0 || t > INT32_MAX) {
    RaiseError<GXE>(GXE::LimitCheck);
  }
  return static_cast<int32_t>(t);
}

// The padding after each row of a stream: BytesPerRow less the data bytes, refused when it is
// negative or past what the format pads.
int32_t Padding(const ImageInfo* info, int32_t dataBytes) {
  const int64_t padding = int64_t{info->BytesPerRow} - dataBytes;
  // Only 0 to 7 pass, so the count fits the kMaxPadding-byte arrays of ReadRows and WriteRows.
  if (padding < 0 || padding >= kMaxPadding) RaiseError<GXE>(GXE::RangeCheck);
  return static_cast<int32_t>(padding);
}

}  // namespace

// Chooses between three layouts. A negative RowAlignment keeps a nonzero BytesPerRow, a positive
// one rounds up, and zero makes rows tight even if the creator had filled BytesPerRow in.
int32_t Image::InitInfo(ImageInfo* info) {
  if (info->MaskKind < 0 || info->MaskKind > kImageSoftMask) RaiseError<GXE>(GXE::RangeCheck);
  const int32_t t = CheckedRowBytes(info);
  if (info->BytesPerRow != 0 && info->RowAlignment < 0) {
    rt_Check(info->BytesPerRow >= t, "assert: info->BytesPerRow >= t");
    return info->BytesPerRow;
  }
  if (info->RowAlignment > 0) {
    // The mask needs a power of two. With 30 data bytes and an alignment of 4, (30 + 3) & ~3 makes
    // BytesPerRow 32 while the result stays 30.
    const int64_t aligned = (int64_t{t} + info->RowAlignment - 1) & ~int64_t{info->RowAlignment - 1};
    if (aligned > INT32_MAX) RaiseError<GXE>(GXE::LimitCheck);
    info->BytesPerRow = static_cast<int32_t>(aligned);
    return t;
  }
  info->BytesPerRow = t;
  return t;
}

ImageSourceFilter* ImageSourceFilter::New(ClassRecord* c, ImageSource* source) {
  auto* filter = static_cast<ImageSourceFilter*>(Generic::New(c));
  filter->Source = source;
  // Points into the source's own record, which stays valid because the filter holds the source
  // until its destructor.
  filter->SourceInfo = source->GetInfo();
  filter->Info = *source->GetInfo();
  return filter;
}

ImageSourceFilter::~ImageSourceFilter() { gco_Release(Source); }

ImageSourceRow* ImageSourceRow::New(ClassRecord* c, ImageSource* source) {
  auto* filter = static_cast<ImageSourceRow*>(ImageSourceFilter::New(c, source));
  filter->RowIndex = 0;
  // Cleared so that InitInfo computes the size afresh: upstream rows arrive packed, whatever the
  // stream's row length was.
  filter->Info.BytesPerRow = 0;
  try {
    filter->DataBytesPerRow = Image::InitInfo(&filter->Info);
  } catch (...) {
    filter->Release();
    throw;
  }
  if (filter->Info.BytesPerRow <= 0) {
    filter->Release();
    return nullptr;
  }
  filter->RowBuffer = static_cast<uint8_t*>(rt_alloc(filter->Info.BytesPerRow));
  return filter;
}

ImageSourceRow::~ImageSourceRow() { rt_free(RowBuffer); }

// RowBuffer keeps the size New gave it for upstream rows; only the output size changes here.
void ImageSourceRow::OutputChanged() {
  Info.BytesPerRow = 0;
  DataBytesPerRow = Image::InitInfo(&Info);
}

int ImageSourceRow::NextRow() {
  // Height + 1 marks the end for good, so later calls return without asking the source again. With
  // Height 2, the third call moves RowIndex from 2 to 3. A source that runs short leaves RowIndex
  // alone, and the next call tries again.
  if (RowIndex == Info.Height) RowIndex = Info.Height + 1;
  if (RowIndex > Info.Height) return 0;
  if (Source->ReadRows(RowBuffer, 1) == 0) return 0;
  ++RowIndex;
  return 1;
}

// The plain copy fits only while Info describes the same row as the upstream; a filter that
// changes the format overrides it.
void ImageSourceRow::ConvertRow(uint8_t* dst) { std::memcpy(dst, RowBuffer, DataBytesPerRow); }

int32_t ImageSourceRow::ReadRows(uint8_t* dst, int32_t n) {
  if (RowIndex > Info.Height) return 0;
  DataBytesPerRow = static_cast<int32_t>(IMAGE_DATABYTES_PERROW(&Info));
  int32_t done = 0;
  for (; done < n && NextRow(); ++done) {
    ConvertRow(dst);
    dst += DataBytesPerRow;
  }
  return done;
}

FFsImageSource* FFsImageSource::New(ClassRecord* c, const ImageInfo* info, FFs* stream) {
  auto* source = static_cast<FFsImageSource*>(Generic::New(c));
  source->Stream = stream;
  if (info) {
    source->Info = *info;
    try {
      // Runs on the copy, so the caller's record keeps its own BytesPerRow. Without info the
      // record stays all zero.
      Image::InitInfo(&source->Info);
    } catch (...) {
      source->Release();
      throw;
    }
  }
  return source;
}

FFsImageSource::~FFsImageSource() { gco_Release(Stream); }

// Height is not checked, so the caller must not ask for more rows than the image has, or the bytes
// behind it are consumed as rows. A row cut short, in its data or its padding, is not counted,
// though dst may already hold part of it.
int32_t FFsImageSource::ReadRows(uint8_t* dst, int32_t n) {
  const int32_t t = CheckedRowBytes(&Info);
  const int32_t padding = Padding(&Info, t);
  uint8_t skip[kMaxPadding];
  int32_t done = 0;
  for (; done < n; ++done) {
    if (Stream->Read(dst, t) < t) break;
    if (padding && Stream->Read(skip, padding) < padding) break;
    ++RowIndex;
    dst += t;
  }
  return done;
}

// Counts on RowIndex as ReadRows left it and skips whole stream rows, padding included: with 7 of
// 10 rows read and BytesPerRow 32, it consumes 96 bytes.
void FFsImageSource::SkipRest() {
  if (Info.BytesPerRow < 0) RaiseError<GXE>(GXE::RangeCheck);
  for (; RowIndex < Info.Height; ++RowIndex) {
    for (int32_t i = 0; i < Info.BytesPerRow; ++i) {
      if (FFS_GetC(Stream) < 0) return;
    }
  }
}

FFsImageTarget* FFsImageTarget::New(ClassRecord* c, const ImageInfo* info, FFs* stream) {
  auto* target = static_cast<FFsImageTarget*>(Generic::New(c));
  target->Stream = stream;
  target->Info = *info;
  try {
    Image::InitInfo(&target->Info);
  } catch (...) {
    target->Release();
    throw;
  }
  return target;
}

FFsImageTarget::~FFsImageTarget() { gco_Release(Stream); }

int32_t FFsImageTarget::WriteRows(const uint8_t* src, int32_t n) {
  const int32_t t = CheckedRowBytes(&Info);
  const int32_t padding = Padding(&Info, t);
  static const uint8_t kZeros[kMaxPadding] = {};
  int32_t done = 0;
  for (; done < n; ++done) {
    if (Stream->Write(src, t) < t) break;
    // Zeros fill the row up to BytesPerRow, so that a reader with the same info finds the next row
    // where it expects it.
    if (padding && Stream->Write(kZeros, padding) < padding) break;
    src += t;
  }
  return done;
}

namespace {

ImageInfo JpegInfo(FFsJpeg* codec) {
  ImageInfo info;
  int32_t width = 0, height = 0, components = 0;
  // When the codec cannot tell its dimensions they stay 0, and the image has no rows.
  if (codec->GetImageInfo(&width, &height, &components)) {
    info.Width = width;
    info.Height = height;
    info.NComponents = components;
  }
  info.BitsPerComponent = 8;
  info.BytesPerRow = info.Width * info.NComponents;
  return info;
}

}  // namespace

JpegImageSource* JpegImageSource::OpenFile(const char* path) {
  FFs* file = FFsOS::Open(path, FFS_READ);
  if (!file) return nullptr;
  FFsJpeg* decoder = nullptr;
  try {
    decoder = FFsJpeg::New(file, 0, 0, 0, FFS_READ);
  } catch (...) {
    file->Release();
    throw;
  }
  // This function's own reference to the file ends here; only the decoder is passed on.
  file->Release();
  if (!decoder) return nullptr;
  return FromStream(decoder);
}

JpegImageSource* JpegImageSource::FromStream(FFs* decoder) {
  auto* codec = gco_Cast<FFsJpeg>(decoder);
  const ImageInfo info = codec ? JpegInfo(codec) : ImageInfo{};
  return static_cast<JpegImageSource*>(FFsImageSource::New(Class(), &info, decoder));
}

JpegImageTarget* JpegImageTarget::CreateFile(const ImageInfo* info, const char* path) {
  ImageInfo copy = *info;
  // Forces tight rows, so that InitInfo replaces the caller's BytesPerRow and no padding bytes
  // reach the encoder as samples.
  copy.RowAlignment = 0;
  // Both checks come before the open, so unsuitable info never touches the path.
  rt_Check(copy.BitsPerComponent == 8, "assert: info.BitsPerComponent == 8");
  rt_Check(copy.NComponents == 1 || copy.NComponents == 3 || copy.NComponents == 4,
           "assert: info.NComponents == 1 || info.NComponents == 3 || info.NComponents == 4");
  FFs* file = FFsOS::Open(path, FFS_WRITE);
  if (!file) return nullptr;
  FFsJpeg* encoder = nullptr;
  try {
    encoder = FFsJpeg::New(file, copy.Width, copy.Height, copy.NComponents, FFS_WRITE);
  } catch (...) {
    file->Release();
    throw;
  }
  file->Release();
  if (!encoder) return nullptr;
  return static_cast<JpegImageTarget*>(FFsImageTarget::New(Class(), &copy, encoder));
}

JpegImageTarget* JpegImageTarget::FromStream(FFs* encoder) {
  auto* codec = gco_Cast<FFsJpeg>(encoder);
  const ImageInfo info = codec ? JpegInfo(codec) : ImageInfo{};
  return static_cast<JpegImageTarget*>(FFsImageTarget::New(Class(), &info, encoder));
}

}  // namespace pdfengine
