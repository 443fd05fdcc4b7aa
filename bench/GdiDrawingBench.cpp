// Drawing into a screen-sized 24-bit DIB section: fills, lines, blits and text, and the cost of
// making a font.
#include <benchmark/benchmark.h>

#include <vector>

#include "platform/gdi/Gdi.h"

namespace {

// Both benchmarks that count pixels use these sizes for their totals: 1920 * 1080 is 2,073,600
// pixels for one pass over the surface.
constexpr int kWidth = 1920;
constexpr int kHeight = 1080;

// Owns a memory DC with a DIB section selected into it for as long as a benchmark runs. It has no
// copy guard, and a copy would release the same handles twice, so keep it as a local variable.
class Surface {
 public:
  explicit Surface(int bits = 24) {
    BITMAPINFO info{};
    // A positive height makes the rows run bottom-up. At 24 bits a row takes 1920 * 3 = 5760
    // bytes, already a multiple of four, so it needs no padding.
    info.bmiHeader = {sizeof(BITMAPINFOHEADER), kWidth, kHeight, 1, static_cast<uint16_t>(bits), BI_RGB, 0, 0, 0, 0, 0};
    dc_ = CreateCompatibleDC(nullptr);
    void* pixels = nullptr;
    bitmap_ = CreateDIBSection(dc_, &info, DIB_RGB_COLORS, &pixels, nullptr, 0);
    // The bitmap that came with the DC is kept, because the destructor has to select it back.
    previous_ = SelectObject(dc_, bitmap_);
  }
  ~Surface() {
    // GDI does not delete a bitmap that is still selected into a DC, so the old one goes back
    // first.
    SelectObject(dc_, previous_);
    DeleteObject(bitmap_);
    DeleteDC(dc_);
  }
  HDC dc() const { return dc_; }

 private:
  HDC dc_;
  HBITMAP bitmap_;
  HGDIOBJ previous_;
};

// A negative height asks for the character height (the em), a positive one for the whole cell. The
// copy takes in the terminating zero, since std::end of the array lies past it.
LOGFONTW Arial(int height) {
  LOGFONTW lf{};
  lf.lfHeight = height;
  const char16_t name[] = u"Arial";
  std::copy(std::begin(name), std::end(name), lf.lfFaceName);
  return lf;
}

void FillWholeSurface(benchmark::State& state) {
  Surface s;
  HBRUSH brush = CreateSolidBrush(RGB(10, 20, 30));
  RECT all{0, 0, kWidth, kHeight};
  // FillRect takes the brush as an argument; it is never selected, so it can be deleted below
  // without restoring anything.
  for (auto _ : state) FillRect(s.dc(), &all, brush);
  DeleteObject(brush);
  state.SetItemsProcessed(state.iterations() * kWidth * kHeight);
}
BENCHMARK(FillWholeSurface);

void PolygonFill(benchmark::State& state) {
  Surface s;
  // Without a pen no outline is drawn, so the time is for the fill. Both objects are stock objects
  // and need no deleting.
  SelectObject(s.dc(), GetStockObject(NULL_PEN));
  SelectObject(s.dc(), GetStockObject(GRAY_BRUSH));
  std::vector<POINT> star;
  // The arithmetic is in whole numbers and gives ten fixed corners inside the surface: i = 0 gives
  // (960, 290), i = 1 gives (1060, 387) and i = 2 gives (460, 484).
  for (int i = 0; i < 10; ++i) star.push_back({960 + (i % 2 ? 200 : 500) * (i % 4 < 2 ? 1 : -1) * (i % 3) / 2, 540 + (i * 97) % 500 - 250});
  for (auto _ : state) Polygon(s.dc(), star.data(), static_cast<int>(star.size()));
}
BENCHMARK(PolygonFill);

void CosmeticLines(benchmark::State& state) {
  Surface s;
  // XOR combines the pen with what is already there, so the result depends on the destination
  // pixels.
  SetROP2(s.dc(), R2_XORPEN);
  for (auto _ : state) {
    for (int i = 0; i < 100; ++i) {
      MoveToEx(s.dc(), 0, i * 10, nullptr);
      LineTo(s.dc(), kWidth - 1, kHeight - 1 - i * 10);
    }
  }
  state.SetItemsProcessed(state.iterations() * 100);
}
BENCHMARK(CosmeticLines);

void StretchEightBitImage(benchmark::State& state) {
  Surface s;
  // BITMAPINFO declares room for one colour, so this struct puts a full table of 256 right behind
  // the header and is cast for the call.
  struct {
    BITMAPINFOHEADER header;
    RGBQUAD colours[256];
  } info{};
  info.header = {sizeof(BITMAPINFOHEADER), 800, 600, 1, 8, BI_RGB, 0, 0, 0, 256, 0};
  for (int i = 0; i < 256; ++i) info.colours[i] = {uint8_t(i), uint8_t(255 - i), uint8_t(i / 2), 0};
  // Rows of 800 bytes are a multiple of four, so the image needs no padding between them.
  std::vector<uint8_t> pixels(800 * 600);
  // The cast wraps at 256, and as 7 is odd, any 256 pixels in a row use every palette entry once.
  for (size_t i = 0; i < pixels.size(); ++i) pixels[i] = static_cast<uint8_t>(i * 7);
  // COLORONCOLOR repeats source pixels without blending them; the image grows 2.4 times across and
  // 1.8 times down.
  SetStretchBltMode(s.dc(), COLORONCOLOR);
  for (auto _ : state)
    StretchDIBits(s.dc(), 0, 0, kWidth, kHeight, 0, 0, 800, 600, pixels.data(),
                  reinterpret_cast<BITMAPINFO*>(&info), DIB_RGB_COLORS, SRCCOPY);
  state.SetItemsProcessed(state.iterations() * kWidth * kHeight);
}
BENCHMARK(StretchEightBitImage);

void TextLine(benchmark::State& state) {
  Surface s;
  LOGFONTW lf = Arial(-14);
  HFONT font = CreateFontIndirectW(&lf);
  SelectObject(s.dc(), font);
  const char16_t text[] = u"The quick brown fox jumps over the lazy dog 0123456789";
  // std::size counts the terminating zero, which must not be drawn, hence the minus one.
  for (auto _ : state) TextOutW(s.dc(), 10, 100, text, static_cast<int>(std::size(text) - 1));
  // The font has to leave the DC before it is deleted.
  SelectObject(s.dc(), GetStockObject(SYSTEM_FONT));
  DeleteObject(font);
}
BENCHMARK(TextLine);

void MeasureText(benchmark::State& state) {
  Surface s;
  LOGFONTW lf = Arial(-100);
  HFONT font = CreateFontIndirectW(&lf);
  SelectObject(s.dc(), font);
  const char16_t text[] = u"The quick brown fox jumps over the lazy dog 0123456789";
  SIZE size;
  for (auto _ : state) GetTextExtentPoint32W(s.dc(), text, static_cast<int>(std::size(text) - 1), &size);
  SelectObject(s.dc(), GetStockObject(SYSTEM_FONT));
  DeleteObject(font);
}
BENCHMARK(MeasureText);

void CreateFont(benchmark::State& state) {
  LOGFONTW lf = Arial(-100);
  // The font is never selected into a DC, so what is timed is making and deleting the object,
  // without drawing or measuring.
  for (auto _ : state) DeleteObject(CreateFontIndirectW(&lf));
}
BENCHMARK(CreateFont);

}  // namespace

BENCHMARK_MAIN();
