/*
 * Holds a one-bit image inside a display-list element and moves it between loader records, the
 * record stream and the renderer. The raw element stores padded rows, while the compressed one
 * stores an encoded file through encoded_; both put the same placement and size fields first. A
 * raw read takes width_, height_ and stride_ before the rows they measure, and recomputes the
 * extents last. When a raw record is written, the announced stride, the rows and the record size
 * must agree, so all three use the larger of stride_ and the packed stride.
 */
#include "displaylist/elements/ZODDrawEmbeddedMonoRaster.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <vector>

#include "displaylist/elements/ZODDumpList.h"
#include "displaylist/elements/ZODEmbeddedRasterJoin.h"
#include "displaylist/elements/ZODTypeCodes.h"
#include "geometry/GeometryTolerance.h"
#include "raster/MonochromeRasterImage.h"
#include "raster/RasterMemory.h"
#include "render/ZODRenderer.h"

namespace OXU {

namespace {

int32_t PackedStride(int32_t width) { return static_cast<int32_t>(RasterRowStride(width, 1)); }

// One stored row of a one-bit image, from its bitmap or its run row.
void ImageRow(const CMonochromeRasterImage& image, int y, std::vector<uint8_t>& row) {
  // Clearing first means bytes the image does not supply come out as zero: an 8-byte row filled
  // from an image with a stride of 4 ends in four zero bytes. A longer image stride is cut to the
  // row's size.
  std::fill(row.begin(), row.end(), 0);
  if (const uint8_t* bits = image.GetBits()) {
    const size_t count = std::min(row.size(), static_cast<size_t>(image.GetStride()));
    std::memcpy(row.data(), bits + static_cast<size_t>(y) * image.GetStride(), count);
    return;
  }
  // The buffer holds at least one packed row even when the caller's row is shorter, and only the
  // caller's part is copied out. If decoding fails, the row stays all zero.
  std::vector<uint8_t> decoded(std::max(row.size(), static_cast<size_t>(PackedStride(image.GetWidth()))));
  if (image.DecodeRunRow(y, decoded.data(), static_cast<int>(decoded.size())))
    std::memcpy(row.data(), decoded.data(), row.size());
}

}  // namespace

ZODDrawEmbeddedMonoRaster::ZODDrawEmbeddedMonoRaster() : ZODDrawEmbeddedMonoRaster(TypeCode::kEmbeddedMonoRaster) {}
ZODDrawEmbeddedMonoRaster::ZODDrawEmbeddedMonoRaster(uint32_t typeCode) : ZODEmbeddedRasterBase(typeCode) {}

CRasterImage* ZODDrawEmbeddedMonoRaster::NewImage() const { return new CMonochromeRasterImage(); }

void ZODDrawEmbeddedMonoRaster::Initialize(const void* record, const DLMatrix& matrix, ZODPageContext*) {
  const auto& insert = *static_cast<const DLInsertEmbeddedMonoRaster*>(record);
  // Placement comes first because Create below needs the size it supplies.
  PlaceFromInsert(insert, matrix);
  // The record's pixels may be this element's own (a raster placed anew): they stay alive
  // until they are copied.
  const OXUSmartPtr<CRasterImage> previous = raster_;
  CRasterImage* image = NewImage();
  raster_ = OXUSmartPtr<CRasterImage>(image);
  // When Create fails or the record has no pixels, nothing is copied, but raster_ still holds an
  // image object.
  if (image->Create(width_, height_) && insert.pixels) image->SetBits(insert.pixels, insert.stride, image->GetBytesPerPixel());
  stride_ = PackedStride(width_);
  RecomputeExtents();
}

// The order must match WriteFixedFields, and ReadPixels relies on all three values being loaded.
void ZODDrawEmbeddedMonoRaster::ReadFixedFields(CDLIOIn& in) {
  ReadPlacement(in);
  in.ReadValue(width_);
  in.ReadValue(height_);
  in.ReadValue(stride_);
}

void ZODDrawEmbeddedMonoRaster::WriteFixedFields(CDLIOOut& out) const {
  WritePlacement(out);
  // Without pixels all three sizes are written as 0, and Write then stops after the fixed fields.
  // On reading, ReadPixels returns at once for such a record, so both sides agree that no rows
  // follow.
  const bool pixels = HasPixels();
  out.WriteValue(pixels ? static_cast<int32_t>(raster_->GetWidth()) : 0);
  out.WriteValue(pixels ? static_cast<int32_t>(raster_->GetHeight()) : 0);
  // Must equal the row length used in Write and ComputeRecordSize. With stride_ 8 and a packed
  // stride of 4, the record announces 8 and each row takes 8 bytes; with stride_ 0 it falls back
  // to 4.
  out.WriteValue(pixels ? std::max(stride_, PackedStride(raster_->GetWidth())) : 0);
}

int ZODDrawEmbeddedMonoRaster::FixedFieldsSize(const CDLIOSizes& sizes) const {
  // The three 4-byte values are width, height and stride; a field added to ReadFixedFields and
  // WriteFixedFields has to be counted here too.
  return RecordHeaderSize(sizes) + PlacementSize(sizes) + 3 * sizes.SizeOfValue(4);
}

void ZODDrawEmbeddedMonoRaster::ReadPixels(CDLIOIn& in) {
  CRasterImage* image = NewImage();
  raster_ = OXUSmartPtr<CRasterImage>(image);
  // An empty image is already in place here, so a record without usable sizes leaves raster_ set
  // but without pixels.
  if (width_ <= 0 || height_ <= 0 || stride_ <= 0) return;
  // The product is formed in 64 bits, so two large 32-bit values cannot overflow it. Both checks
  // come before the image and the row buffer are allocated from sizes found in the stream.
  if (!in.CheckByteCount(int64_t{stride_} * height_) || !in.ChargePixels(width_, height_)) return;
  // Row by row, so that a stored size is believed only as far as the bytes are there; rows the
  // image cannot take are still read.
  const bool fits = image->Create(width_, height_);
  std::vector<uint8_t> row(static_cast<size_t>(stride_));
  // Stored rows and image rows may differ in length, so only the shorter length is copied: a
  // stored stride of 8 and an image stride of 4 copy 4 bytes, though all 8 are read.
  const size_t copied = fits ? std::min(row.size(), static_cast<size_t>(image->GetStride())) : 0;
  for (int32_t y = 0; y < height_ && !in.IsBad(); ++y) {
    in.ReadBytes(row.data(), stride_);
    if (fits) std::memcpy(image->GetBits() + static_cast<size_t>(y) * image->GetStride(), row.data(), copied);
  }
}

void ZODDrawEmbeddedMonoRaster::Read(CDLIOIn& in, int32_t, ZODPageContext*) {
  ReadFixedFields(in);
  ReadPixels(in);
  RecomputeExtents();
}

void ZODDrawEmbeddedMonoRaster::Write(CDLIOOut& out) {
  WriteRecordHeader(out);
  WriteFixedFields(out);
  if (!HasPixels()) return;
  const auto& image = static_cast<const CMonochromeRasterImage&>(*raster_);
  // The image may keep its rows as a bitmap or as runs; ImageRow turns either into one plain row
  // of the announced length, and the one buffer is reused for every row.
  std::vector<uint8_t> row(static_cast<size_t>(std::max(stride_, PackedStride(image.GetWidth()))));
  for (int y = 0; y < image.GetHeight(); ++y) {
    ImageRow(image, y, row);
    out.WriteBytes(row.data(), static_cast<int>(row.size()));
  }
}

int ZODDrawEmbeddedMonoRaster::ComputeRecordSize(const CDLIOSizes& sizes) {
  // Follows the same row length and height as Write. For stride_ 8, a packed stride of 4 and 10
  // rows, the pixels add 80 bytes.
  const int pixels =
      HasPixels() ? std::max(stride_, PackedStride(raster_->GetWidth())) * raster_->GetHeight() : 0;
  return StoreRecordSize(FixedFieldsSize(sizes) + pixels);
}

void ZODDrawEmbeddedMonoRaster::Dump(ZODDumpList& dump) const {
  // The compressed class calls this method too, so the type code chooses the title.
  DumpCommonFields(dump, GetTypeCode() == TypeCode::kEmbeddedMonoRaster ? u"Draw Embedded Mono Raster"
                                                                         : u"Draw Embedded Mono Raster Compressed");
}

bool ZODDrawEmbeddedMonoRaster::IsEqual(const ZODElement* other) const {
  // The base comparison has to succeed before the cast below, since other arrives as a plain
  // element.
  if (!ZODElement::IsEqual(other)) return false;
  const auto& raster = *static_cast<const ZODDrawEmbeddedMonoRaster*>(other);
  return MatricesNearlyEqual(matrix_, raster.matrix_) && color_ == raster.color_ && opacity_ == raster.opacity_;
}

void ZODDrawEmbeddedMonoRaster::Render(ZODRenderer& renderer, const ZODElement*) {
  if (!renderer.IsDrawingEnabled() || renderer.IsCulled(&extents_, nullptr, nullptr, true) || !raster_) return;
  // The background goes down before the raster, otherwise it would cover the ink. If no outline
  // can be had, the raster is still drawn.
  if (renderer.IsMonoRasterBackgroundOverridden()) {
    float corners[8];
    if (GetRasterOutline(corners)) DrawOneBitBackground(renderer, corners);
  }
  renderer.DrawRaster(raster_.Get(), &matrix_, &color_, opacity_, kRopSourceCopy, nullptr);
}

bool ZODDrawEmbeddedMonoRaster::CollectColors(ZODColorSet& colors) {
  colors.insert(color_);
  return false;
}

bool ZODDrawEmbeddedMonoRaster::IsDenseOpaqueRaster() const {
  return raster_ && NearlyEqual(opacity_, 1.0) && raster_->IsMostlyInk();
}

void ZODDrawEmbeddedMonoRaster::SetOverWhite(bool overWhite) {
  if (raster_) static_cast<CMonochromeRasterImage&>(*raster_).SetOpaqueBackground(overWhite);
}

void ZODDrawEmbeddedMonoRaster::SetRaster(const OXUSmartPtr<CRasterImage>& image, const DLMatrix* matrix) {
  if (image && matrix) TakeRaster(image, *matrix);
}

void ZODDrawEmbeddedMonoRaster::ToInsertRecord(DLInsertEmbeddedMonoRaster& record) const {
  FillInsert(record);
  // The pixels are the image's own rows, padding and all.
  record.stride = raster_ ? raster_->GetStride() : 0;
}

void ZODDrawEmbeddedMonoRaster::GetAverageColor(DLColor& color, float* coverage) {
  color = color_;
  if (coverage) *coverage = 0;
  // An element without pixels reports the plain ink colour and a coverage of 0; this also keeps
  // the division below from having a zero pixel count.
  if (!HasPixels()) return;
  const auto& image = static_cast<const CMonochromeRasterImage&>(*raster_);
  const int width = image.GetWidth();
  std::vector<uint8_t> row(static_cast<size_t>(PackedStride(width)));
  uint64_t ink = 0;
  for (int y = 0; y < image.GetHeight(); ++y) {
    ImageRow(image, y, row);
    // Every pixel of the row counts, the last partly used byte's too; the padding does not.
    for (int byte = 0; byte * 8 < width; ++byte) {
      const int used = std::min(8, width - byte * 8);
      ink += std::popcount(static_cast<unsigned>(row[byte] & ((1u << used) - 1)));
    }
  }
  // The share of pixels that carry no ink. In an 8 by 1 image with 2 ink pixels it is 0.75, so a
  // colour component of 0 becomes 191 and one of 255 stays 255.
  const double share = 1.0 - static_cast<double>(ink) / (double(width) * image.GetHeight());
  const auto lighten = [&](uint8_t c) { return static_cast<uint8_t>((255 - c) * share + c); };
  color = DLColor(lighten(color_.red), lighten(color_.green), lighten(color_.blue));
  if (coverage) *coverage = static_cast<float>(share);
}

bool ZODDrawEmbeddedMonoRaster::MergeAdjacent(ZODDrawEmbeddedMonoRaster* other) {
  // The joined image has a single ink colour and opacity, so both must match. Every test and the
  // allocation come before the first change, so a false result leaves this element as it was;
  // other is only read.
  if (!other || other == this || !HasPixels() || !other->HasPixels() || other->opacity_ != opacity_ ||
      other->color_ != color_)
    return false;
  RasterJoinPlan plan;
  if (!PlanRasterJoin(matrix_, width_, height_, other->matrix_, other->width_, other->height_, true, plan))
    return false;
  auto* joined = new CMonochromeRasterImage();
  if (!joined->Create(plan.width, plan.height)) {
    delete joined;
    return false;
  }
  // The new image starts out white, and the two sources are then combined into it one after the
  // other.
  joined->Fill(0xFFFFFF);
  joined->SetDpi(raster_->GetDpi());
  const auto place = [&](const CRasterImage& image, int x, int y) {
    // The top field takes the larger y. An image of 100 by 50 placed at x 20, y 10 gives left 20,
    // top 60, right 120, bottom 10.
    const RECT at{x, y + image.GetHeight(), x + image.GetWidth(), y};
    CMonochromeRasterImage::OrMonochromeInto(*joined, static_cast<const CMonochromeRasterImage&>(image), at);
  };
  place(*raster_, plan.thisX, plan.thisY);
  place(*other->raster_, plan.otherX, plan.otherY);
  matrix_ = plan.matrix;
  ReplaceImage(joined);
  return true;
}

// ---- compressed ----

ZODDrawEmbeddedMonoRasterCompressed::ZODDrawEmbeddedMonoRasterCompressed()
    : ZODDrawEmbeddedMonoRaster(TypeCode::kEmbeddedMonoRasterCompressed) {}

void ZODDrawEmbeddedMonoRasterCompressed::EncodeImage() {
  // Encoding is done on demand and skipped while the bytes are still valid. OnPixelsChanged
  // invalidates them, so the next size or write request encodes the changed image.
  if (encoded_.IsValid() || !raster_) return;
  encoded_.Encode(u"irl", [&](const char16_t* name) { return raster_->SaveToFile(name); });
}

void ZODDrawEmbeddedMonoRasterCompressed::DecodeImage(CDLIOIn* budget) {
  if (!raster_) return;
  // After a successful decode the image's own size replaces the one in the record; after a failed
  // one the record's values stay.
  if (encoded_.Decode(*raster_, u"irl", budget)) {
    width_ = raster_->GetWidth();
    height_ = raster_->GetHeight();
  }
}

void ZODDrawEmbeddedMonoRasterCompressed::Read(CDLIOIn& in, int32_t, ZODPageContext*) {
  ReadFixedFields(in);
  // Decode fills an existing image, so an empty one has to be in place before DecodeImage is
  // called.
  raster_ = OXUSmartPtr<CRasterImage>(NewImage());
  encoded_.Read(in);
  DecodeImage(&in);
  RecomputeExtents();
}

void ZODDrawEmbeddedMonoRasterCompressed::Write(CDLIOOut& out) {
  EncodeImage();
  WriteRecordHeader(out);
  WriteFixedFields(out);
  encoded_.Write(out);
}

int ZODDrawEmbeddedMonoRasterCompressed::ComputeRecordSize(const CDLIOSizes& sizes) {
  // The size depends on the encoded bytes, so they must exist before they are measured. Write
  // makes the same call, which does nothing if the bytes are still valid.
  EncodeImage();
  return StoreRecordSize(FixedFieldsSize(sizes) + encoded_.RecordSize(sizes));
}

void ZODDrawEmbeddedMonoRasterCompressed::Dump(ZODDumpList& dump) const {
  ZODDrawEmbeddedMonoRaster::Dump(dump);
  dump.AddField(u"Encoded Size", static_cast<int>(encoded_.GetBytes().size()));
}

}  // namespace OXU
