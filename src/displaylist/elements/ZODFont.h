// A display-list font: one outline per character in em units, drawn like any other path. An
// embedded font ("DLFONT:" name) brings its glyphs with the pages; any other font builds each
// glyph from the system face of its name the first time a character needs it.
#pragma once

#include <cstdint>
#include <map>
#include <memory>

#include "displaylist/elements/ZODGlyph.h"
#include "render/ZODRendererFonts.h"

class DLBinaryInFile;
class DLBinaryOutFile;

namespace OXU {

class ZODDumpList;
class ZODSystemGlyphSource;

class ZODFont : public ZODRendererFont {
 public:
  ZODFont();
  ~ZODFont() override;
  ZODFont(const ZODFont&) = delete;
  ZODFont& operator=(const ZODFont&) = delete;

  // ZODRendererFont
  const ZODFontDescription& GetDescription() const override { return description_; }
  void MeasureGlyphs(const char16_t* text, float* advances, int count, float height, float widthFactor,
                     bool heightByCharHeight) override;
  void GetVerticalMetrics(const char16_t* text, int count, bool heightByCharHeight, float* ascent, float* descent,
                          float* heightFactor) override;
  ZODFontExtents GetExtents() const override;
  void DrawText(ZODRenderer* renderer, const ZODGlyphRun& run) override;
  void MarkGlyphsUsed(const char16_t* text, int count) override;

  // The font layout of a fonts block of the version set before. False when the file ended
  // early or held no plausible name; the font keeps what it had read.
  bool Read(DLBinaryInFile& in);
  // Nothing when no saved text uses the font; else its used glyphs in character order.
  void Write(DLBinaryOutFile& out) const;
  // The description, factors and each glyph's advance and point count.
  void Dump(ZODDumpList& dump) const;
  // A new font of the description, with the metrics of its face.
  void SetDescription(const ZODFontDescription& description);

  // The glyph of a character, or none.
  ZODGlyph* FindGlyph(char16_t character) const;
  // Builds the character's glyph from the system face (also for an embedded font, which then
  // warns that it lacked it) and keeps it.
  ZODGlyph* BuildGlyph(char16_t character);
  // Outlines a loader supplied; a character that already has a glyph keeps it.
  void AddGlyphFromLoopData(char16_t character, float advance, const void* loops, int32_t length);
  void AddGlyphFromPoints(char16_t character, const DLPoint* points, const uint8_t* types, uint32_t count,
                          float advance);
  // Takes over the other font's glyphs for every character this font has none for.
  void MergeGlyphs(ZODFont& other);
  // True when the font has glyphs for non-blank characters but none of them has an outline.
  bool HasOnlyEmptyGlyphs();
  // Clears the font's used mark and every glyph's.
  void ClearNewGlyphFlags();

  void SetFormatVersion(int version) { formatVersion_ = static_cast<uint8_t>(version); }
  bool IsUsed() const { return used_; }
  bool IsLoaded() const { return loaded_; }
  float GetHeightFactor() const { return heightFactor_; }
  float GetCharHeightFactor() const { return charHeightFactor_; }
  const std::map<char16_t, std::unique_ptr<ZODGlyph>>& GetGlyphs() const { return glyphs_; }

 private:
  // The nominal metrics of the face the name stands for.
  void SetEmbeddedFromName();
  // Builds and drops the glyphs of "A" and "g" so that the largest ascent and descent know them.
  void ProbeExtents();
  // The glyph of a character, built from the system face first unless the font is embedded.
  ZODGlyph* GlyphForMeasuring(char16_t character);
  void Store(char16_t character, std::unique_ptr<ZODGlyph> glyph);
  void NoteGlyphExtents(const ZODGlyph& glyph);
  float HeightFactorFor(bool heightByCharHeight) const {
    return heightByCharHeight ? charHeightFactor_ : heightFactor_;
  }
  // As outlines, or from the glyphs' pictures where they can be had.
  void DrawGlyphs(ZODRenderer* renderer, const ZODGlyphRun& run, bool pictures);
  void DrawDebugMarks(ZODRenderer* renderer, const ZODGlyphRun& run);

  std::unique_ptr<ZODSystemGlyphSource> system_;
  std::map<char16_t, std::unique_ptr<ZODGlyph>> glyphs_;
  ZODFontDescription description_;
  float heightFactor_ = 1.0f;
  float charHeightFactor_ = 1.0f;
  float descent_ = 0.0f;
  float ascent_ = 0.0f;
  float internalLeading_ = 0.0f;
  float largestDescent_ = 0.0f;
  float largestAscent_ = 0.0f;
  int32_t outlineState_ = 0;  // 0 not examined, 1 some glyph has points, 2 only empty glyphs
  uint8_t formatVersion_ = 3;
  bool loaded_ = false;
  bool embedded_ = false;
  bool used_ = false;
};

}  // namespace OXU
