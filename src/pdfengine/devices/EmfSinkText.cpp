// Text on the metafile sink: each glyph of an upright run whose code has letters (through the
// font's ToUnicode map, its encoding, or the device base's conversion) that the installed face
// has joins the pending run; the run becomes one text record with the glyphs' own advances as
// its advance array. A ligature's letters share its advance. Glyphs without letters or face, and
// turned, slanted or stroked text, are left to the device base, which draws their outlines.
#include <algorithm>
#include <cmath>

#include "pdfengine/devices/EmfFaces.h"
#include "pdfengine/devices/EmfSink.h"
#include "pdfengine/gfx/charenc.h"
#include "pdfengine/gfx/charmap.h"
#include "pdfengine/gfx/fnt.h"

namespace pdfengine {

namespace {

constexpr size_t kFaceNameUnits = 32;
constexpr size_t kMaxRunGlyphs = 512;
// A gap wider than this share of the em between two glyphs is a space the PDF left out.
constexpr double kWordGap = 0.2;

// The letters of a ligature the font maps to one presentation form.
std::u16string Decomposed(char16_t unit) {
  switch (unit) {
    case 0xFB00: return u"ff";
    case 0xFB01: return u"fi";
    case 0xFB02: return u"fl";
    case 0xFB03: return u"ffi";
    case 0xFB04: return u"ffl";
    case 0xFB05: return u"st";
    case 0xFB06: return u"st";
    default: return std::u16string(1, unit);
  }
}

std::u16string MappedBy(CharMap* map, int code, bool twoByte) {
  if (!map) return {};
  const uint8_t bytes[2] = {static_cast<uint8_t>(code >> 8), static_cast<uint8_t>(code)};
  char16_t out[16] = {};
  int32_t written = 0;
  map->Map(twoByte ? bytes : bytes + 1, twoByte ? 2 : 1, reinterpret_cast<uint8_t*>(out), sizeof out, &written);
  return std::u16string(out, static_cast<size_t>(std::clamp(written, 0, static_cast<int32_t>(sizeof out)) / 2));
}

// The letters a code stands for; empty when it stands for none a face could show.
std::u16string LettersOf(Fnt* font, int code, char16_t converted) {
  const bool twoByte = font->GetCodeMode() != 0;
  std::u16string mapped = MappedBy(font->GetToUnicode(), code, twoByte);
  if (mapped.empty()) mapped = MappedBy(font->GetCodeToUnicode(), code, twoByte);
  if (mapped.empty() && !twoByte && font->GetEncoding() && !font->GetEncoding()->IsIdentity())
    mapped = std::u16string(1, static_cast<char16_t>(font->GetEncoding()->GetUnicodes()[code & 0xFF]));
  if (mapped.empty()) mapped = std::u16string(1, converted);
  std::u16string letters;
  for (char16_t unit : mapped) letters += Decomposed(unit);
  for (char16_t unit : letters) {
    // Controls, private use, surrogates and the marks of unknown characters are no letters.
    if (unit < 0x20 || (unit >= 0x7F && unit < 0xA0) || (unit >= 0xD800 && unit < 0xF900) || unit >= 0xFFFD)
      return {};
  }
  return letters;
}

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
  const std::u16string letters = LettersOf(fFont, glyph.code, static_cast<char16_t>(glyph.unicode));
  if (letters.empty() || !AddGlyph(glyph, letters)) {
    FlushText();
    return 1;
  }
  return 0;
}

bool EmfSink::AddGlyph(const GfxGlyphCall& glyph, const std::u16string& letters) {
  const InstalledFace& face = fFaces->For(fFont);
  if (face.family.empty()) return false;
  for (char16_t unit : letters)
    if (unit != u' ' && !face.Has(unit)) return false;
  const MatrixRecord& m = glyph.matrix;
  TextStyle style{face.family.substr(0, kFaceNameUnits - 1), static_cast<int32_t>(std::lround(-m.d)), face.weight,
                  face.italic, fFill};
  if (style.em <= 0) return false;
  const double x = m.e, baseline = m.f, advance = glyph.width * m.a;
  if (!fRun.empty()) {
    const PendingGlyph& last = fRun.back();
    const double gap = x - (last.x + last.advance);
    const bool sameLine = std::fabs(baseline - fRunBaseline) < 0.01 * style.em;
    if (!(style == fRunStyle) || !sameLine || gap < -0.5 * style.em || fRun.size() >= kMaxRunGlyphs) {
      FlushText();
    } else if (gap > kWordGap * style.em && last.text != u" " && letters != u" ") {
      fRun.push_back({u" ", last.x + last.advance, gap});
    }
  }
  if (fRun.empty()) {
    fRunStyle = style;
    fRunBaseline = baseline;
  }
  fRun.push_back({letters, x, advance});
  return true;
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
