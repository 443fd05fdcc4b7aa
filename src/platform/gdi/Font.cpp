/*
 * Turns a logical font into pixel sizes, text metrics and placed glyphs. A Font keeps the request
 * and looks up its face at most once; a FontInstance applies one pair of device scales to it. The
 * instance's constructor settles the em, the width stretch and the baseline angle, and the
 * measuring and drawing methods all build on these. Glyphs leave either as outline points or as
 * pixel rectangles. An instance points to its Font and face without owning them, so both must
 * outlive it.
 */
#include "platform/gdi/Font.h"

#include <algorithm>
#include <cmath>

#include "platform/crt16/code_pages.h"

namespace oxu::gdi {
namespace {

// Cell height asked for by a logical height of 0.
constexpr double kDefaultCellHeight = 16;
// Horizontal shear of synthetic italics.
constexpr double kItalicShear = 0.2;
constexpr double kMaxPixels = 1 << 20;
// Largest em, in pixels, drawn from hinted glyph pixels; above it outlines are filled, where
// hinting no longer decides whether a stem shows.
constexpr double kMaxHintedEm = 256;
// Glyph origins beyond this distance from the device origin are filled from outlines, which
// clamp far coordinates.
constexpr double kMaxPixelOrigin = 1 << 24;

// Halves go away from zero: 2.5 gives 3 and -2.5 gives -3.
long Round(double v) { return std::lround(v); }

}  // namespace

std::string FaceNameUtf8(const char16_t* name, size_t capacity) {
  // A name that fills its array has no terminator, so the capacity also ends the scan.
  size_t length = 0;
  while (length < capacity && name[length]) ++length;
  if (length == 0) return {};
  // The first call only measures. Passing an explicit length keeps a terminator out of the count,
  // and so out of the string.
  int size = WideCharToMultiByte(CP_UTF8, 0, name, static_cast<int>(length), nullptr, 0, nullptr, nullptr);
  std::string utf8(static_cast<size_t>(std::max(size, 0)), '\0');
  if (size > 0) WideCharToMultiByte(CP_UTF8, 0, name, static_cast<int>(length), utf8.data(), size, nullptr, nullptr);
  return utf8;
}

std::shared_ptr<Font> Font::Create(const LOGFONTW& logical) {
  std::shared_ptr<Font> font(new Font);
  font->logical_ = logical;
  return font;
}

void Font::RealiseOnce() const {
  // Threads arriving together wait for the first to finish. A failed lookup is marked realised as
  // well, so it is not tried again.
  std::call_once(realising_, [this] {
    if (ResolveFace(FaceNameUtf8(logical_.lfFaceName, LF_FACESIZE), logical_.lfWeight, logical_.lfItalic != 0,
                    resolved_))
      face_ = FontFace::Open(resolved_.path, resolved_.index);
    // Stored last, with release order, so that a thread which loads the flag with acquire and sees
    // true also sees resolved_ and face_.
    realised_.store(true, std::memory_order_release);
  });
}

FontInstance::FontInstance(const Font& font, double scaleX, double scaleY) : font_(&font), face_(&font.Face()) {
  const LOGFONTW& lf = font.Logical();
  const DesignMetrics& d = font.Face().Metrics();
  int cellUnits = std::max(1, d.winAscent + d.winDescent);
  // For a cell of 2288 units on a 2048-unit em, a height of 16 at scale 1 gives 16 * 2048 / 2288 =
  // 14.3, an em of 14, while -16 gives an em of 16. The default height ignores scaleY.
  double height = std::min(std::fabs(static_cast<double>(lf.lfHeight)) * scaleY, kMaxPixels);
  // Negative heights ask for the em, positive ones for the cell.
  double em = lf.lfHeight < 0 ? height
              : lf.lfHeight > 0 ? height * d.unitsPerEm / cellUnits
                                : kDefaultCellHeight * d.unitsPerEm / cellUnits;
  em_ = std::max(1, static_cast<int>(Round(em)));
  if (lf.lfWidth != 0) {
    // The stretch is the width asked for over the face's own average at this em. An average of
    // 1024 units in 2048 at em 20 is 10 pixels, so a width of 15 stretches by 1.5.
    double average = static_cast<double>(d.averageWidth) * em_ / d.unitsPerEm;
    double width = std::min(std::fabs(static_cast<double>(lf.lfWidth)) * scaleX, kMaxPixels);
    if (average > 0) widthScale_ = width / average;
  }
  // Tenths of a degree to radians: 900 becomes a quarter turn.
  escapement_ = lf.lfEscapement / 10.0 * M_PI / 180.0;

  double k = Scale();
  TEXTMETRICW& m = metrics_;
  m.tmAscent = Round(d.winAscent * k);
  m.tmDescent = Round(d.winDescent * k);
  // Summed from the rounded parts so that ascent and descent fill the height exactly: 12.4 and 3.4
  // give 15, where rounding their sum would give 16.
  m.tmHeight = m.tmAscent + m.tmDescent;
  m.tmInternalLeading = std::max<LONG>(0, m.tmHeight - em_);
  int hheaCell = d.hheaAscender - d.hheaDescender;
  // The line gap less what the win cell already adds over the hhea cell: a gap of 100 with cells
  // of 2288 and 2248 leaves 60 units.
  m.tmExternalLeading = std::max<LONG>(0, Round((d.lineGap - (cellUnits - hheaCell)) * k));
  m.tmAveCharWidth = Round(d.averageWidth * k * widthScale_);
  m.tmMaxCharWidth = Round(d.bboxWidth * k * widthScale_);
  m.tmWeight = lf.lfWeight > 0 ? lf.lfWeight : FW_NORMAL;
  m.tmOverhang = 0;
  m.tmDigitizedAspectX = 96;
  m.tmDigitizedAspectY = 96;
  m.tmFirstChar = d.firstChar;
  m.tmLastChar = d.lastChar;
  m.tmDefaultChar = d.defaultChar;
  m.tmBreakChar = d.breakChar;
  m.tmItalic = lf.lfItalic ? 1 : 0;
  m.tmUnderlined = lf.lfUnderline ? 1 : 0;
  m.tmStruckOut = lf.lfStrikeOut ? 1 : 0;
  BYTE family = d.fixedPitch ? FF_MODERN : d.serif ? FF_ROMAN : FF_SWISS;
  // Despite its name, TMPF_FIXED_PITCH set means variable pitch.
  m.tmPitchAndFamily = static_cast<BYTE>((d.fixedPitch ? 0 : TMPF_FIXED_PITCH) | TMPF_VECTOR | TMPF_TRUETYPE | family);
  m.tmCharSet = lf.lfCharSet == DEFAULT_CHARSET ? ANSI_CHARSET : lf.lfCharSet;
}

// Em, angle, metrics and synthetic styles stay those of the original font; outlines, advances and
// underline figures come from the new face.
FontInstance FontInstance::WithFace(const FontFace& face, double widthFactor) const {
  FontInstance other(*this);
  other.face_ = &face;
  other.widthScale_ = widthScale_ * widthFactor;
  return other;
}

// Synthetic bold widens every glyph by one pixel.
int FontInstance::Advance(unsigned glyph) const {
  GlyphBox box = face_->Box(glyph);
  return static_cast<int>(Round(box.advance * Scale() * widthScale_)) + (font_->Resolved().syntheticBold ? 1 : 0);
}

ABC FontInstance::Abc(unsigned glyph) const {
  GlyphBox box = face_->Box(glyph);
  double k = Scale() * widthScale_;
  int advance = Advance(glyph);
  ABC abc{};
  abc.abcA = static_cast<int>(Round(box.xMin * k));
  int right = static_cast<int>(Round(box.xMax * k)) + (font_->Resolved().syntheticBold ? 1 : 0);
  // The floor keeps a negative width from wrapping in the unsigned field and gives a very thin
  // glyph one pixel. C takes the remainder, so A + B + C equals the advance; it goes negative when
  // ink overhangs.
  abc.abcB = static_cast<UINT>(std::max(right - abc.abcA, box.xMax > box.xMin ? 1 : 0));
  abc.abcC = advance - abc.abcA - static_cast<int>(abc.abcB);
  return abc;
}

void FontInstance::AppendGlyph(Outline& outline, unsigned glyph, double x, double y) const {
  const Outline& shape = face_->GlyphOutline(glyph);
  if (shape.empty()) return;
  double k = Scale();
  double shear = font_->Resolved().syntheticItalic ? kItalicShear : 0.0;
  double c = std::cos(escapement_), s = std::sin(escapement_);
  int copies = font_->Resolved().syntheticBold ? 2 : 1;
  for (int copy = 0; copy < copies; ++copy) {
    for (const PathPoint& p : shape) {
      // Font units (y up) to an upright device glyph (y down), then onto the baseline angle.
      double gx = (p.x * widthScale_ + p.y * shear) * k + copy;
      double gy = -p.y * k;
      // Device y grows downwards, so a positive angle turns the text counter-clockwise: at 90
      // degrees, a point 10 pixels along the baseline lands at (x, y - 10).
      outline.push_back({x + gx * c + gy * s, y - gx * s + gy * c, p.type});
    }
  }
}

// The placement AppendGlyph gives the outline's points, as one matrix on the em square.
EmTransform FontInstance::EmToDevice() const {
  const double em = em_;
  const double shear = font_->Resolved().syntheticItalic ? kItalicShear : 0.0;
  const double c = std::cos(escapement_), s = std::sin(escapement_);
  EmTransform t;
  t.xx = em * widthScale_ * c;
  t.yx = -em * widthScale_ * s;
  // This column takes y downwards, unlike the font's units, hence signs opposite to AppendGlyph's
  // shear. In upright italics a point one em above the baseline has y = -1 and moves 0.2 em right.
  t.xy = em * (s - shear * c);
  t.yy = em * (c + shear * s);
  t.copies = font_->Resolved().syntheticBold ? 2 : 1;
  return t;
}

bool FontInstance::DrawsGlyphPixels() const {
  // The exact comparison holds for an lfEscapement of 0; a full turn of 3600 is not zero and goes
  // to outlines.
  return escapement_ == 0.0 && em_ <= kMaxHintedEm && em_ * widthScale_ <= kMaxHintedEm && em_ * widthScale_ >= 1;
}

PixelSize FontInstance::GlyphPixelSize() const {
  const double shear = font_->Resolved().syntheticItalic ? kItalicShear : 0.0;
  // Width is in 64ths of a pixel and shear in 65536ths: em 20 stretched by 1.5 gives 1920, and a
  // shear of 0.2 gives 13107.
  return {em_, static_cast<int>(Round(em_ * widthScale_ * 64)), static_cast<int>(Round(shear * 65536))};
}

bool FontInstance::AppendGlyphPixels(std::vector<RECT>& runs, unsigned glyph, double x, double y) const {
  // Written as a negation so that NaN, which fails both comparisons, is turned away before the
  // casts to int.
  if (!(std::fabs(x) < kMaxPixelOrigin && std::fabs(y) < kMaxPixelOrigin)) return false;
  // Halves go up on both sides of zero, unlike Round: -2.5 gives -2.
  const int left = static_cast<int>(std::floor(x + 0.5));
  const int top = static_cast<int>(std::floor(y + 0.5));
  const size_t before = runs.size();
  if (!face_->AppendGlyphPixels(runs, glyph, GlyphPixelSize(), left, top)) return false;
  // Synthetic bold draws the glyph again one pixel to the right.
  if (font_->Resolved().syntheticBold) {
    // Fixed before the loop, which grows the vector; starting from `before` leaves earlier glyphs'
    // rectangles alone.
    const size_t after = runs.size();
    for (size_t i = before; i < after; ++i) {
      const RECT copy{runs[i].left + 1, runs[i].top, runs[i].right + 1, runs[i].bottom};
      runs.push_back(copy);
    }
  }
  return true;
}

int FontInstance::UnderlineOffset() const {
  // Negated to count pixels downwards from the baseline, while StrikeoutOffset keeps the face's
  // sign and counts upwards.
  return static_cast<int>(Round(-face_->Metrics().underlinePosition * Scale()));
}

int FontInstance::UnderlineThickness() const {
  // At least one pixel, so the line does not vanish at small sizes.
  return std::max(1, static_cast<int>(Round(face_->Metrics().underlineThickness * Scale())));
}

int FontInstance::StrikeoutOffset() const {
  return static_cast<int>(Round(face_->Metrics().strikeoutPosition * Scale()));
}

int FontInstance::StrikeoutThickness() const {
  return std::max(1, static_cast<int>(Round(face_->Metrics().strikeoutSize * Scale())));
}

}  // namespace oxu::gdi
