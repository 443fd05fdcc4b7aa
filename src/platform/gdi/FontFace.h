// One font file's face through FreeType, with the design metrics the text metrics derive from.
// Faces are shared: one per file and index in the process. FreeType is entered under one lock.
#pragma once

#include <map>
#include <memory>
#include <mutex>
#include <string>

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

  // 0 when the face has no glyph for the character.
  unsigned GlyphIndex(char32_t c) const;
  GlyphBox Box(unsigned glyph) const;
  // The glyph's outline in font units, y up, origin on the baseline.
  // Kept for the face's life: outlines are never dropped, so the reference stays good.
  const Outline& GlyphOutline(unsigned glyph) const;

 private:
  FontFace() = default;
  struct Impl;
  std::unique_ptr<Impl> impl_;
  // Glyphs already loaded, by index (kept under the FreeType lock).
  mutable std::map<unsigned, GlyphBox> boxes_;
  mutable std::map<unsigned, Outline> outlines_;
  DesignMetrics metrics_;
  std::string family_;
};

}  // namespace oxu::gdi
