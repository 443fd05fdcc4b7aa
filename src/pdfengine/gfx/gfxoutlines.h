// The glyph outlines the device base fills, kept while the device draws: a page shows the same
// glyphs of a few fonts again and again, and every outline asked of a font costs its program a
// glyph load. An outline depends on the font, the code and the matrix it is asked at, which is
// the same for every outline: a scale fine enough that its rounding never shows. Fonts are held
// until the device ends, so that no font made later can come to stand at a kept font's place.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <unordered_map>
#include <vector>

namespace pdfengine {

class Fnt;
struct FntOutline;

// Outlines are asked at this many units per em (then in 1/64 of them).
constexpr double kGfxOutlineScale = 256;

class GfxGlyphOutlines {
 public:
  GfxGlyphOutlines() = default;
  ~GfxGlyphOutlines();  // gives each outline back to its font, then the font
  GfxGlyphOutlines(const GfxGlyphOutlines&) = delete;
  GfxGlyphOutlines& operator=(const GfxGlyphOutlines&) = delete;

  // The font's outline of the code, asked of the font the first time (its matrix then set to
  // kGfxOutlineScale); null when the font has none (asked again next time: a font given its program
  // later has one then). Owned here.
  const FntOutline* Get(Fnt* font, int code);

 private:
  struct Key {
    const Fnt* font;
    int code;
    bool operator==(const Key& other) const { return font == other.font && code == other.code; }
  };
  struct KeyHash {
    size_t operator()(const Key& key) const {
      return std::hash<const void*>()(key.font) ^ (static_cast<size_t>(key.code) * 0x9E3779B97F4A7C15ULL);
    }
  };

  void Forget();  // every outline kept goes back to its font

  std::unordered_map<Key, FntOutline*, KeyHash> fOutlines;
  std::vector<Fnt*> fFonts;  // each referenced once
};

}  // namespace pdfengine
