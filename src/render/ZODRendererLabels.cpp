// Composite text labels: attribute settings followed by one DrawText.
#include "render/ZODRenderer.h"

namespace OXU {
namespace {

constexpr DLColor kWhite(255, 255, 255);
constexpr DLColor kBlack(0, 0, 0);

}  // namespace

// Every text attribute a label depends on, but its weight and colour.
void ZODRenderer::SetLabelAttributes(float height, const DLString* fontName, bool italic, bool underline) {
  SetTextHeight(height);
  SetTextWidthX(1.0f);
  SetTextItalic(italic);
  SetTextUnderline(underline);
  SetTextStrikeOut(false);
  SetTextFontName(fontName);
  SetTextOrientation(0.0f);
  SetTextCharset(3);
  SetTextRightToLeft(false);
  SetTextGlyphText(false);
  SetTextHeightByCharHeight(true);
  SetTextAntiAliased(true);
  SetTextPitchAndFamily(0);
  SetTextMonospacing(false);
  SetTextStrokeEmbedded(false);
}

void ZODRenderer::DrawContrastLabel(bool printerAware, float height, const DLString* fontName, const DLString* text,
                                    const DLPoint* position, const float* advances, const DLColor* background,
                                    bool contrast, const DLColor* color, bool bold, bool italic, bool underline) {
  DLColor textColor = *color;
  bool opaqueBox = false;
  if (contrast) {
    const int brightness = (background->red + background->green + background->blue) / 3;
    if (printerAware && UsesPrinterPenMapping()) {
      // Printers map light greys to white: use black or white on a box of the background.
      textColor = brightness < 64 ? kWhite : kBlack;
      opaqueBox = true;
    } else if (brightness < 1) {
      textColor = kWhite;
    } else if (brightness < 160) {
      textColor = DLColor(192, 192, 192);
    } else {
      textColor = DLColor(128, 128, 128);
    }
  }
  SetTextWeight(bold ? 2.0f : 1.0f);
  SetLabelAttributes(height, fontName, italic, underline);
  SetTextColor(&textColor);
  DrawText(text, position, advances, false, 0, opaqueBox, background, nullptr);
}

void ZODRenderer::DrawPlainLabel(float height, const DLString* fontName, const DLString* text,
                                 const DLPoint* position, const float* advances, const DLColor* color) {
  const bool dark = color->red < 50 && color->green < 50 && color->blue < 50;
  const DLColor textColor = dark ? kWhite : kBlack;
  SetLabelAttributes(height, fontName, false, false);
  SetTextColor(&textColor);
  DrawText(text, position, advances, false, 0, false, nullptr, nullptr);
}

}  // namespace OXU
