// An image that the renderer places in a corner of the output, over the page's drawing.
#pragma once

#include <memory>

#include "displaylist/elements/ZODElementBases.h"

namespace OXU {

class CColorRasterImageDC;

struct DLInsertRasterLogo {
  int32_t position;
  const char16_t* jpegPath;
  const char16_t* hyperlink;
};

class ZODDrawRasterLogo final : public ZODElementDrawable {
 public:
  enum Position : int32_t { kUpperLeft = 0, kUpperRight = 1, kLowerLeft = 2, kLowerRight = 3 };

  ZODDrawRasterLogo();
  ~ZODDrawRasterLogo() override;

  // Position and hyperlink; the image is decoded from the record's JPEG file, and stays empty
  // when the file cannot be read.
  void Initialize(const void* record, const DLMatrix& matrix, ZODPageContext* page) override;
  // The pixel bytes are always taken off the stream, also when the image cannot hold them.
  void Read(CDLIOIn& in, int32_t recordLength, ZODPageContext* page) override;
  void Write(CDLIOOut& out) override;
  void Dump(ZODDumpList& dump) const override;
  int GetObjectSize() const override { return static_cast<int>(sizeof(*this)); }
  // Equal image sizes and pixel sizes; position, hyperlink and pixels do not count.
  bool IsEqual(const ZODElement* other) const override;
  int ComputeRecordSize(const CDLIOSizes& sizes) override;
  // The logo goes to the end of the page's main display list, over everything else.
  bool AddToPage(ZODPageContext* page) override;
  void Render(ZODRenderer& renderer, const ZODElement* block) override;

  int32_t GetPosition() const { return position_; }
  const DLString& GetHyperlink() const { return hyperlink_; }
  CColorRasterImageDC* GetImage() const { return image_.get(); }

 private:
  void ReadPixels(CDLIOIn& in, int32_t width, int32_t height, int32_t bytesPerPixel);

  int32_t position_ = kUpperLeft;
  DLString hyperlink_;
  std::unique_ptr<CColorRasterImageDC> image_;
};

}  // namespace OXU
