// A text as a picture: measured and drawn with GDI+ in a 32-bit raster, written as PNG.
#include "control/ControlOwnOperations.h"

#include <cstdint>

#include "control/COrlixXView.h"
#include "platform/com/ErrorInfo.h"
#include "platform/gdi/Gdi.h"
#include "platform/gdiplus/GdiPlus.h"
#include "platform/kernel/atomic_file_writer.h"
#include "platform/kernel/utf16_path.h"
#include "raster/RasterImageDC.h"
#include "ui/shell/GdiPlusHandles.h"

namespace OXU {

namespace {

constexpr const char16_t* kSource = u"OrlixClientX.OrlixClientXView_1";
constexpr REAL kTextPoints = 72;
// The box the text is measured in: wider or taller text is cut to it.
constexpr GpRectF kLayoutBox{0, 0, 4000, 1000};
constexpr int kMarginWidth = 32;
constexpr int kMarginHeight = 4;
constexpr ARGB kInk = 0xFF000000;
// More characters than the layout box could ever show at 72 points are refused before any is
// laid out, so that a huge text costs nothing.
constexpr int kLongestText = 65536;

// The text's size in the layout box; false when GDI+ cannot measure it (not started, say).
bool MeasureText(const DLString& text, const GpFont* font, GpRectF& bounds) {
  CColorRasterImageDC scratch;
  scratch.SetColorDepth(32);
  if (!scratch.Create(1, 1)) return false;
  GpGraphics* measuring = nullptr;
  if (GdipCreateFromHDC(scratch.GetMemoryDC(), &measuring) != Ok) return false;
  const GraphicsHandle graphics(measuring);
  return GdipMeasureString(graphics.get(), text.GetData(), text.GetLength(), font, &kLayoutBox, nullptr, &bounds,
                           nullptr, nullptr) == Ok;
}

// GDI+ draws on a device context's colours and leaves the fourth byte alone, and black ink on
// transparent black pixels would change no colour at all: the text is drawn on white, and each
// pixel's darkness becomes the alpha of a black pixel.
void InkFromWhiteGround(CColorRasterImageDC& picture) {
  GdiFlush();
  for (int y = 0; y < picture.GetHeight(); ++y) {
    uint8_t* pixel = picture.GetBits() + static_cast<size_t>(y) * picture.GetStride();
    for (int x = 0; x < picture.GetWidth(); ++x, pixel += 4) {
      const int darkness = 255 - (pixel[0] + pixel[1] + pixel[2]) / 3;
      pixel[0] = pixel[1] = pixel[2] = 0;
      pixel[3] = static_cast<uint8_t>(darkness);
    }
  }
}

// The text in black, centred both ways, on transparent pixels.
bool DrawText(const DLString& text, const GpFont* font, CColorRasterImageDC& picture) {
  picture.Fill(RGB(255, 255, 255));
  const HDC dc = picture.GetMemoryDC();
  SetBkMode(dc, TRANSPARENT);
  GpGraphics* drawing = nullptr;
  if (GdipCreateFromHDC(dc, &drawing) != Ok) return false;
  const GraphicsHandle graphics(drawing);
  GdipSetInterpolationMode(graphics.get(), InterpolationModeHighQuality);
  GdipSetTextRenderingHint(graphics.get(), TextRenderingHintAntiAlias);
  const StringFormatHandle format = MakeFormat(StringAlignmentCenter, StringAlignmentCenter, StringTrimmingNone);
  const SolidBrushHandle ink = MakeBrush(kInk);
  if (!format || !ink) return false;
  const GpRectF whole{0, 0, static_cast<REAL>(picture.GetWidth()), static_cast<REAL>(picture.GetHeight())};
  if (GdipDrawString(graphics.get(), text.GetData(), text.GetLength(), font, &whole, format.get(), ink.get()) != Ok)
    return false;
  InkFromWhiteGround(picture);
  return true;
}

// The picture written in place of the file only once it is whole.
bool WritePicture(CColorRasterImageDC& picture, const DLString& path) {
  kernel::AtomicFileWriter file(path.GetData());
  if (!file.IsOpen()) return false;
  const std::u16string writing = kernel::FromUtf8(file.WritingPath());
  return picture.SavePngFile(writing.c_str(), false) && file.Commit();
}

}  // namespace

HRESULT RenderTextToPng(COrlixXView& control, const char16_t* path, const char16_t* text, const char16_t* fontName) {
  const DLString output(path != nullptr ? path : u"");
  const DLString words(text != nullptr ? text : u"");
  if (words.GetLength() == 0) return com::ReportError(E_INVALIDARG, kSource, u"There is no text to draw.");
  if (words.GetLength() > kLongestText)
    return com::ReportError(E_INVALIDARG, kSource, u"The text is longer than a picture of it can show.");
  if (!control.CheckOutputFile(output))
    return com::ReportError(E_ACCESSDENIED, kSource, u"The file may not be written.");
  GpFontFamily* found = nullptr;
  if (fontName == nullptr || GdipCreateFontFamilyFromName(fontName, nullptr, &found) != Ok)
    return com::ReportError(E_INVALIDARG, kSource, u"No installed font has that name.");
  const FontFamilyHandle family(found);
  GpFont* made = nullptr;
  if (GdipCreateFont(family.get(), kTextPoints, FontStyleRegular, UnitPoint, &made) != Ok)
    return com::ReportError(E_FAIL, kSource, u"The font cannot be made.");
  const FontHandle font(made);
  GpRectF bounds{};
  if (!MeasureText(words, font.get(), bounds))
    return com::ReportError(E_FAIL, kSource, u"The text cannot be measured.");
  CColorRasterImageDC picture;
  picture.SetColorDepth(32);
  if (!picture.Create(static_cast<int>(bounds.Width) + kMarginWidth, static_cast<int>(bounds.Height) + kMarginHeight))
    return com::ReportError(E_OUTOFMEMORY, kSource, u"There is no memory for the picture.");
  if (!DrawText(words, font.get(), picture)) return com::ReportError(E_FAIL, kSource, u"The text cannot be drawn.");
  if (!WritePicture(picture, output)) return com::ReportError(E_FAIL, kSource, u"The picture cannot be written.");
  return S_OK;
}

}  // namespace OXU
