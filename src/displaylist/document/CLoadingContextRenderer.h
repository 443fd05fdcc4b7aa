// The renderer a page is built on: it draws nothing and only follows the state that property
// records set, so that text is laid out in the text state of its place. It measures text with a
// font of its own on a memory device context, or with the document's embedded fonts when it is
// bound to their manager, and keeps the width of a space in that font.
#pragma once

#include "displaylist/elements/ZODStateRenderer.h"
#include "platform/gdi/GdiTypes.h"

namespace OXU {

class CLoadingContextRenderer : public ZODStateRenderer {
 public:
  CLoadingContextRenderer();
  ~CLoadingContextRenderer() override;

  // One advance per character in the current text state. A changed text state makes the
  // font anew and measures the space again.
  void GetCharAdvances(const char16_t* text, float* advances, int count);
  // The width of a space in the current font: measured once per text state, 0.4 x the text
  // height for glyph-index text.
  float GetScaledTextHeight() override;

 private:
  // Text in a display-list font is measured with its glyphs, through the bound font manager.
  bool MeasuresEmbeddedFont() const;
  void RealizeDeviceFont();
  void RefreshFontIfChanged();
  void MeasureSpaceWidth();

  HDC dc_;
  HFONT font_ = nullptr;      // made here, selected into dc_
  HFONT original_ = nullptr;  // what dc_ held before the first font
  LOGFONTW fontDescription_{};
  float spaceWidth_ = 0.0f;
};

}  // namespace OXU
