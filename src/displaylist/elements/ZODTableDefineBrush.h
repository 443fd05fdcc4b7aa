// A brush of the page: solid, an image pattern, a hatch, none, or hidden. Fill records name it
// by handle; the pen-from-brush record applies it as the pen.
#pragma once

#include <memory>

#include "displaylist/elements/ZODElementBases.h"
#include "displaylist/elements/ZODElementRoles.h"
#include "geometry/DLColor.h"

namespace OXU {

class CColorRasterImage;

struct DLInsertBrush {
  int32_t brushType;
  uint8_t color[3];
  int32_t patternWidth;
  int32_t patternRowLength;  // bytes between the starts of two pattern rows
  int32_t patternHeight;
  const uint8_t* patternPixels;  // 3 bytes each
  int32_t hatchType;
  uint8_t opaque;
  uint8_t opaqueColor[3];
  int32_t handle;  // in and out
};

class ZODTableDefineBrush final : public ZODElementTableEntry, public ZODBrushDefinitionRole {
 public:
  enum BrushType : int32_t { kSolid = 0, kPattern = 1, kHatch = 2, kNull = 3, kHide = 4 };

  ZODTableDefineBrush();
  ~ZODTableDefineBrush() override;

  void Initialize(const void* record, const DLMatrix& matrix, ZODPageContext* page) override;
  void Read(CDLIOIn& in, int32_t recordLength, ZODPageContext* page) override;
  void Write(CDLIOOut& out) override;
  void Dump(ZODDumpList& dump) const override;
  int GetObjectSize() const override;
  void ReportTableHandle(void* record, int32_t handle) const override;
  bool IsEqual(const ZODElement* other) const override;
  bool IsLessThan(const ZODElement* other) const override;
  bool IsGreaterThan(const ZODElement* other) const override;
  bool AddToPage(ZODPageContext* page) override;
  int ComputeRecordSize(const CDLIOSizes& sizes) override;
  void Render(ZODRenderer& renderer, const ZODElement* block) override;
  // True when the pattern's colours cannot be listed (no palette).
  bool CollectColors(ZODColorSet& colors) override;

  bool IsSolid() const override { return brushType_ == kSolid; }
  DLColor GetBrushColor() const override { return color_; }
  // The brush as the pen: colour, pattern, hatch, or no line for the null brush.
  void ApplyAsPen(ZODRenderer& renderer) const;

  int32_t GetBrushType() const { return brushType_; }
  CColorRasterImage* GetPattern() const { return pattern_.get(); }

 private:
  // A pattern image of 3 bytes per pixel, or none when memory is short.
  static std::unique_ptr<CColorRasterImage> MakePattern(int32_t width, int32_t height);
  void ReadPattern(CDLIOIn& in);
  void WritePattern(CDLIOOut& out) const;
  // Compares the patterns for order and equality: negative, 0 or positive.
  int ComparePatterns(const ZODTableDefineBrush& other) const;

  int32_t brushType_ = kSolid;
  DLColor color_;
  std::unique_ptr<CColorRasterImage> pattern_;
  int32_t hatchType_ = 0;
  bool opaque_ = false;
  DLColor opaqueColor_;
};

}  // namespace OXU
