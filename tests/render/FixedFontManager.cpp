/*
 * Supplies fonts with one fixed advance and fixed extents, so that text results can be computed by
 * hand. The manager makes a font the first time a description is selected and finds it again
 * later, for selection as well as for measuring. Fonts log the runs they are given and can send
 * box outlines back to the renderer.
 */
#include "render/FixedFontManager.h"

#include "platform/gdi/GdiTypes.h"
#include "render/ZODRenderer.h"

namespace OXU {

// Gives single widths, the same for any character: advance times height times width factor.
// DrawText reads its advances differently, as running end positions.
void FixedFont::MeasureGlyphs(const char16_t*, float* advances, int count, float height, float widthFactor, bool) {
  for (int i = 0; i < count; ++i) advances[i] = advance_ * height * widthFactor;
}

void FixedFont::GetVerticalMetrics(const char16_t*, int, bool, float* ascent, float* descent, float* heightFactor) {
  *ascent = extents_.largestAscent;
  *descent = extents_.largestDescent;
  *heightFactor = 1.0f;
}

void FixedFont::DrawText(ZODRenderer* renderer, const ZODGlyphRun& run) {
  // Outlines only: every glyph is the box of its advance and the font's extents, along the
  // baseline (the run's orientation left aside).
  if (run.asOutlines && run.target == nullptr && renderer != nullptr && run.text != nullptr) {
    float start = 0.0f;
    for (int i = 0; i < run.count; ++i) {
      // With advances {2, 95} the boxes span 0 to 2 and 2 to 95 from the origin; without them each
      // box is one fixed advance wide.
      const float end = run.advances != nullptr ? run.advances[i] : start + advance_ * run.height;
      const float x0 = run.origin.x + start, x1 = run.origin.x + end;
      const float y0 = run.origin.y - extents_.nominalDescent * run.height;
      const float y1 = run.origin.y + extents_.nominalAscent * run.height;
      const DLPoint outline[4] = {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
      const uint8_t types[4] = {PT_MOVETO, PT_LINETO, PT_LINETO, PT_LINETO | PT_CLOSEFIGURE};
      renderer->DrawGlyphPath(outline, types, 4, false);
      start = end;
    }
  }
  // The run is logged whether or not outlines were sent. Text and advances are copied and the
  // borrowed pointers set to null, so the log does not depend on the caller's buffers.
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
  // Counts selections, including those that find an existing font.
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
  // Measuring does not create fonts: unless the description was selected before, advances is left
  // untouched.
  if (font) font->MeasureGlyphs(text, advances, count, request.height, request.widthFactor, request.heightByCharHeight);
}

}  // namespace OXU
