// Text on the metafile sink: each glyph of an upright run whose code has letters (through the
// font's ToUnicode map, its encoding, or the device base's conversion) joins the pending run;
// the run becomes one text record with the glyphs' own advances as its advance array. A glyph
// the PDF font has an outline of is drawn from it: the comment before the record gives the
// display-list font of those outlines. Other glyphs are drawn in the installed face that has
// their letters. A ligature's letters share its advance. Glyphs without letters or face, and
// turned, slanted or stroked text, are left to the device base, which draws their outlines.
#include <algorithm>
#include <cmath>

#include "pdfengine/devices/EmfFaces.h"
#include "pdfengine/devices/EmfGlyphComment.h"
#include "pdfengine/devices/EmfLetters.h"
#include "pdfengine/devices/EmfOutlineFonts.h"
#include "pdfengine/devices/EmfSink.h"
#include "pdfengine/gfx/fnt.h"

namespace pdfengine {

namespace {

constexpr size_t kFaceNameUnits = 32;
constexpr size_t kMaxRunGlyphs = 512;
// A gap wider than this share of the em between two glyphs is a space the PDF left out.
constexpr double kWordGap = 0.2;
// A space this share of its font's or narrower is no space for the display list (a third, above
// the quarter it drops).
constexpr double kNarrowestSpace = 1.0 / 3;
// The face named in the font record of text drawn from outlines, for readers of the metafile
// that do not know the comment.
constexpr char16_t kOutlineTextFace[] = u"Times New Roman";

bool Upright(const MatrixRecord& m) {
  const double size = std::fabs(m.d);
  return m.a > 0 && m.d < 0 && std::fabs(m.b) < 1e-3 * size && std::fabs(m.c) < 1e-3 * size;
}

}  // namespace

int EmfSink::Glyph(const GfxGlyphCall& glyph) {
  const MatrixRecord& m = glyph.matrix;
  // A Type 3 glyph's notice: the glyph draws itself.
  if (m.a == 0 && m.b == 0 && m.c == 0 && m.d == 0) return 1;
  const int paint = glyph.renderMode & 3;
  if (paint == 3) return 0;  // invisible text paints nothing
  if (Flattening(fFillAlpha) || (paint != 0 && Flattening(fStrokeAlpha))) {
    if (fGroupDepth == 0) Flatten(glyph.box);
    return 0;
  }
  if (paint != 0 || !fFont || !fFillIsColour || !Upright(m)) {
    FlushText();
    return 1;
  }
  std::u16string letters = MappedLetters(fFont, glyph.code);
  const bool mapped = !letters.empty();
  if (!mapped) letters = Spelled(static_cast<char16_t>(glyph.unicode));
  if (!AreLetters(letters) || !AddGlyph(glyph, letters, mapped)) {
    FlushText();
    return 1;
  }
  return 0;
}

bool EmfSink::AddGlyph(const GfxGlyphCall& glyph, const std::u16string& letters, bool mapped) {
  const MatrixRecord& m = glyph.matrix;
  const double em = -m.d;
  // Outlines keep their shape: text stretched across (horizontal scaling) keeps the face.
  const bool unstretched = std::fabs(m.a - em) < 1e-3 * em;
  const std::u16string outlines =
      unstretched ? fOutlineFonts->FontFor(fFont, glyph.code, letters, mapped, glyph.width) : std::u16string();
  const InstalledFace& face = fFaces->For(fFont);
  if (outlines.empty()) {
    if (face.family.empty()) return false;
    for (char16_t unit : letters)
      if (unit != u' ' && !face.Has(unit)) return false;
  }
  const std::u16string family = face.family.empty() ? std::u16string(kOutlineTextFace) : face.family;
  TextStyle style{family.substr(0, kFaceNameUnits - 1), static_cast<int32_t>(std::lround(em)), face.weight,
                  face.italic, fFill, outlines, outlines.empty() ? 0.0f : static_cast<float>(em)};
  if (style.em <= 0) return false;
  const double x = m.e, baseline = m.f, advance = glyph.width * m.a;
  if (!fRun.empty()) {
    const PendingGlyph& last = fRun.back();
    const double gap = x - (last.x + last.advance);
    const bool sameLine = std::fabs(baseline - fRunBaseline) < 0.01 * style.em;
    if (!(style == fRunStyle) || !sameLine || gap < -0.5 * style.em || fRun.size() >= kMaxRunGlyphs) {
      FlushText();
    } else if (gap > kWordGap * style.em && last.text != u" " && letters != u" ") {
      // The display list drops a space narrower than a quarter of its font's: a narrower gap
      // stays part of the glyph before it.
      const double space = outlines.empty() ? 0 : fOutlineFonts->UseSpace(fFont, outlines);
      if (gap > kNarrowestSpace * space * style.em) fRun.push_back({u" ", last.x + last.advance, gap});
    }
  }
  if (fRun.empty()) {
    fRunStyle = style;
    fRunBaseline = baseline;
  }
  fRun.push_back({letters, x, advance});
  return true;
}

void EmfSink::WriteGlyphComment() {
  using namespace glyphcomment;
  const std::u16string& name = fRunStyle.outlines;
  const std::vector<OutlineGlyph> glyphs = fOutlineFonts->TakeNewGlyphs(name);
  fWriter.Begin(kCommentRecord);
  const size_t sizeAt = fWriter.Size();
  fWriter.U32(0);  // the data's size, set below
  fWriter.U32(kGlyphCommentTag);
  fWriter.F32(fRunStyle.outlineEm);
  fWriter.U16(static_cast<uint16_t>(name.size()));
  for (char16_t unit : name) fWriter.U16(unit);
  while (fWriter.Size() % 4) fWriter.U8(0);
  fWriter.U32(static_cast<uint32_t>(glyphs.size()));
  for (const OutlineGlyph& glyph : glyphs) {
    fWriter.U16(glyph.character);
    fWriter.U16(0);
    fWriter.F32(glyph.advance);
    fWriter.U32(static_cast<uint32_t>(glyph.types.size()));
    for (float value : glyph.points) fWriter.F32(value);
    for (uint8_t type : glyph.types) fWriter.U8(type);
    while (fWriter.Size() % 4) fWriter.U8(0);
  }
  fWriter.SetU32(sizeAt, static_cast<uint32_t>(fWriter.Size() - sizeAt - 4));
  fWriter.End();
}

void EmfSink::SelectFont(const TextStyle& style) {
  if (fFontSelected && fFontStyle.face == style.face && fFontStyle.em == style.em &&
      fFontStyle.weight == style.weight && fFontStyle.italic == style.italic)
    return;
  const uint32_t old = fHandles[2];
  const uint32_t handle = NextHandle(2);
  fWriter.Begin(emr::kCreateFont);
  fWriter.U32(handle);
  fWriter.I32(-style.em);  // negative: the em height
  fWriter.I32(0), fWriter.I32(0), fWriter.I32(0);  // width, escapement, orientation
  fWriter.I32(style.weight);
  fWriter.U8(style.italic ? 1 : 0);
  fWriter.U8(0), fWriter.U8(0);  // underline, strike-out
  fWriter.U8(1);                 // the default character set
  fWriter.U8(0), fWriter.U8(0), fWriter.U8(0), fWriter.U8(0);
  for (size_t i = 0; i < kFaceNameUnits; ++i) fWriter.U16(i < style.face.size() ? style.face[i] : 0);
  fWriter.End();
  SelectObject(handle);
  fWriter.Simple(emr::kDeleteObject, old);
  fFontStyle = style;
  fFontSelected = true;
}

void EmfSink::FlushText() {
  if (fRun.empty()) return;
  if (!fRunStyle.outlines.empty()) WriteGlyphComment();
  SelectFont(fRunStyle);
  SelectTextColor(fRunStyle.color);
  if (!fTextModesSet) {
    fWriter.Simple(emr::kSetBkMode, emr::kBackgroundTransparent);
    fWriter.Simple(emr::kSetTextAlign, emr::kTextAlignBaseline);
    fTextModesSet = true;
  }
  // Each letter's advance: a glyph's share of its own, the next glyph's place counted from this
  // one's in whole units so that rounding never drifts along the line.
  std::u16string text;
  std::vector<int32_t> advances;
  const double start = fRun.front().x;
  double end = start;
  for (size_t i = 0; i < fRun.size(); ++i) {
    const PendingGlyph& g = fRun[i];
    const double next = i + 1 < fRun.size() ? fRun[i + 1].x : g.x + g.advance;
    const size_t n = g.text.size();
    for (size_t k = 0; k < n; ++k) {
      const double from = g.x + (next - g.x) * static_cast<double>(k) / static_cast<double>(n);
      const double to = g.x + (next - g.x) * static_cast<double>(k + 1) / static_cast<double>(n);
      advances.push_back(static_cast<int32_t>(std::lround(to - start) - std::lround(from - start)));
      text += g.text[k];
    }
    end = std::max(end, next);
  }
  EmfBounds bounds;
  bounds.Add(static_cast<int32_t>(std::floor(start)), static_cast<int32_t>(std::floor(fRunBaseline - fRunStyle.em)));
  bounds.Add(static_cast<int32_t>(std::ceil(end)), static_cast<int32_t>(std::ceil(fRunBaseline + fRunStyle.em / 4.0)));
  const uint32_t count = static_cast<uint32_t>(text.size());
  const uint32_t stringAt = 76;
  const uint32_t advancesAt = stringAt + (2 * count + 3) / 4 * 4;
  fWriter.Begin(emr::kExtTextOutW);
  fWriter.Bounds(bounds);
  fWriter.U32(1);                 // compatible graphics mode
  fWriter.F32(0), fWriter.F32(0); // no scales
  fWriter.I32(static_cast<int32_t>(std::lround(start)));
  fWriter.I32(static_cast<int32_t>(std::lround(fRunBaseline)));
  fWriter.U32(count);
  fWriter.U32(stringAt);
  fWriter.U32(0);                 // no options: the rectangle below is the text's
  fWriter.Bounds(bounds);
  fWriter.U32(advancesAt);
  for (char16_t unit : text) fWriter.U16(unit);
  while (fWriter.Size() < advancesAt) fWriter.U8(0);
  for (int32_t advance : advances) fWriter.I32(advance);
  fWriter.End();
  fWriter.Drew(bounds);
  fRun.clear();
}

}  // namespace pdfengine
