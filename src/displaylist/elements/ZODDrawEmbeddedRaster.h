// Colour images carried in the display list: raw rows of 3 or 4 bytes per pixel
// (ZODDrawEmbeddedRaster) or the bytes of an image file (ZODDrawEmbeddedRasterCompressed).
#pragma once

#include "displaylist/elements/ZODEmbeddedRasterBase.h"
#include "displaylist/elements/ZODEncodedImageBytes.h"
#include "displaylist/elements/ZODRasterInsertRecords.h"

namespace OXU {

class ZODDrawEmbeddedRaster : public ZODEmbeddedRasterBase {
 public:
  ZODDrawEmbeddedRaster();

  void Initialize(const void* record, const DLMatrix& matrix, ZODPageContext* page) override;
  void Read(CDLIOIn& in, int32_t recordLength, ZODPageContext* page) override;
  void Write(CDLIOOut& out) override;
  void Dump(ZODDumpList& dump) const override;
  int ComputeRecordSize(const CDLIOSizes& sizes) override;
  int GetObjectSize() const override { return static_cast<int>(sizeof(*this)); }
  // Same type, matrix within 1e-6 and the same raster operation; pixels do not count.
  bool IsEqual(const ZODElement* other) const override;
  void Render(ZODRenderer& renderer, const ZODElement* block) override;
  bool CollectColors(ZODColorSet& colors) override;
  bool GetOpaqueRectangle(DLRect& rect) override;

  // Joins the other raster's pixels into this one when the two abut; the caller then removes
  // the other.
  virtual bool MergeAdjacent(ZODDrawEmbeddedRaster* other);
  // Makes the pixels outside the page polygon transparent.
  virtual void ClipToPolygon(const DLPoint* points, int count);
  virtual int GetBytesPerPixel() const { return bytesPerPixel_; }
  virtual void GetAverageColor(DLColor& color);

  // Takes a share of the image with its matrix (turning page content back into a raster).
  void SetRaster(const OXUSmartPtr<CRasterImage>& image, const DLMatrix* matrix);
  // The insert record a loader would pass for this raster.
  void ToInsertRecord(DLInsertEmbeddedRaster& record) const;
  uint32_t GetRop() const { return rop_; }

 protected:
  explicit ZODDrawEmbeddedRaster(uint32_t typeCode);
  CRasterImage* NewImage() const override;
  bool KeepsNearlyWholeImage() const override { return true; }
  // The fixed fields before the pixels.
  void ReadFixedFields(CDLIOIn& in);
  void WriteFixedFields(CDLIOOut& out) const;
  int FixedFieldsSize(const CDLIOSizes& sizes) const;
  // Joins only images that the subclass can store together.
  virtual bool CanJoin(const ZODDrawEmbeddedRaster& other) const;
  bool JoinImages(const ZODDrawEmbeddedRaster& other);

  uint32_t rop_ = kRopSourceCopy;
  int32_t bytesPerPixel_ = 3;

 private:
  void ReadPixels(CDLIOIn& in);
};

class ZODDrawEmbeddedRasterCompressed final : public ZODDrawEmbeddedRaster {
 public:
  ZODDrawEmbeddedRasterCompressed();

  void Initialize(const void* record, const DLMatrix& matrix, ZODPageContext* page) override;
  void Read(CDLIOIn& in, int32_t recordLength, ZODPageContext* page) override;
  void Write(CDLIOOut& out) override;
  void Dump(ZODDumpList& dump) const override;
  int ComputeRecordSize(const CDLIOSizes& sizes) override;
  int GetObjectSize() const override { return static_cast<int>(sizeof(*this)); }

  // The image as a file of the record's format ("icr", "jpg" or "jpeg"; others write nothing).
  void EncodeImage();
  // With a stream, within its page budget.
  void DecodeImage(CDLIOIn* budget = nullptr);
  const DLString& GetFormat() const { return format_; }
  const ZODEncodedImageBytes& GetEncoded() const { return encoded_; }

 protected:
  void OnPixelsChanged() override { encoded_.Invalidate(); }
  bool CanJoin(const ZODDrawEmbeddedRaster& other) const override;

 private:
  // The format without one leading dot.
  DLString FormatName() const;

  DLString format_;
  ZODEncodedImageBytes encoded_;
};

}  // namespace OXU
