/*
 * Sets up the printer context, the bitmap and the view, then leaves the renderer between BeginDraw
 * and EndDraw for the whole test. Drawing goes into the DIB section's memory, which Pixel reads
 * directly and InkIn scans through Pixel. TearDown ends the drawing before it takes the bitmap out
 * of the context and frees it.
 */
#include "render/PrintRendererFixture.h"

#include <cstring>

#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/Gdi.h"
#include "raster/RasterMemory.h"

namespace OXU::testing {

void PrintRendererFixture::SetUp() {
  oxu::gdi::DeviceDescription device;
  device.technology = DT_RASPRINTER;
  device.dpiX = device.dpiY = kDpi;
  device.width = 4960;
  device.height = 7016;
  printer = oxu::gdi::CreateDeviceContext(device);
  dc = CreateCompatibleDC(printer);
  ASSERT_NE(dc, nullptr);
  ASSERT_EQ(GetDeviceCaps(dc, LOGPIXELSX), kDpi);

  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  info.bmiHeader.biWidth = kWidth;
  info.bmiHeader.biHeight = kHeight;  // bottom-up
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 24;
  info.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  section_ = CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  ASSERT_NE(bits, nullptr);
  // A new section starts zeroed, which would be black, and InkIn would count all of it as ink.
  std::memset(bits, 0xFF, static_cast<size_t>(RasterRowStride(kWidth, 24)) * kHeight);
  bits_ = static_cast<const uint8_t*>(bits);
  displaced_ = SelectObject(dc, section_);

  const DLRect page = DLRect::FromBounds(0, 0, kWidth, kHeight);
  const RECT deviceRect{0, 0, kWidth, kHeight};
  view.UpdateTransform(&page, &deviceRect);
  renderer.Begin(dc, nullptr, nullptr, nullptr, &view, nullptr, nullptr, nullptr);
  renderer.SetDeviceResolution(kDpi);
  renderer.BeginDraw(dc);
}

void PrintRendererFixture::TearDown() {
  renderer.EndDraw(dc);
  SelectObject(dc, displaced_);
  DeleteObject(section_);
  DeleteDC(dc);
  ReleaseDC(nullptr, printer);
}

DLColor PrintRendererFixture::Pixel(int x, int y) const {
  // GDI may batch drawing calls, so they are flushed before the memory is read.
  GdiFlush();
  // Rows are stored bottom-up, so y = 0 is row 199. Bytes run blue, green, red.
  const uint8_t* p = bits_ + (kHeight - 1 - y) * RasterRowStride(kWidth, 24) + x * 3;
  return DLColor(p[2], p[1], p[0]);
}

int PrintRendererFixture::InkIn(int left, int top, int right, int bottom) const {
  int ink = 0;
  for (int y = top; y < bottom; ++y)
    for (int x = left; x < right; ++x) ink += Pixel(x, y) != DLColor(255, 255, 255);
  return ink;
}

}  // namespace OXU::testing
