// What the embedded colour and one-bit rasters share: an image held in memory and placed on
// the page by a matrix from its pixels (memory rows), the ink colour of one-bit pixels and an
// opacity, and the page passes that change the pixels (blanking under burn areas, cropping to
// the visible part). Every change of the pixels passes through ReplaceImage or
// PixelsChanged, so that nothing derived from the old pixels (the encoded bytes of the
// compressed records) outlives them.
#pragma once

#include "displaylist/elements/ZODElementBases.h"
#include "displaylist/elements/ZODRasterPlacement.h"
#include "foundation/OXUSmartPtr.h"
#include "raster/RasterImage.h"

namespace OXU {

class ZODEmbeddedRasterBase : public ZODElementDrawable {
 public:
  using ZODElementDrawable::ZODElementDrawable;

  void TestVisibility(const DLRect& rect, bool& inside, bool& disjoint) override;
  bool GetRasterInfo(int& width, int& height, int& dpi, bool& isMonochrome, CRasterImage*& image,
                     DLMatrix& matrix) override;
  void BlankRaster() override;
  bool FlipRaster(bool horizontal) override;
  bool GetRasterOutline(float corners[8]) override;
  // Blanks the pixels under the areas; a raster whose pixels cannot be blanked leaves the page.
  int ClipOutRectangles(const DLPoint* corners, int primaryCount, int secondaryCount, const DLRect& bounds,
                        ZODPageContext* page, bool& changed, int option1, int option2) override;

  // A new share of the image.
  OXUSmartPtr<CRasterImage> GetRaster() const { return raster_; }
  const DLMatrix& GetMatrix() const { return matrix_; }
  const DLColor& GetColor() const { return color_; }
  float GetOpacity() const { return opacity_; }
  int32_t GetWidth() const { return width_; }
  int32_t GetHeight() const { return height_; }
  int32_t GetStride() const { return stride_; }

 protected:
  // A new empty image of this element's kind and pixel size.
  virtual CRasterImage* NewImage() const = 0;
  // Cropping keeps whole images that lose less than two pixels a side (colour only).
  virtual bool KeepsNearlyWholeImage() const = 0;
  // The pixels changed: whatever was derived from the old ones is dropped.
  virtual void OnPixelsChanged() {}

  // The element takes the image (sizes and extents follow); holders of the old one keep it.
  void ReplaceImage(CRasterImage* image);
  void PixelsChanged();
  void RecomputeExtents();
  bool HasPixels() const;

  // From a loader record: sizes, the matrix (the record's, or made from its axes), the ink
  // colour and the opacity, clamped.
  template <class Record>
  void PlaceFromInsert(const Record& insert, const DLMatrix& current) {
    width_ = insert.width;
    height_ = insert.height;
    const RasterPlacement placement = PlaceFromRecord(insert, current);
    matrix_ = placement.matrix;
    if (placement.axesPending)
      MatrixFromAxes(matrix_, placement.origin, placement.xAxis, placement.yAxis, width_, height_);
    color_ = DLColor(insert.color[0], insert.color[1], insert.color[2]);
    opacity_ = ClampOpacity(insert.opacity);
  }
  // The same fields into a loader record, with the image's pixels.
  template <class Record>
  void FillInsert(Record& record) const {
    record = Record{};
    record.matrixGiven = 1;
    const double m[6] = {matrix_.m00(), matrix_.m01(), matrix_.m10(), matrix_.m11(), matrix_.m20(), matrix_.m21()};
    for (int i = 0; i < 6; ++i) record.matrix[i] = static_cast<float>(m[i]);
    record.color[0] = color_.red;
    record.color[1] = color_.green;
    record.color[2] = color_.blue;
    record.opacity = opacity_;
    record.width = width_;
    record.height = height_;
    record.stride = stride_;
    record.pixels = raster_ ? raster_->GetBits() : nullptr;
  }
  // Shares the image placed by the matrix (turning page content back into a raster).
  void TakeRaster(const OXUSmartPtr<CRasterImage>& image, const DLMatrix& matrix);
  // The title and the fields both kinds have.
  void DumpCommonFields(ZODDumpList& dump, const char16_t* title) const;

  // Matrix, colour and opacity: the start of every embedded raster record.
  void ReadPlacement(CDLIOIn& in);
  void WritePlacement(CDLIOOut& out) const;
  static int PlacementSize(const CDLIOSizes& sizes);

  DLMatrix matrix_;
  DLColor color_;
  float opacity_ = 1.0f;
  int32_t width_ = 0;
  int32_t height_ = 0;
  int32_t stride_ = 0;
  OXUSmartPtr<CRasterImage> raster_;

 private:
  // Cuts the image down to the pixels of [x0, x1) x [y0, y1) (memory rows).
  bool CropImage(int x0, int y0, int x1, int y1);
};

}  // namespace OXU
