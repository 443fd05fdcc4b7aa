/*
 * Fills a corner logo from a loader's insert record or from a stored record, and writes, dumps,
 * measures and draws it. Both ways in end with the same three members set: position, hyperlink and
 * an image object that may hold no pixels. Write and Read share one field order, and
 * ComputeRecordSize adds up those same fields, so a change to the layout has to be made in all
 * three together.
 */
#include "displaylist/elements/ZODDrawRasterLogo.h"

#include <cstring>
#include <vector>

#include "displaylist/elements/ZODDisplayList.h"
#include "displaylist/elements/ZODDumpList.h"
#include "displaylist/elements/ZODPageContext.h"
#include "displaylist/elements/ZODTypeCodes.h"
#include "raster/JpegFile.h"
#include "raster/RasterImageDC.h"
#include "render/ZODRenderer.h"

namespace OXU {

namespace {

constexpr int kLogoGroup = 2;

// Read can deliver a position from 0 to 255, so the range test keeps a value such as 7 from
// indexing past the four names.
const char16_t* PositionName(int32_t position) {
  static const char16_t* const kNames[] = {u"DLRLP_UPPERLEFT", u"DLRLP_UPPERRIGHT", u"DLRLP_LOWERLEFT",
                                           u"DLRLP_LOWERRIGHT"};
  return position >= 0 && position < 4 ? kNames[position] : u"invalid position";
}

struct ImageSize {
  int32_t width = 0;
  int32_t height = 0;
  int32_t bytesPerPixel = 0;
  bool operator==(const ImageSize&) const = default;
};

// A missing image counts as 0 by 0 by 0, which lets Write, Dump, IsEqual and ComputeRecordSize go
// without null checks of their own.
ImageSize SizeOf(const CRasterImage* image) {
  if (!image) return {};
  return {image->GetWidth(), image->GetHeight(), image->GetBytesPerPixel()};
}

}  // namespace

ZODDrawRasterLogo::ZODDrawRasterLogo() : ZODElementDrawable(TypeCode::kRasterLogo) {}
// Defined here because the header only forward-declares the image class, and unique_ptr needs the
// complete type to delete it.
ZODDrawRasterLogo::~ZODDrawRasterLogo() = default;

void ZODDrawRasterLogo::Initialize(const void* record, const DLMatrix&, ZODPageContext*) {
  const auto& insert = *static_cast<const DLInsertRasterLogo*>(record);
  position_ = insert.position;
  hyperlink_ = DLString(insert.hyperlink ? insert.hyperlink : u"");
  if (!image_) image_ = std::make_unique<CColorRasterImageDC>();
  // A file that cannot be decoded leaves no half-read picture behind.
  if (!insert.jpegPath || !LoadJpegImage(*image_, insert.jpegPath, nullptr))
    image_ = std::make_unique<CColorRasterImageDC>();
}

void ZODDrawRasterLogo::ReadPixels(CDLIOIn& in, int32_t width, int32_t height, int32_t bytesPerPixel) {
  if (width <= 0 || height <= 0 || bytesPerPixel <= 0 || bytesPerPixel > 4) return;
  // Widened before multiplying: 40000 by 20000 pixels at 4 bytes make 3,200,000,000 bytes, more
  // than an int32_t holds.
  const int64_t rowBytes = int64_t{width} * bytesPerPixel;
  if (!in.CheckByteCount(rowBytes * height) || !in.ChargePixels(width, height)) return;
  // Pixels an image of this pixel size cannot take are still read, and dropped.
  const bool fits = image_->GetBytesPerPixel() == bytesPerPixel && image_->Create(width, height);
  std::vector<uint8_t> row(static_cast<size_t>(rowBytes));
  for (int32_t y = 0; y < height && !in.IsBad(); ++y) {
    in.ReadBytes(row.data(), static_cast<int>(rowBytes));
    // Rows arrive packed but lie a stride apart in the image, so each is copied to its own start.
    if (fits) std::memcpy(image_->GetBits() + static_cast<size_t>(y) * image_->GetStride(), row.data(), row.size());
  }
}

void ZODDrawRasterLogo::Read(CDLIOIn& in, int32_t, ZODPageContext*) {
  uint8_t position = 0;
  in.ReadValue(position);
  position_ = position;
  in.ReadString(hyperlink_);
  if (!image_) image_ = std::make_unique<CColorRasterImageDC>();
  int32_t width = 0, height = 0, rowLength = 0, bytesPerPixel = 0;
  in.ReadValue(width);
  in.ReadValue(height);
  in.ReadValue(rowLength);
  in.ReadValue(bytesPerPixel);
  // Must come before ReadPixels, which drops the pixels when the image's pixel size differs from
  // the record's.
  if (bytesPerPixel == 4) image_->SetColorDepth(32);
  // The row length is only tested, never used to step through the data. A logo written without an
  // image has four zeros here and ends at this point.
  if (width < 1 || height < 1 || rowLength < 1 || bytesPerPixel < 1) return;
  ReadPixels(in, width, height, bytesPerPixel);
}

void ZODDrawRasterLogo::Write(CDLIOOut& out) {
  WriteRecordHeader(out);
  out.WriteValue(static_cast<uint8_t>(position_));
  out.WriteString(hyperlink_);
  const ImageSize size = SizeOf(image_.get());
  const int32_t stride = image_ ? image_->GetStride() : 0;
  out.WriteValue(size.width);
  out.WriteValue(size.height);
  out.WriteValue(stride);
  out.WriteValue(size.bytesPerPixel);
  // Only the pixels of a row are written, although the stride goes into the header: 5 pixels of 3
  // bytes give 15 bytes a row, whatever padding follows in memory.
  const int packed = size.width * size.bytesPerPixel;
  for (int32_t y = 0; y < size.height; ++y)
    out.WriteBytes(image_->GetBits() + static_cast<size_t>(y) * stride, packed);
}

void ZODDrawRasterLogo::Dump(ZODDumpList& dump) const {
  const ImageSize size = SizeOf(image_.get());
  dump.AddTitle(u"Draw Raster Logo");
  dump.AddField(u"Position", DLString(PositionName(position_)));
  dump.AddField(u"Hyperlink", hyperlink_);
  dump.AddField(u"Width", size.width);
  dump.AddField(u"Height", size.height);
  dump.AddField(u"Bytes per Pixel", size.bytesPerPixel);
}

bool ZODDrawRasterLogo::IsEqual(const ZODElement* other) const {
  return ZODElement::IsEqual(other) &&
         SizeOf(static_cast<const ZODDrawRasterLogo*>(other)->image_.get()) == SizeOf(image_.get());
}

int ZODDrawRasterLogo::ComputeRecordSize(const CDLIOSizes& sizes) {
  const ImageSize size = SizeOf(image_.get());
  return StoreRecordSize(RecordHeaderSize(sizes) + sizes.SizeOfValue(1) + sizes.SizeOfString(hyperlink_) +
                         4 * sizes.SizeOfValue(4) + size.bytesPerPixel * size.width * size.height);
}

bool ZODDrawRasterLogo::AddToPage(ZODPageContext* page) {
  if (page) page->GetDisplayList().InsertBeforeEnd(this);
  return false;
}

void ZODDrawRasterLogo::Render(ZODRenderer& renderer, const ZODElement*) {
  if (!renderer.IsDrawingEnabled()) return;
  renderer.BeginElementGroup(kLogoGroup, kLogoGroup, this);
  renderer.DrawRasterLogo(image_.get(), position_);
  renderer.EndElementGroup();
}

}  // namespace OXU
