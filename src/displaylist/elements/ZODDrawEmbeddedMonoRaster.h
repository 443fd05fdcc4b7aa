// One-bit images carried in the display list, drawn in their ink colour: raw padded rows
// (ZODDrawEmbeddedMonoRaster) or the bytes of an ".irl" file
// (ZODDrawEmbeddedMonoRasterCompressed).
#pragma once

#include "displaylist/elements/ZODEmbeddedRasterBase.h"
#include "displaylist/elements/ZODEncodedImageBytes.h"
#include "displaylist/elements/ZODRasterInsertRecords.h"

namespace OXU {

class ZODDrawEmbeddedMonoRaster : public ZODEmbeddedRasterBase {
 public:
  ZODDrawEmbeddedMonoRaster();

  void Initialize(const void* record, const DLMatrix& matrix, ZODPageContext* page) override;
  void Read(CDLIOIn& in, int32_t recordLength, ZODPageContext* page) override;
  void Write(CDLIOOut& out) override;
  void Dump(ZODDumpList& dump) const override;
  int ComputeRecordSize(const CDLIOSizes& sizes) override;
  int GetObjectSize() const override { return static_cast<int>(sizeof(*this)); }
  // Same type, matrix within 1e-6, same colour and opacity; pixels do not count.
  bool IsEqual(const ZODElement* other) const override;
  void Render(ZODRenderer& renderer, const ZODElement* block) override;
  bool CollectColors(ZODColorSet& colors) override;
  bool IsDenseOpaqueRaster() const override;
  void SetOverWhite(bool overWhite) override;

  virtual bool MergeAdjacent(ZODDrawEmbeddedMonoRaster* other);
  virtual void SetRaster(const OXUSmartPtr<CRasterImage>& image, const DLMatrix* matrix);
  // The ink colour lightened by how little of the image is ink; the ink share when asked.
  virtual void GetAverageColor(DLColor& color, float* coverage);

  void ToInsertRecord(DLInsertEmbeddedMonoRaster& record) const;

 protected:
  explicit ZODDrawEmbeddedMonoRaster(uint32_t typeCode);
  CRasterImage* NewImage() const override;
  bool KeepsNearlyWholeImage() const override { return false; }
  void ReadFixedFields(CDLIOIn& in);
  void WriteFixedFields(CDLIOOut& out) const;
  int FixedFieldsSize(const CDLIOSizes& sizes) const;

 private:
  void ReadPixels(CDLIOIn& in);
};

class ZODDrawEmbeddedMonoRasterCompressed final : public ZODDrawEmbeddedMonoRaster {
 public:
  ZODDrawEmbeddedMonoRasterCompressed();

  void Read(CDLIOIn& in, int32_t recordLength, ZODPageContext* page) override;
  void Write(CDLIOOut& out) override;
  void Dump(ZODDumpList& dump) const override;
  int ComputeRecordSize(const CDLIOSizes& sizes) override;
  int GetObjectSize() const override { return static_cast<int>(sizeof(*this)); }

  void EncodeImage();
  // With a stream, within its page budget.
  void DecodeImage(CDLIOIn* budget = nullptr);
  const ZODEncodedImageBytes& GetEncoded() const { return encoded_; }

 protected:
  void OnPixelsChanged() override { encoded_.Invalidate(); }

 private:
  ZODEncodedImageBytes encoded_;
};

}  // namespace OXU
