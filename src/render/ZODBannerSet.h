// Banners and watermarks of one output (print or publish): twelve edge texts, three on each
// edge, a watermark text and a watermark image, with their font, colour and opacities. Texts
// carry the rich-text tags and "%" tokens of the banner text language.
//
// A text that is not editable is mandatory: it came from a document or its security record,
// and merging never lets an editable text replace it.
#pragma once

#include <array>
#include <memory>

#include "foundation/DLString.h"
#include "geometry/DLColor.h"
#include "geometry/DLRect.h"
#include "render/ZODColorSet.h"

namespace OXU {

class BannerTokenResolver;
class CColorRasterImage;
class CXMLElement;

struct BannerLine {
  DLString text;
  bool editable = true;

  void Assign(const BannerLine& source) {
    if (this == &source) return;
    text = source.text;
    editable = source.editable;
  }
  // The target (empty on entry) gets every mandatory text of a, b, c joined by " | "; without
  // one, the first non-empty text of a, b, c. Any source may be null.
  static void Merge(BannerLine& target, const BannerLine* a, const BannerLine* b, const BannerLine* c);
};

enum BannerPosition : int {
  kBannerTopLeft = 0,
  kBannerTopCenter,
  kBannerTopRight,
  kBannerBottomLeft,
  kBannerBottomCenter,
  kBannerBottomRight,
  kBannerLeftTop,
  kBannerLeftCenter,
  kBannerLeftBottom,
  kBannerRightTop,
  kBannerRightCenter,
  kBannerRightBottom,
};
inline constexpr int kBannerPositionCount = 12;

// Position of the security record's banner index; other indexes give TopLeft.
BannerPosition SecurityBannerPosition(int index);

// Style flags of banner fonts and of the rich-text tags.
enum BannerStyle : int { kBannerBold = 1, kBannerItalic = 2, kBannerUnderline = 4 };

// Opacities are kept within 0.2..1.0; values that are not below 1 (NaN included) give 1.
float ClampBannerOpacity(float value);

class ZODBannerSet {
 public:
  ZODBannerSet();
  ~ZODBannerSet();
  ZODBannerSet(const ZODBannerSet&) = delete;
  ZODBannerSet& operator=(const ZODBannerSet&) = delete;

  // Everything but the changed flag.
  void Assign(const ZODBannerSet& source);
  void SetText(const char16_t* text, BannerPosition index, bool editable);
  // A converted copy of the image; null does nothing. The changed flag stays.
  void SetWatermarkImage(const CColorRasterImage* image);
  // From a PNG given as base64 text of byteSize bytes, or from a file path when isFilename.
  // Paths are followed only for the viewer's own settings (fromSettings): a document could
  // otherwise pull any local picture into what it prints.
  void LoadWatermarkImage(const char16_t* text, bool isFilename, int byteSize, bool fromSettings = false);
  // The image as PNG in base64 text.
  void EncodeWatermarkImage(DLString& out, int& byteSize) const;
  void SetWatermarkOpacity(float value);
  void ClearEditableTexts();
  void Clear();
  bool IsEmpty() const;
  bool HasText() const;
  bool HasUsableImage() const;

  // True when the element supplied banner values. fromSettings: the element is the viewer's own
  // settings, whose watermark image may name a file.
  bool ReadXml(const CXMLElement& element, bool overwrite, bool readEditable, bool fromSettings = false);
  void WriteXml(CXMLElement& element) const;

  // Replaces the texts holding "%" by their expansions through the token callback.
  void ResolveTokens();
  // This set, cleared by the caller, from the document's, the settings' and the defaults' sets.
  void Merge(ZODBannerSet* a, ZODBannerSet* b, ZODBannerSet* c);
  // Adds the colours the texts draw in; true when the set then holds more than 256 colours.
  bool CollectColors(ZODColorSet& colors, int colorMode) const;
  // The page rectangle left inside the banners, for a page of a x b inches at scale units per inch.
  void GetMargins(float a, float b, DLRect& out, float scale) const;

  const DLString& GetPositionName(int index) const { return positionNames_[index]; }
  const BannerLine& GetLine(int index) const { return lines_[index]; }
  BannerLine& GetLine(int index) { return lines_[index]; }
  const BannerLine& GetWatermark() const { return watermark_; }
  BannerLine& GetWatermark() { return watermark_; }
  const CColorRasterImage* GetWatermarkImage() const { return watermarkImage_.get(); }

  DLString fontName{u"Arial"};
  float fontHeight = 0.166666f;  // inches
  int fontStyle = 0;
  DLColor color;
  float watermarkImageRotation = 0.0f;  // degrees
  float watermarkImageScale = 0.5f;
  float watermarkImageOpacity = 0.5f;
  BannerTokenResolver* tokenCallback = nullptr;  // not owned
  bool changed = false;

  float GetWatermarkOpacity() const { return watermarkOpacity_; }

 private:
  void ConvertImageFrom(const CColorRasterImage* source);

  std::array<DLString, kBannerPositionCount> positionNames_;
  std::array<BannerLine, kBannerPositionCount> lines_;
  BannerLine watermark_;
  std::unique_ptr<CColorRasterImage> watermarkImage_;
  float watermarkOpacity_ = 0.5f;
};

// The rectangle spanning both corners, whichever way round they are given.
inline DLRect OrderedBannerRect(float x0, float y0, float x1, float y1) {
  return DLRect::FromBounds(x0 < x1 ? x0 : x1, y0 < y1 ? y0 : y1, x0 < x1 ? x1 : x0, y0 < y1 ? y1 : y0);
}

// The margins of a set; without one, the whole page of a x b inches at that scale.
void GetBannerMargins(const ZODBannerSet* set, DLRect& out, float a, float b, float scale);

// Every colour becomes the grey of its channel mean; equal greys collapse into one.
void ConvertColorSetToGray(ZODColorSet& colors);

}  // namespace OXU
