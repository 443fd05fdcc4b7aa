/*
 * Measures the text on a one-pixel canvas, draws it black on white at the size found, then turns
 * darkness into opacity pixel by pixel and saves the result as PNG. GDI+ measures and draws with
 * the same font object. The path is written only in the last step, so an earlier failure creates
 * no file.
 */
#include "ui/markup/SignaturePicture.h"

#include <algorithm>
#include <cmath>

#include "raster/RasterImageDC.h"
#include "ui/shell/GdiPlusHandles.h"

namespace OXU {
namespace {

constexpr REAL kPoints = 72;
constexpr int kSpareWidth = 32;
constexpr int kSpareHeight = 4;

// The text drawn black on white into a picture of the size; the grey of each pixel is how much
// ink covers it.
bool DrawInk(CColorRasterImageDC& ink, const DLString& text, const GpFont* font, int width, int height) {
  if (!ink.Create(width, height)) return false;
  ink.Fill(RGB(255, 255, 255));
  GraphicsHandle graphics = WidgetGraphics(ink.GetMemoryDC());
  SolidBrushHandle black = MakeBrush(0xFF000000);
  StringFormatHandle centred = MakeFormat(StringAlignmentCenter, StringAlignmentCenter, StringTrimmingNone);
  if (!graphics || !black || !centred) return false;
  // Grey anti-aliasing keeps the three colour channels alike, where ClearType would leave coloured
  // fringes.
  GdipSetTextRenderingHint(graphics.get(), TextRenderingHintAntiAlias);
  GdipSetInterpolationMode(graphics.get(), InterpolationModeHighQualityBicubic);
  const GpRectF box{0, 0, static_cast<REAL>(width), static_cast<REAL>(height)};
  return GdipDrawString(graphics.get(), text.GetData(), text.GetLength(), font, &box, centred.get(), black.get()) == Ok;
}

}  // namespace

bool RenderTextToPicture(const DLString& path, const DLString& text, const DLString& family) {
  FontHandle font = MakeFont(family.GetData(), kPoints, FontStyleRegular);
  CColorRasterImageDC measure;
  if (!font || !measure.Create(1, 1)) return false;
  GraphicsHandle graphics = WidgetGraphics(measure.GetMemoryDC());
  const GpRectF origin{0, 0, 0, 0};
  GpRectF bounds{};
  if (!graphics || GdipMeasureString(graphics.get(), text.GetData(), text.GetLength(), font.get(), &origin, nullptr,
                                     &bounds, nullptr, nullptr) != Ok)
    return false;
  // Rounded up before the spare is added: a text measured at 200.3 by 96 gets a picture of 201 +
  // 32 = 233 by 96 + 4 = 100 pixels.
  const int width = static_cast<int>(std::ceil(bounds.Width)) + kSpareWidth;
  const int height = static_cast<int>(std::ceil(bounds.Height)) + kSpareHeight;
  CColorRasterImageDC ink;
  if (!DrawInk(ink, text, font.get(), width, height)) return false;
  // Black wherever there is ink, as opaque as the ink is dark.
  CColorRasterImage picture;
  // The loop below writes four bytes per pixel, the last of them the opacity.
  picture.SetColorDepth(32);
  if (!picture.Create(width, height)) return false;
  const int inkBytes = ink.GetBitsPerPixel() / 8;
  for (int row = 0; row < height; ++row) {
    // Each image is walked by its own stride, since the two may differ in pixel size and row
    // padding.
    const uint8_t* from = ink.GetBits() + static_cast<size_t>(row) * ink.GetStride();
    uint8_t* to = picture.GetBits() + static_cast<size_t>(row) * picture.GetStride();
    for (int x = 0; x < width; ++x, from += inkBytes, to += 4) {
      to[0] = to[1] = to[2] = 0;
      // White (255) gives opacity 0 and black (0) gives 255. Grey 64 gives 191, and black at 191
      // over white shows as grey 64 again.
      to[3] = static_cast<uint8_t>(255 - std::min({from[0], from[1], from[2]}));
    }
  }
  return picture.SavePngFile(path.GetData(), false);
}

}  // namespace OXU
