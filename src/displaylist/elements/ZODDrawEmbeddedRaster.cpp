/*
 * Holds a colour image in a display-list element, reads and writes it as unpadded rows, draws it,
 * and offers operations that change its pixels. The bytesPerPixel_ field steers the depth of each
 * image made by NewImage, so it has to be set before that call and kept in step when the image is
 * replaced. Pixel rows in a record are width times bytes per pixel long, whatever stride the image
 * uses in memory. Joining and clipping build a new image where needed and swap it in only once it
 * is complete.
 */
#include "displaylist/elements/ZODDrawEmbeddedRaster.h"

#include <cmath>
#include <cstring>
#include <vector>

#include "displaylist/elements/ZODDumpList.h"
#include "displaylist/elements/ZODEmbeddedRasterJoin.h"
#include "displaylist/elements/ZODTypeCodes.h"
#include "raster/ColorRasterImage.h"
#include "render/ZODRenderer.h"

namespace OXU {

namespace {

// Limits the raster that receives a join, not the one being added. A receiver 999 pixels wide may
// still take in a neighbour of 500 columns, while one of 1000 is refused.
constexpr int kMaxJoinReceiverSide = 999;

}  // namespace

ZODDrawEmbeddedRaster::ZODDrawEmbeddedRaster() : ZODDrawEmbeddedRaster(TypeCode::kEmbeddedRaster) {}
ZODDrawEmbeddedRaster::ZODDrawEmbeddedRaster(uint32_t typeCode) : ZODEmbeddedRasterBase(typeCode) {}

CRasterImage* ZODDrawEmbeddedRaster::NewImage() const {
  auto* image = new CColorRasterImage();
  // Depends on bytesPerPixel_ as it stands at the call; any value other than 4 leaves the image at
  // its default depth.
  if (bytesPerPixel_ == 4) image->SetColorDepth(32);
  return image;
}

void ZODDrawEmbeddedRaster::Initialize(const void* record, const DLMatrix& matrix, ZODPageContext*) {
  const auto& insert = *static_cast<const DLInsertEmbeddedRaster*>(record);
  PlaceFromInsert(insert, matrix);
  // Must precede NewImage below, which picks the colour depth from it.
  bytesPerPixel_ = insert.bytesPerPixel;
  // The record's pixels may be this element's own (a raster placed anew): they stay alive
  // until they are copied.
  const OXUSmartPtr<CRasterImage> previous = raster_;
  CRasterImage* image = NewImage();
  raster_ = OXUSmartPtr<CRasterImage>(image);
  if (image->Create(width_, height_) && insert.pixels) image->SetBits(insert.pixels, insert.stride, bytesPerPixel_);
  // Taken from the image just made, because the stride of the record's pixels may differ from it.
  stride_ = image->GetStride();
  rop_ = insert.rop;
  RecomputeExtents();
}

void ZODDrawEmbeddedRaster::ReadFixedFields(CDLIOIn& in) {
  ReadPlacement(in);
  in.ReadValue(width_);
  in.ReadValue(height_);
  in.ReadValue(stride_);
  in.ReadValue(bytesPerPixel_);
  in.ReadValue(rop_);
}

// Sizes come from the image, so that a record never announces pixels it does not carry.
void ZODDrawEmbeddedRaster::WriteFixedFields(CDLIOOut& out) const {
  WritePlacement(out);
  const bool pixels = HasPixels();
  // With no pixels the three sizes are 0, but bytesPerPixel_ and rop_ are still written, so the
  // fixed part has the same fields either way.
  out.WriteValue(pixels ? static_cast<int32_t>(raster_->GetWidth()) : 0);
  out.WriteValue(pixels ? static_cast<int32_t>(raster_->GetHeight()) : 0);
  out.WriteValue(pixels ? stride_ : 0);
  out.WriteValue(bytesPerPixel_);
  out.WriteValue(rop_);
}

int ZODDrawEmbeddedRaster::FixedFieldsSize(const CDLIOSizes& sizes) const {
  // The five values are width, height, stride, bytes per pixel and raster operation, as in
  // ReadFixedFields.
  return RecordHeaderSize(sizes) + PlacementSize(sizes) + 5 * sizes.SizeOfValue(4);
}

void ZODDrawEmbeddedRaster::ReadPixels(CDLIOIn& in) {
  CRasterImage* image = NewImage();
  raster_ = OXUSmartPtr<CRasterImage>(image);
  // stride_ is not tested because it plays no part in reading: the row length comes from the width
  // and the bytes per pixel.
  if (width_ <= 0 || height_ <= 0 || bytesPerPixel_ <= 0) return;
  // Products in 64 bits: each factor is below 2^31, so neither can wrap.
  const int64_t rowBytes = int64_t{width_} * bytesPerPixel_;
  // The order matters: the product with the height is formed only after the row length alone has
  // passed its check.
  if (!in.CheckByteCount(rowBytes) || !in.CheckByteCount(rowBytes * height_) || !in.ChargePixels(width_, height_))
    return;
  const int32_t total = static_cast<int32_t>(rowBytes * height_);
  // Rows the image cannot take are still read, so that the records after this one stay in step.
  const bool fits = (bytesPerPixel_ == 3 || bytesPerPixel_ == 4) && image->Create(width_, height_);
  // Rows without padding lie in memory just as they do in the record, so one read takes them all.
  // A width of 4 at 3 bytes needs a stride of exactly 12 for this.
  if (fits && rowBytes == image->GetStride()) {
    in.ReadBytes(image->GetBits(), static_cast<int>(total));
    return;
  }
  // The rows read below leave the padding at the end of each image row untouched, so it is cleared
  // beforehand.
  if (fits) image->Fill(0);
  // Needed only when the image cannot take the pixels; every row then overwrites the same buffer.
  std::vector<uint8_t> scratch(fits ? 0 : static_cast<size_t>(rowBytes));
  for (int32_t y = 0; y < height_ && !in.IsBad(); ++y)
    in.ReadBytes(fits ? image->GetBits() + static_cast<size_t>(y) * image->GetStride() : scratch.data(),
                 static_cast<int>(rowBytes));
}

void ZODDrawEmbeddedRaster::Read(CDLIOIn& in, int32_t, ZODPageContext*) {
  ReadFixedFields(in);
  ReadPixels(in);
  RecomputeExtents();
}

void ZODDrawEmbeddedRaster::Write(CDLIOOut& out) {
  WriteRecordHeader(out);
  WriteFixedFields(out);
  if (!HasPixels()) return;
  // Padding is left out, as ReadPixels expects. A row of 5 pixels at 3 bytes is written as 15
  // bytes even if the image's stride is 16.
  const int rowBytes = raster_->GetWidth() * raster_->GetBytesPerPixel();
  if (rowBytes == raster_->GetStride()) {
    out.WriteBytes(raster_->GetBits(), rowBytes * raster_->GetHeight());
    return;
  }
  for (int y = 0; y < raster_->GetHeight(); ++y)
    out.WriteBytes(raster_->GetBits() + static_cast<size_t>(y) * raster_->GetStride(), rowBytes);
}

int ZODDrawEmbeddedRaster::ComputeRecordSize(const CDLIOSizes& sizes) {
  // Counts unpadded rows, just as Write puts them out; using the stride here would announce too
  // many bytes.
  const int pixels = HasPixels() ? raster_->GetWidth() * raster_->GetHeight() * raster_->GetBytesPerPixel() : 0;
  return StoreRecordSize(FixedFieldsSize(sizes) + pixels);
}

void ZODDrawEmbeddedRaster::Dump(ZODDumpList& dump) const {
  DumpCommonFields(dump, GetTypeCode() == TypeCode::kEmbeddedRaster ? u"Draw Embedded Raster"
                                                                     : u"Draw Embedded Raster Compressed");
  dump.AddField(u"Bytes per Pixel", static_cast<int>(bytesPerPixel_));
  dump.AddField(u"ROP", static_cast<int>(rop_));
}

bool ZODDrawEmbeddedRaster::IsEqual(const ZODElement* other) const {
  if (!ZODElement::IsEqual(other)) return false;
  const auto& raster = *static_cast<const ZODDrawEmbeddedRaster*>(other);
  return MatricesNearlyEqual(matrix_, raster.matrix_) && rop_ == raster.rop_;
}

void ZODDrawEmbeddedRaster::Render(ZODRenderer& renderer, const ZODElement*) {
  if (!renderer.IsDrawingEnabled() || renderer.IsCulled(&extents_, nullptr, nullptr, true) || !raster_) return;
  renderer.DrawRaster(raster_.Get(), &matrix_, &color_, opacity_, rop_, nullptr);
}

bool ZODDrawEmbeddedRaster::CollectColors(ZODColorSet& colors) {
  return raster_ && CollectImageColors(*raster_, color_, colors);
}

bool ZODDrawEmbeddedRaster::GetOpaqueRectangle(DLRect& rect) {
  // Four-byte images are refused because their pixels may be transparent. The matrix must be
  // right-angled, since the corner box of a slanted image would also cover area outside it.
  if (!HasPixels() || raster_->GetBytesPerPixel() != 3 || !matrix_.IsRightAngled() || rop_ != kRopSourceCopy ||
      opacity_ != 1.0f)
    return false;
  rect = ImageCornerBox(matrix_, raster_->GetWidth(), raster_->GetHeight());
  return true;
}

void ZODDrawEmbeddedRaster::SetRaster(const OXUSmartPtr<CRasterImage>& image, const DLMatrix* matrix) {
  if (!image || !matrix) return;
  // Follows the incoming image, so that records and later NewImage calls use its pixel size.
  bytesPerPixel_ = image->GetBytesPerPixel();
  TakeRaster(image, *matrix);
}

void ZODDrawEmbeddedRaster::ToInsertRecord(DLInsertEmbeddedRaster& record) const {
  FillInsert(record);
  record.rop = rop_;
  record.bytesPerPixel = bytesPerPixel_;
}

void ZODDrawEmbeddedRaster::GetAverageColor(DLColor& color) {
  color = DLColor();
  if (!HasPixels()) return;
  // A one-bit image has no colour bytes to add up, so its drawing colour is the answer.
  if (raster_->GetBitsPerPixel() == 1) {
    color = color_;
    return;
  }
  // The bytes keep the image's memory order.
  const int bytes = raster_->GetBytesPerPixel();
  // Only the first three bytes of a pixel are summed, so alpha has no effect. The division drops
  // the fraction: two pixels with 255 and 0 average to 127.
  uint64_t sums[3] = {};
  for (int y = 0; y < raster_->GetHeight(); ++y) {
    const uint8_t* row = raster_->GetBits() + static_cast<size_t>(y) * raster_->GetStride();
    for (int x = 0; x < raster_->GetWidth(); ++x)
      for (int c = 0; c < 3; ++c) sums[c] += row[x * bytes + c];
  }
  const uint64_t count = uint64_t(raster_->GetWidth()) * raster_->GetHeight();
  color = DLColor(uint8_t(sums[0] / count), uint8_t(sums[1] / count), uint8_t(sums[2] / count));
}

void ZODDrawEmbeddedRaster::ClipToPolygon(const DLPoint* points, int count) {
  // One-bit images are turned away because the code below treats the image as a CColorRasterImage.
  if (!points || count < 3 || !HasPixels() || raster_->GetBitsPerPixel() == 1) return;
  DLMatrix toPixels(matrix_);
  // matrix_ takes image coordinates to the page, so the polygon needs the inverse; without one,
  // nothing is changed.
  if (!toPixels.Invert()) return;
  std::vector<POINT> pixels(static_cast<size_t>(count));
  for (int i = 0; i < count; ++i) {
    const DLPoint p = toPixels.TransformPoint(points[i]);
    // Image y runs opposite to the row order, hence the flip: with height_ 100, a y of 30 becomes
    // row 70. The casts drop the fraction.
    pixels[static_cast<size_t>(i)] = POINT{static_cast<LONG>(p.x), static_cast<LONG>(height_ - p.y)};
  }
  auto& source = static_cast<CColorRasterImage&>(*raster_);
  // Clearing needs an alpha channel, so a 3-byte image is first copied into an opaque 4-byte one.
  // If that cannot be created, the element keeps its old image.
  if (source.GetBytesPerPixel() == 3) {
    auto* alpha = new CColorRasterImage();
    alpha->SetColorDepth(32);
    if (!alpha->Create(source.GetWidth(), source.GetHeight())) {
      delete alpha;
      return;
    }
    alpha->SetDpi(source.GetDpi());
    alpha->CopyOpaqueFrom(source);
    bytesPerPixel_ = 4;
    ReplaceImage(alpha);
  }
  // The image is fetched from raster_ again because source still refers to the one that
  // ReplaceImage may have swapped out.
  static_cast<CColorRasterImage&>(*raster_).ClearAlphaOutsidePolygon(pixels.data(), count);
  PixelsChanged();
}

bool ZODDrawEmbeddedRaster::CanJoin(const ZODDrawEmbeddedRaster& other) const {
  DLInsertEmbeddedRaster o;
  other.ToInsertRecord(o);
  // These values exist once per element, so two rasters that differ in one of them cannot share a
  // joined image. Equal bytes per pixel also matter to JoinImages, which copies both with one
  // pixel size.
  return o.bytesPerPixel == bytesPerPixel_ && o.rop == rop_ && o.opacity == opacity_ &&
         DLColor(o.color[0], o.color[1], o.color[2]) == color_ && o.pixels && HasPixels() &&
         width_ <= kMaxJoinReceiverSide && height_ <= kMaxJoinReceiverSide;
}

bool ZODDrawEmbeddedRaster::JoinImages(const ZODDrawEmbeddedRaster& other) {
  RasterJoinPlan plan;
  if (!PlanRasterJoin(matrix_, width_, height_, other.matrix_, other.width_, other.height_, false, plan)) return false;
  auto* joined = static_cast<CColorRasterImage*>(NewImage());
  if (!joined->Create(plan.width, plan.height)) {
    delete joined;
    return false;
  }
  joined->Fill(0);
  joined->SetDpi(raster_->GetDpi());
  const int bytes = joined->GetBytesPerPixel();
  const auto place = [&](const CRasterImage& image, int atX, int atY) {
    // Columns beyond the right edge of the plan are cut: 10 columns placed at 95 in a width of 100
    // leave 5. A negative column start skips the whole image, while rows are tested one at a time.
    const int columns = std::min(image.GetWidth(), plan.width - atX);
    if (atX < 0 || columns <= 0) return;
    for (int y = 0; y < image.GetHeight(); ++y) {
      if (atY + y < 0 || atY + y >= plan.height) continue;
      std::memcpy(joined->GetBits() + static_cast<size_t>(atY + y) * joined->GetStride() + size_t(atX) * bytes,
                  image.GetBits() + static_cast<size_t>(y) * image.GetStride(), size_t(columns) * bytes);
    }
  };
  place(*raster_, plan.thisX, plan.thisY);
  // Placed second, so where the two overlap the other raster's pixels remain.
  place(*other.raster_, plan.otherX, plan.otherY);
  // The palette has to be copied before ReplaceImage, while raster_ still holds the old image.
  if (raster_->GetPaletteSize() > 0) joined->SetPalette(raster_->GetPalette(), raster_->GetPaletteSize(), 3);
  matrix_ = plan.matrix;
  ReplaceImage(joined);
  return true;
}

bool ZODDrawEmbeddedRaster::MergeAdjacent(ZODDrawEmbeddedRaster* other) {
  return other && other != this && CanJoin(*other) && JoinImages(*other);
}

}  // namespace OXU
