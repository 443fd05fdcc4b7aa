/*
 * Keeps an in-memory image, its cached sizes, its placement matrix and its page extents in step
 * while the pixels are blanked, flipped, cropped or replaced. ReplaceImage and TakeRaster swap the
 * image, refresh the sizes, notify the derived class and recompute the extents. Edits in place end
 * in PixelsChanged instead, since size and placement stay as they were. TestVisibility maps a page
 * rectangle to pixels, cuts the image through CropImage and then adjusts the matrix to the part
 * that is kept.
 */
#include "displaylist/elements/ZODEmbeddedRasterBase.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "displaylist/elements/ZODDumpList.h"
#include "displaylist/elements/ZODPageContext.h"
#include "displaylist/elements/ZODRasterBlanking.h"
#include "raster/MonochromeRasterImage.h"
#include "raster/RasterMemory.h"

namespace OXU {

namespace {

// Only the off-diagonal terms are tested, so scaled or mirrored placements pass while a quarter
// turn does not.
bool Unrotated(const DLMatrix& m) {
  return std::fabs(static_cast<float>(m.m10())) < 1e-6f && std::fabs(static_cast<float>(m.m01())) < 1e-6f;
}

}  // namespace

bool ZODEmbeddedRasterBase::HasPixels() const {
  return raster_ && raster_->GetWidth() > 0 && raster_->GetHeight() > 0;
}

void ZODEmbeddedRasterBase::RecomputeExtents() { extents_ = ImageCornerBox(matrix_, width_, height_); }

// A null image is allowed and zeroes the sizes and the stride. The sizes are set first because
// RecomputeExtents reads them.
void ZODEmbeddedRasterBase::ReplaceImage(CRasterImage* image) {
  raster_ = OXUSmartPtr<CRasterImage>(image);
  width_ = image ? image->GetWidth() : 0;
  height_ = image ? image->GetHeight() : 0;
  stride_ = image ? static_cast<int32_t>(RasterRowStride(width_, image->GetBitsPerPixel())) : 0;
  OnPixelsChanged();
  RecomputeExtents();
}

// Needs a non-null image, unlike ReplaceImage. The matrix has to be in place before the extents
// are recomputed from it.
void ZODEmbeddedRasterBase::TakeRaster(const OXUSmartPtr<CRasterImage>& image, const DLMatrix& matrix) {
  matrix_ = matrix;
  raster_ = image;
  width_ = image->GetWidth();
  height_ = image->GetHeight();
  stride_ = static_cast<int32_t>(RasterRowStride(width_, image->GetBitsPerPixel()));
  OnPixelsChanged();
  RecomputeExtents();
}

void ZODEmbeddedRasterBase::DumpCommonFields(ZODDumpList& dump, const char16_t* title) const {
  dump.AddTitle(title);
  dump.AddField(u"Matrix", AffineMatrixText(matrix_));
  dump.AddField(u"Color", color_);
  dump.AddField(u"Opacity", opacity_);
  dump.AddField(u"Width", static_cast<int>(width_));
  dump.AddField(u"Height", static_cast<int>(height_));
  dump.AddField(u"Stride", static_cast<int>(stride_));
}

// Both levels are told: the image through NotePixelsChanged, then the element through its own
// hook.
void ZODEmbeddedRasterBase::PixelsChanged() {
  if (raster_) NotePixelsChanged(*raster_);
  OnPixelsChanged();
}

void ZODEmbeddedRasterBase::ReadPlacement(CDLIOIn& in) {
  ReadAffineMatrix(in, matrix_);
  in.ReadColor(color_);
  in.ReadValue(opacity_);
}

void ZODEmbeddedRasterBase::WritePlacement(CDLIOOut& out) const {
  WriteAffineMatrix(out, matrix_);
  out.WriteColor(color_);
  out.WriteValue(opacity_);
}

// Counts six matrix terms, a colour and the opacity; it must change together with ReadPlacement
// and WritePlacement.
int ZODEmbeddedRasterBase::PlacementSize(const CDLIOSizes& sizes) {
  return 6 * sizes.SizeOfValue(4) + sizes.SizeOfColor() + sizes.SizeOfValue(4);
}

// The outputs stay untouched on false. `image` is a plain pointer to the raster held here, not a
// new share.
bool ZODEmbeddedRasterBase::GetRasterInfo(int& width, int& height, int& dpi, bool& isMonochrome,
                                          CRasterImage*& image, DLMatrix& matrix) {
  if (!raster_) return false;
  dpi = raster_->GetDpi();
  width = raster_->GetWidth();
  height = raster_->GetHeight();
  isMonochrome = raster_->GetBitsPerPixel() == 1;
  image = raster_.Get();
  matrix = matrix_;
  return true;
}

void ZODEmbeddedRasterBase::BlankRaster() {
  if (!HasPixels()) return;
  raster_->Fill(0xFFFFFF);
  PixelsChanged();
}

// Only the pixels are mirrored; the matrix stays, so the picture flips within the same area of the
// page.
bool ZODEmbeddedRasterBase::FlipRaster(bool horizontal) {
  if (!HasPixels()) return false;
  if (horizontal) {
    raster_->FlipHorizontal();
  } else {
    raster_->FlipVertical();
  }
  PixelsChanged();
  return true;
}

bool ZODEmbeddedRasterBase::GetRasterOutline(float corners[8]) {
  if (!corners || !HasPixels()) return false;
  ImageOutline(matrix_, raster_->GetWidth(), raster_->GetHeight(), corners);
  return true;
}

int ZODEmbeddedRasterBase::ClipOutRectangles(const DLPoint* corners, int primaryCount, int secondaryCount,
                                             const DLRect&, ZODPageContext* page, bool& changed, int, int option2) {
  StoreRecordSize(0);
  if (!corners) return kClipOutUnchanged;
  const RasterBurn burn = DecideRasterBurn(extents_, corners, primaryCount, secondaryCount);
  // An element without pixels is left alone even where the decision was to remove it.
  if (burn == RasterBurn::kUntouched || !HasPixels()) return kClipOutUnchanged;
  changed = true;
  // A removal decision skips the blanking, and a failed blanking also ends in removal, so the
  // content under the areas does not stay. `changed` is already set for both.
  if (burn == RasterBurn::kRemove ||
      !BlankRasterUnderRectangles(corners, primaryCount, secondaryCount, matrix_, static_cast<uint32_t>(option2),
                                  *raster_, page != nullptr ? page->GetBurntAreas() : nullptr))
    return kClipOutRemove;
  PixelsChanged();
  return kClipOutUnchanged;
}

// The caller must pass a non-empty window inside the image, as the row copies check no bounds. On
// failure the old image stays in place.
bool ZODEmbeddedRasterBase::CropImage(int x0, int y0, int x1, int y1) {
  CRasterImage* image = NewImage();
  if (!image || !image->Create(x1 - x0, y1 - y0)) {
    delete image;
    return false;
  }
  image->SetDpi(raster_->GetDpi());
  if (raster_->GetBitsPerPixel() == 1) {
    // RECT takes left, top, right, bottom, so the larger row number goes in as the top.
    const RECT window{x0, y1, x1, y0};
    static_cast<CMonochromeRasterImage*>(image)->CopyWindowFrom(static_cast<CMonochromeRasterImage&>(*raster_),
                                                               window);
  } else {
    const int bytes = raster_->GetBytesPerPixel();
    // Each side steps by its own stride, because the narrower image can have shorter rows.
    for (int y = y0; y < y1; ++y)
      std::memcpy(image->GetBits() + static_cast<size_t>(y - y0) * image->GetStride(),
                  raster_->GetBits() + static_cast<size_t>(y) * raster_->GetStride() + static_cast<size_t>(x0) * bytes,
                  static_cast<size_t>(x1 - x0) * bytes);
  }
  ReplaceImage(image);
  return true;
}

void ZODEmbeddedRasterBase::TestVisibility(const DLRect& rect, bool& inside, bool& disjoint) {
  inside = rect.ContainsRect(extents_, 0.0f);
  disjoint = !rect.Overlaps(extents_);
  // Only a partly covered, unrotated image goes on to be cropped; otherwise the two flags stand as
  // computed.
  if (inside || disjoint || !Unrotated(matrix_) || !HasPixels()) return;
  DLMatrix toPixels(matrix_);
  if (!toPixels.Invert()) return;
  // Growing a box from the mapped corners keeps minimum and maximum in order even when the matrix
  // mirrors an axis.
  DLRect pixels(toPixels.TransformPoint(DLPoint(rect.minX, rect.minY)));
  pixels.AddPoint(toPixels.TransformPoint(DLPoint(rect.maxX, rect.minY)));
  pixels.AddPoint(toPixels.TransformPoint(DLPoint(rect.minX, rect.maxY)));
  pixels.AddPoint(toPixels.TransformPoint(DLPoint(rect.maxX, rect.maxY)));
  double px0 = std::max(0.0f, pixels.minX), py0 = std::max(0.0f, pixels.minY);
  double px1 = std::min<double>(width_, pixels.maxX), py1 = std::min<double>(height_, pixels.maxY);

  int x0, y0, x1, y1;
  // At a width of 100, a visible span from 1.5 to 100 rounds up to 99 pixels, one short of the
  // whole, so the full width is kept and px0 returns to 0.
  if (KeepsNearlyWholeImage()) {
    int newWidth = std::max(1, static_cast<int>(std::ceil(std::fabs(px1 - px0))));
    int newHeight = std::max(1, static_cast<int>(std::ceil(std::fabs(py1 - py0))));
    if (std::abs(newWidth - width_) < 2) {
      newWidth = width_;
      px0 = 0;
    }
    if (std::abs(newHeight - height_) < 2) {
      newHeight = height_;
      py0 = 0;
    }
    x0 = std::min(static_cast<int>(px0), width_ - newWidth);
    y0 = std::min(static_cast<int>(py0), height_ - newHeight);
    x1 = x0 + newWidth;
    y1 = y0 + newHeight;
  } else {
    // A strip thinner than one pixel is widened to whole pixel bounds: 10.2 to 10.6 becomes 10 to
    // 11.
    if (std::fabs(px1 - px0) < 1) {
      px0 = std::floor(px0);
      px1 = std::ceil(px1);
    }
    if (std::fabs(py1 - py0) < 1) {
      py0 = std::floor(py0);
      py1 = std::ceil(py1);
    }
    // Capping the start at the last pixel leaves room for at least one, and keeps the lower bound
    // of the clamp below from exceeding its upper bound.
    x0 = std::min(static_cast<int>(px0), width_ - 1);
    y0 = std::min(static_cast<int>(py0), height_ - 1);
    x1 = std::clamp(static_cast<int>(px1), x0 + 1, width_);
    y1 = std::clamp(static_cast<int>(py1), y0 + 1, height_);
  }
  const double m00 = matrix_.m00(), m01 = matrix_.m01(), m10 = matrix_.m10(), m11 = matrix_.m11();
  // The new origin is the page position of the visible corner (px0, py0), taken from the old
  // matrix before SetAffine overwrites it.
  const double m20 = px0 * m00 + py0 * m10 + matrix_.m20();
  const double m21 = px0 * m01 + py0 * m11 + matrix_.m21();
  // A window equal to the whole image needs no crop. A failed crop returns with the matrix and
  // `inside` unchanged.
  if ((x1 - x0 != width_ || y1 - y0 != height_) && !CropImage(x0, y0, x1, y1)) return;
  // width_ and height_ are the cropped sizes by now. If 9.5 visible pixels are held in 10 columns,
  // the scale is 0.95; the cap at 1 keeps pixels from being stretched.
  const double ax = std::min(1.0, std::fabs(px1 - px0) / width_);
  const double ay = std::min(1.0, std::fabs(py1 - py0) / height_);
  matrix_.SetAffine(m00 * ax, m01 * ay, m10 * ax, m11 * ay, m20, m21);
  // The extents set during the crop used the old matrix, so they are computed again.
  RecomputeExtents();
  inside = true;
}

}  // namespace OXU
