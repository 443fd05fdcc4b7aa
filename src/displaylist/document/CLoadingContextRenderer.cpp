/*
 * Measures text for layout on a memory device context or through the embedded fonts. Font work is
 * put off: while fontDirty_ is set, the next measurement makes the font ready, measures a space
 * and clears the flag. Later calls reuse both until the flag is set again.
 */
#include "displaylist/document/CLoadingContextRenderer.h"

#include "displaylist/elements/TextFontMapping.h"
#include "platform/gdi/Gdi.h"
#include "render/ZODRendererFonts.h"

namespace OXU {

namespace {
// Glyph-index text has no characters to measure a space with: a space is this much of the height.
constexpr float kGlyphTextSpaceFactor = 0.4f;
}  // namespace

CLoadingContextRenderer::CLoadingContextRenderer() : dc_(CreateCompatibleDC(nullptr)) {}

CLoadingContextRenderer::~CLoadingContextRenderer() {
  // GDI does not delete a font that is still selected, so the context gets its first font back
  // before font_ goes.
  if (font_) {
    SelectObject(dc_, original_);
    DeleteObject(font_);
  }
  if (dc_) DeleteDC(dc_);
}

void CLoadingContextRenderer::RealizeDeviceFont() {
  const ZODRenderState& s = state_;
  HFONT previous = CreateTextFont(dc_, s.textItalic, s.textWidthX, s.textWeight, s.textUnderline, s.textStrikeOut,
                                  s.textCharset, s.textPitchAndFamily, s.fontName, s.textHeightByCharHeight,
                                  &fontDescription_);
  // The new font is already selected here, so the old one is free to delete. Only the first call's
  // previous font is the context's own, kept for the destructor.
  if (font_) {
    DeleteObject(font_);
  } else {
    original_ = previous;
  }
  font_ = static_cast<HFONT>(GetCurrentObject(dc_, OBJ_FONT));
}

bool CLoadingContextRenderer::MeasuresEmbeddedFont() const {
  return GetFontManager() != nullptr && IsEmbeddedFontName(state_.fontName);
}

void CLoadingContextRenderer::RefreshFontIfChanged() {
  if (!fontDirty_) return;
  if (MeasuresEmbeddedFont()) {
    // The embedded font of the new text state: text laid out in it keeps it for its glyphs.
    GetCurrentFont();
    // Cleared before measuring: MeasureSpaceWidth calls GetCharAdvances, which comes back here and
    // would otherwise recurse without end.
    fontDirty_ = false;
    MeasureSpaceWidth();
    return;
  }
  if (!dc_) return;
  RealizeDeviceFont();
  fontDirty_ = false;
  if (!state_.textGlyphText) MeasureSpaceWidth();
}

void CLoadingContextRenderer::GetCharAdvances(const char16_t* text, float* advances, int count) {
  RefreshFontIfChanged();
  if (MeasuresEmbeddedFont()) {
    ZODRenderer::GetCharAdvances(text, advances, count);
    return;
  }
  const ZODRenderState& s = state_;
  MeasureTextWithFontLink(text, advances, s.textHeight, count, s.textWidthX, s.textWeight, s.textItalic,
                          s.textUnderline, s.textStrikeOut, s.textCharset, s.textPitchAndFamily, s.fontName,
                          s.textGlyphText, s.textHeightByCharHeight, dc_);
}

void CLoadingContextRenderer::MeasureSpaceWidth() {
  const bool glyphText = state_.textGlyphText;
  // Off for this one call, so that the space is measured as a character and not as a glyph index.
  state_.textGlyphText = false;
  float advance = 0.0f;
  GetCharAdvances(u" ", &advance, 1);
  state_.textGlyphText = glyphText;
  spaceWidth_ = advance;
}

float CLoadingContextRenderer::GetScaledTextHeight() {
  // No font is made and fontDirty_ stays set; a height of 10 gives a space of 4.
  if (fontDirty_ && state_.textGlyphText) return spaceWidth_ = kGlyphTextSpaceFactor * state_.textHeight;
  RefreshFontIfChanged();
  return spaceWidth_;
}

}  // namespace OXU
