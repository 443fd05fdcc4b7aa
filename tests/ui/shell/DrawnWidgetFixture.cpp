/*
 * Starts GDI+ and makes a 400 by 40 bar for each test, with child windows for widgets to take
 * over. A widget is drawn into a memory image over plain paper, whose pixels are then compared
 * with expected blends.
 */
#include "DrawnWidgetFixture.h"

#include <cmath>
#include <cstdlib>

namespace OXU::test {

void DrawnWidget::SetUp() {
  GdiplusStartupInput input;
  ASSERT_EQ(GdiplusStartup(&token_, &input, nullptr), Ok);
  bar = std::make_unique<TestBar>(nullptr, RECT{0, 0, 400, 40});
}

void DrawnWidget::TearDown() {
  // The bar goes first, so that what it holds is freed while GDI+ still runs.
  bar.reset();
  GdiplusShutdown(token_);
}

HWND DrawnWidget::Item(int32_t id, int width, int height, const char16_t* className, DWORD style) {
  return CreateWindowExW(0, className, u"", WS_CHILD | WS_VISIBLE | style, 0, 0, width, height, bar->GetHwnd(),
                         reinterpret_cast<HMENU>(static_cast<intptr_t>(id)), nullptr, nullptr);
}

std::unique_ptr<CColorRasterImageDC> DrawnWidget::Render(COXControl& widget) {
  const SIZE size = widget.ClientSize();
  auto image = std::make_unique<CColorRasterImageDC>();
  if (size.cx < 1 || size.cy < 1 || !image->Create(size.cx, size.cy)) return nullptr;
  HBRUSH paper = CreateSolidBrush(kPaper);
  RECT all{0, 0, size.cx, size.cy};
  FillRect(image->GetMemoryDC(), &all, paper);
  DeleteObject(paper);
  widget.Draw(image->GetMemoryDC());
  return image;
}

COLORREF PixelOf(CColorRasterImageDC& image, int x, int y) { return GetPixel(image.GetMemoryDC(), x, y); }

// Black at opacity 0.5 over white expects 127.5 in each channel, so a tolerance of 3 accepts 125
// to 130.
bool IsBlend(COLORREF seen, COLORREF ink, COLORREF background, double opacity, int tolerance) {
  for (int shift : {0, 8, 16}) {
    const double expected = ((ink >> shift) & 0xFF) * opacity + ((background >> shift) & 0xFF) * (1 - opacity);
    if (std::abs(static_cast<double>((seen >> shift) & 0xFF) - expected) > tolerance) return false;
  }
  return true;
}

}  // namespace OXU::test
