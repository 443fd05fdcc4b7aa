// A font manager for tests whose fonts give every character the same advance and fixed
// vertical extents, and remember the runs they were asked to draw.
#pragma once

#include <vector>

#include "render/ZODRendererFonts.h"

namespace OXU {

class FixedFont : public ZODRendererFont {
 public:
  // advance and extents per unit of text height.
  FixedFont(const ZODFontDescription& description, float advance, const ZODFontExtents& extents)
      : description_(description), advance_(advance), extents_(extents) {}

  // The reference is to the font's own copy of the description, so it holds only as long as the
  // font lives.
  const ZODFontDescription& GetDescription() const override { return description_; }
  void MeasureGlyphs(const char16_t* text, float* advances, int count, float height, float widthFactor,
                     bool heightByCharHeight) override;
  void GetVerticalMetrics(const char16_t* text, int count, bool heightByCharHeight, float* ascent, float* descent,
                          float* heightFactor) override;
  ZODFontExtents GetExtents() const override { return extents_; }
  void DrawText(ZODRenderer* renderer, const ZODGlyphRun& run) override;
  void MarkGlyphsUsed(const char16_t* text, int count) override;

  // The advances go into a vector of their own next to the run, so a test can still read them
  // after the drawing call has returned.
  struct DrawnRun {
    ZODGlyphRun run;
    DLString text;
    std::vector<float> advances;
  };
  // The reference shows the live list: a run recorded later may move the elements, so hold no
  // pointer to one across draws.
  const std::vector<DrawnRun>& GetDrawnRuns() const { return drawn_; }
  const DLString& GetUsedCharacters() const { return used_; }

 private:
  ZODFontDescription description_;
  float advance_;
  ZODFontExtents extents_;
  std::vector<DrawnRun> drawn_;
  DLString used_;
};

class FixedFontManager : public ZODRendererFontManager {
 public:
  // With the defaults a manager needs no arguments; an advance of 0.5 makes each character 10 wide
  // at a text height of 20.
  explicit FixedFontManager(float advance = 0.5f, const ZODFontExtents& extents = {0.25f, 0.9f, 0.2f, 0.8f})
      : advance_(advance), extents_(extents) {}

  ZODFontRef SetCurrentFont(const ZODFontDescription& description) override;
  void MeasureText(const char16_t* text, float* advances, int count, const ZODTextMeasureRequest& request) override;

  const std::vector<ZODFontRef>& GetFonts() const { return fonts_; }
  int GetSetCurrentFontCalls() const { return setCurrentFontCalls_; }

 private:
  // Const, so a lookup can't add to the fonts; that is left to the non-const calls.
  ZODFontRef Find(const ZODFontDescription& description) const;

  float advance_;
  ZODFontExtents extents_;
  std::vector<ZODFontRef> fonts_;
  int setCurrentFontCalls_ = 0;
};

}  // namespace OXU
