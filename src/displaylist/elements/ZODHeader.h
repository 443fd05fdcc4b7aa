// The first record of every page: its extents in page units, the scale from page units to
// inches, the units' name, the background and foreground colours and eight page flags.
#pragma once

#include <cstdint>

#include "displaylist/elements/ZODElement.h"

namespace OXU {

// What a loader passes with the header code.
struct DLInsertHeader {
  const float* corners;  // x0, y0, x1, y1: two opposite corners of the extents
  float scale;
  const char16_t* units;
  uint8_t loaderSpecifiedBackground;
  uint8_t background[3];
  uint8_t foreground[3];
  uint8_t flags[8];  // monochrome ... has raster worldspace, in ZODHeader::Flag order
};

class ZODHeader : public ZODElement {
 public:
  enum Flag {
    kMonochrome,
    kPrintWithLineWeights,
    kOpenInZoomWidthMode,
    kAllowProgressiveTextSelection,
    kDrawExtentsBorder,
    kDocumentHasNoText,
    kSnapOnByDefault,
    kHasRasterWorldspace,
    kFlagCount
  };

  ZODHeader();

  void Initialize(const void* record, const DLMatrix& matrix, ZODPageContext* page) override;
  void Read(CDLIOIn& in, int32_t recordLength, ZODPageContext* page) override;
  void Write(CDLIOOut& out) override;
  void Dump(ZODDumpList& dump) const override;
  int GetObjectSize() const override;
  bool IsEqual(const ZODElement* other) const override;
  bool AddToPage(ZODPageContext* page) override;
  int ComputeRecordSize(const CDLIOSizes& sizes) override;
  void Render(ZODRenderer& renderer, const ZODElement* block) override;

  // Writes the header rescaled (and its extents widened) so that the page spans exactly the
  // target size in inches; false, with nothing written, when the scale already fits.
  bool WriteFitted(CDLIOOut& out, float width, float height);

  const DLRect& GetExtents() const { return extents_; }
  void SetExtents(const DLRect& extents) { extents_ = extents; }
  float GetScale() const { return scale_; }
  void SetScale(float scale) { scale_ = scale; }
  const DLString& GetUnits() const { return units_; }
  void SetUnits(const DLString& units) { units_ = units; }
  bool IsLoaderSpecifiedBackground() const { return loaderSpecifiedBackground_; }
  const DLColor& GetBackgroundColor() const { return background_; }
  const DLColor& GetForegroundColor() const { return foreground_; }
  void SetColors(bool loaderSpecified, const DLColor& background, const DLColor& foreground);
  bool GetFlag(Flag flag) const { return flags_[flag]; }
  void SetFlag(Flag flag, bool on) { flags_[flag] = on; }

 private:
  void Register(ZODPageContext* page);

  DLRect extents_;
  float scale_ = 0.0f;
  DLString units_;
  bool loaderSpecifiedBackground_ = true;
  DLColor background_;
  DLColor foreground_;
  bool flags_[kFlagCount] = {};
};

}  // namespace OXU
