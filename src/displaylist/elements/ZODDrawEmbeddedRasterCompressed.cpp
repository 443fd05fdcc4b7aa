/*
 * Stores a colour raster as the bytes of an image file, next to a format string that selects the
 * encoder and is also passed to the decoder. The pixels in raster_ and the bytes in encoded_ are
 * two forms of one image: bytes are made on demand for sizing and writing, and dropped when the
 * pixels change. A record holds the fixed fields, then the format, then the encoded bytes, and the
 * format must be read before decoding can start.
 */
#include "displaylist/elements/ZODDrawEmbeddedRaster.h"

#include <cstring>

#include "displaylist/elements/ZODDumpList.h"
#include "displaylist/elements/ZODTypeCodes.h"
#include "raster/ColorRasterImage.h"

namespace OXU {

namespace {

constexpr int kRecordJpegQuality = 75;

}  // namespace

ZODDrawEmbeddedRasterCompressed::ZODDrawEmbeddedRasterCompressed()
    : ZODDrawEmbeddedRaster(TypeCode::kEmbeddedRasterCompressed) {}

DLString ZODDrawEmbeddedRasterCompressed::FormatName() const {
  // Turns ".jpg" into "jpg". Only one dot goes, so "..jpg" becomes ".jpg". format_ itself is
  // unchanged and is written to the record as it was given.
  return format_.GetAt(0) == u'.' ? format_.Mid(1, format_.GetLength() - 1) : format_;
}

void ZODDrawEmbeddedRasterCompressed::Initialize(const void* record, const DLMatrix& matrix, ZODPageContext* page) {
  const auto& insert = *static_cast<const DLInsertEmbeddedRaster*>(record);
  format_ = DLString(insert.format ? insert.format : u"");
  ZODDrawEmbeddedRaster::Initialize(record, matrix, page);
  // The palette is set after the base call because that call creates the image it belongs to.
  if (raster_ && insert.palette && insert.paletteCount > 0)
    raster_->SetPalette(insert.palette, insert.paletteCount, bytesPerPixel_);
  encoded_.Invalidate();
}

void ZODDrawEmbeddedRasterCompressed::EncodeImage() {
  if (encoded_.IsValid() || !raster_) return;
  auto& image = static_cast<CColorRasterImage&>(*raster_);
  const DLString format = FormatName();
  encoded_.Encode(format.GetData(), [&](const char16_t* name) {
    // Returning false tells Encode that no file was written, which is the result for a format not
    // named here.
    if (format.Compare(u"icr") == 0) return image.SaveToFile(name);
    if (format.Compare(u"jpg") == 0 || format.Compare(u"jpeg") == 0) return image.SaveJpeg(name, kRecordJpegQuality);
    return false;
  });
}

void ZODDrawEmbeddedRasterCompressed::DecodeImage(CDLIOIn* budget) {
  if (!raster_) return;
  if (encoded_.Decode(*raster_, FormatName().GetData(), budget)) {
    width_ = raster_->GetWidth();
    height_ = raster_->GetHeight();
  }
}

void ZODDrawEmbeddedRasterCompressed::Read(CDLIOIn& in, int32_t, ZODPageContext*) {
  ReadFixedFields(in);
  raster_ = OXUSmartPtr<CRasterImage>(NewImage());
  in.ReadString(format_);
  encoded_.Read(in);
  if (encoded_.GetBytes().empty()) {
    // Marks the missing bytes as not valid, so that a later size or write request tries to encode
    // instead of taking them as finished.
    encoded_.Invalidate();
    return;
  }
  DecodeImage(&in);
  RecomputeExtents();
}

void ZODDrawEmbeddedRasterCompressed::Write(CDLIOOut& out) {
  EncodeImage();
  WriteRecordHeader(out);
  WriteFixedFields(out);
  out.WriteString(format_);
  encoded_.Write(out);
}

int ZODDrawEmbeddedRasterCompressed::ComputeRecordSize(const CDLIOSizes& sizes) {
  EncodeImage();
  return StoreRecordSize(FixedFieldsSize(sizes) + sizes.SizeOfString(format_) + encoded_.RecordSize(sizes));
}

void ZODDrawEmbeddedRasterCompressed::Dump(ZODDumpList& dump) const {
  ZODDrawEmbeddedRaster::Dump(dump);
  dump.AddField(u"Format", format_);
  dump.AddField(u"Encoded Size", static_cast<int>(encoded_.GetBytes().size()));
}

bool ZODDrawEmbeddedRasterCompressed::CanJoin(const ZODDrawEmbeddedRaster& other) const {
  // The base test must come first, as it makes sure both rasters have pixels before they are used
  // below.
  if (!ZODDrawEmbeddedRaster::CanJoin(other) || bytesPerPixel_ == 4) return false;
  const CRasterImage& mine = *raster_;
  const OXUSmartPtr<CRasterImage> theirs = other.GetRaster();
  const int count = mine.GetPaletteSize();
  if (theirs->GetPaletteSize() != count || theirs->GetBytesPerPixel() != mine.GetBytesPerPixel()) return false;
  // Pixels are copied unchanged when joining, so indices must mean the same colours in both. Each
  // entry takes 3 bytes: 16 entries compare 48. Without a palette there is nothing to compare.
  return count == 0 || std::memcmp(mine.GetPalette(), theirs->GetPalette(), static_cast<size_t>(count) * 3) == 0;
}

}  // namespace OXU
