// One font file's face through FreeType, with the design metrics the text metrics derive from.
// Faces are shared: one per file and index in the process. FreeType is entered under one lock.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "platform/gdi/Outline.h"

namespace oxu::gdi {

struct DesignMetrics {
  int unitsPerEm = 2048;
  int winAscent = 0;
  int winDescent = 0;
  int hheaAscender = 0;
  int hheaDescender = 0;
  int lineGap = 0;
  int averageWidth = 0;
  int bboxWidth = 0;
  int underlinePosition = 0;  // above the baseline (negative: below)
  int underlineThickness = 0;
  int strikeoutPosition = 0;
  int strikeoutSize = 0;
  char16_t firstChar = 0x20;
  char16_t lastChar = 0xFFFC;
  char16_t defaultChar = 0;
  char16_t breakChar = 0x20;
  bool fixedPitch = false;
  bool serif = false;
};

// A size at which glyphs are drawn as pixels: the em in device pixels, the horizontal em in 64ths
// of a pixel (fonts of another width), and the horizontal shear of synthetic italics in 16.16
// fixed point.
struct PixelSize {
  int em = 0;
  int width64 = 0;
  int shear16 = 0;
  auto operator<=>(const PixelSize&) const = default;
};

struct GlyphBox {
  int advance = 0;  // font units
  int xMin = 0;
  int xMax = 0;
};

class FontFace {
 public:
  // The shared face of a file, or null when FreeType cannot open it.
  static std::shared_ptr<FontFace> Open(const std::string& path, int index);
  ~FontFace();

  const DesignMetrics& Metrics() const { return metrics_; }
  const std::string& Family() const { return family_; }
  // The font file and the face's index in it, for a device that embeds the face (a printer's page).
  const std::string& FilePath() const { return path_; }
  int FileIndex() const { return index_; }
  // Tells this face from every other opened in the process, for what is kept per face.
  uint64_t Serial() const { return serial_; }

  // 0 when the face has no glyph for the character.
  unsigned GlyphIndex(char32_t c) const;
  GlyphBox Box(unsigned glyph) const;
  // The glyph's outline in font units, y up, origin on the baseline.
  // Kept for the face's life: outlines are never dropped, so the reference stays good.
  const Outline& GlyphOutline(unsigned glyph) const;
  // Adds the pixels of the glyph, hinted by the font's own instructions and rasterised in black
  // and white with the font's dropout control (small text keeps every stem), as row runs with the
  // glyph origin at the pixel corner (x, y), y down. False when FreeType cannot render it.
  bool AppendGlyphPixels(std::vector<RECT>& runs, unsigned glyph, const PixelSize& size, int x, int y) const;

 private:
  FontFace() = default;
  struct Impl;
  std::unique_ptr<Impl> impl_;
  // Glyphs already loaded, by index (kept under the FreeType lock).
  mutable std::map<unsigned, GlyphBox> boxes_;
  mutable std::map<unsigned, Outline> outlines_;
  // Pixels of glyphs already rendered, relative to their origin; dropped whole when it grows past
  // a bound, as a document may show text at any number of sizes.
  mutable std::map<std::pair<unsigned, PixelSize>, std::vector<RECT>> pixels_;
  DesignMetrics metrics_;
  std::string family_;
  std::string path_;
  int index_ = 0;
  uint64_t serial_ = 0;
};

}  // namespace oxu::gdi
