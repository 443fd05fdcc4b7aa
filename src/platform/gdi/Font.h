// Logical fonts, and their realisation on a device: sizes in device pixels derived from the
// face's design metrics the way the metric definitions of the drawing interface fix them
// (cell = winAscent + winDescent; internal leading = cell height - em height).
#pragma once

#include <atomic>
#include <memory>
#include <mutex>

#include "platform/gdi/FontFace.h"
#include "platform/gdi/FontResolver.h"
#include "platform/gdi/GdiObject.h"

namespace oxu::gdi {

class Font : public GdiObject {
 public:
  static constexpr ObjectKind kKind = ObjectKind::Font;

  // The face is looked up on first use, once: every device context selects a stock font and
  // many programs make fonts they never draw with, so that a program that draws no text never
  // reads the font configuration.
  static std::shared_ptr<Font> Create(const LOGFONTW& logical);

  const LOGFONTW& Logical() const { return logical_; }
  // False when no installed face answers: text calls with the font then fail.
  bool HasFace() const {
    Realise();
    return face_ != nullptr;
  }
  const FontFace& Face() const {
    Realise();
    return *face_;
  }
  const ResolvedFace& Resolved() const {
    Realise();
    return resolved_;
  }

 private:
  Font() : GdiObject(kKind) {}
  void Realise() const {
    if (!realised_.load(std::memory_order_acquire)) RealiseOnce();
  }
  void RealiseOnce() const;

  LOGFONTW logical_{};
  mutable ResolvedFace resolved_;
  mutable std::shared_ptr<FontFace> face_;
  mutable std::once_flag realising_;
  mutable std::atomic<bool> realised_{false};
};

// How a glyph's em square (x right, y down, one unit an em) lies in device space around its
// origin, and how many copies a pixel apart along the baseline draw it (two for synthetic bold).
struct EmTransform {
  double xx = 1, yx = 0, xy = 0, yy = 1;
  int copies = 1;
};

// A font at the size it takes on a device; lengths in device pixels.
class FontInstance {
 public:
  // `scaleX`, `scaleY`: device pixels per logical unit.
  FontInstance(const Font& font, double scaleX, double scaleY);
  // The same font at the same size drawing from another face (one that has characters this
  // one lacks), its glyphs narrowed or widened by `widthFactor`; the metrics stay this font's.
  // The face must outlive the instance.
  FontInstance WithFace(const FontFace& face, double widthFactor) const;

  int EmPixels() const { return em_; }
  const TEXTMETRICW& Metrics() const { return metrics_; }
  const Font& Source() const { return *font_; }
  // Baseline angle, radians counter-clockwise.
  double Escapement() const { return escapement_; }

  // Horizontal scale of the glyphs against their design (logical fonts of another width).
  double WidthScale() const { return widthScale_; }
  // 0 when the face lacks the character.
  unsigned Glyph(char32_t c) const { return face_->GlyphIndex(c); }
  int Advance(unsigned glyph) const;
  ABC Abc(unsigned glyph) const;

  // The face the glyphs are drawn from, and where they lie: for devices that keep glyphs as text.
  const FontFace& DrawingFace() const { return *face_; }
  EmTransform EmToDevice() const;

  // The glyph placed with its origin at (x, y), along the baseline angle, in device space.
  void AppendGlyph(Outline& outline, unsigned glyph, double x, double y) const;
  // Upright text up to a size at which hinting still shapes stems is drawn from the hinted pixels
  // of its glyphs, as the system's rasteriser draws it; other text from its filled outlines.
  bool DrawsGlyphPixels() const;
  // Adds the hinted pixels of the glyph with its origin at the pixel corner nearest (x, y), in
  // device space; false when there are none to give (the outline is drawn instead).
  bool AppendGlyphPixels(std::vector<RECT>& runs, unsigned glyph, double x, double y) const;

  // Distances below the baseline of the underline and above it of the strike-out, and their
  // thicknesses.
  int UnderlineOffset() const;
  int UnderlineThickness() const;
  int StrikeoutOffset() const;
  int StrikeoutThickness() const;

 private:
  PixelSize GlyphPixelSize() const;
  double Scale() const { return static_cast<double>(em_) / face_->Metrics().unitsPerEm; }

  const Font* font_;
  const FontFace* face_;
  int em_ = 16;
  double widthScale_ = 1.0;
  double escapement_ = 0.0;
  TEXTMETRICW metrics_{};
};

// A glyph of a run at its device origin.
struct PlacedGlyph {
  const FontInstance* font;
  unsigned glyph;
  double x;
  double y;
};

// UTF-8 of a face name (up to its terminating zero).
std::string FaceNameUtf8(const char16_t* name, size_t capacity);

// The text metrics a logical font has on a device context.
TEXTMETRICW MetricsOfLogicalFont(HDC hdc, const LOGFONTW& logical);

}  // namespace oxu::gdi
