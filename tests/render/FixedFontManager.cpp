#include "render/FixedFontManager.h"

namespace OXU {

void FixedFont::MeasureGlyphs(const char16_t*, float* advances, int count, float height, float widthFactor, bool) {
  for (int i = 0; i < count; ++i) advances[i] = advance_ * height * widthFactor;
}

void FixedFont::GetVerticalMetrics(const char16_t*, int, bool, float* ascent, float* descent, float* heightFactor) {
  *ascent = extents_.largestAscent;
  *descent = extents_.largestDescent;
  *heightFactor = 1.0f;
}

void FixedFont::DrawText(ZODRenderer*, const ZODGlyphRun& run) {
  DrawnRun drawn;
  drawn.run = run;
  if (run.text != nullptr && run.count > 0) drawn.text = DLString(run.text, run.count);
  if (run.advances != nullptr && run.count > 0) drawn.advances.assign(run.advances, run.advances + run.count);
  drawn.run.text = nullptr;
  drawn.run.advances = nullptr;
  drawn_.push_back(drawn);
}

void FixedFont::MarkGlyphsUsed(const char16_t* text, int count) { used_.Append(text, count); }

ZODFontRef FixedFontManager::Find(const ZODFontDescription& description) const {
  for (const ZODFontRef& font : fonts_) {
    if (font->GetDescription().Matches(description)) return font;
  }
  return ZODFontRef();
}

ZODFontRef FixedFontManager::SetCurrentFont(const ZODFontDescription& description) {
  ++setCurrentFontCalls_;
  ZODFontRef font = Find(description);
  if (!font) {
    font = ZODFontRef(new FixedFont(description, advance_, extents_));
    fonts_.push_back(font);
  }
  return font;
}

void FixedFontManager::MeasureText(const char16_t* text, float* advances, int count,
                                   const ZODTextMeasureRequest& request) {
  ZODFontRef font = Find(request.font);
  if (font) font->MeasureGlyphs(text, advances, count, request.height, request.widthFactor, request.heightByCharHeight);
}

}  // namespace OXU
