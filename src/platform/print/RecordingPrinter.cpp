/*
 * Records pages as in-memory bitmaps that can be inspected pixel by pixel. StartPage selects a new
 * white bitmap into a device context, and EndPage releases that context but leaves the bitmap in
 * the page list until the destructor. At most one page is open at a time.
 */
#include "platform/print/RecordingPrinter.h"

#include <algorithm>
#include <cstring>

namespace oxu::print {
namespace {

// Rows are padded to whole 32-bit units: 10 pixels take 4 bytes at one bit and 32 at twenty-four.
int RowStride(int width, int bitsPerPixel) { return ((width * bitsPerPixel + 31) / 32) * 4; }

}  // namespace

RecordingPrinter::~RecordingPrinter() {
  // A bitmap still selected into a device context cannot be deleted, so the open page is closed
  // first.
  EndPage();
  for (Page& page : pages_) DeleteObject(page.bitmap);
}

HDC RecordingPrinter::StartPage(int width, int height, int bitsPerPixel, int dotsPerInch) {
  // Runs before the checks, so even a refused call ends the open page.
  EndPage();
  if (width <= 0 || height <= 0 || (bitsPerPixel != 1 && bitsPerPixel != 24)) return nullptr;
  // BITMAPINFO has room for one colour, but a one-bit bitmap needs two: 0 stays black, 1 becomes
  // white.
  struct {
    BITMAPINFOHEADER header;
    RGBQUAD colours[2];
  } info{};
  info.header.biSize = sizeof(BITMAPINFOHEADER);
  info.header.biWidth = width;
  info.header.biHeight = height;
  info.header.biPlanes = 1;
  info.header.biBitCount = static_cast<WORD>(bitsPerPixel);
  info.header.biCompression = BI_RGB;
  info.colours[1] = RGBQUAD{255, 255, 255, 0};
  void* bits = nullptr;
  HBITMAP bitmap = CreateDIBSection(nullptr, reinterpret_cast<const BITMAPINFO*>(&info), DIB_RGB_COLORS, &bits,
                                    nullptr, 0);
  if (bitmap == nullptr || bits == nullptr) return nullptr;
  const int stride = RowStride(width, bitsPerPixel);
  // Paper is white.
  std::memset(bits, 0xFF, static_cast<size_t>(stride) * static_cast<size_t>(height));
  open_ = CreateCompatibleDC(nullptr);
  previous_ = SelectObject(open_, bitmap);
  pages_.push_back(Page{bitmap, static_cast<const uint8_t*>(bits), width, height, bitsPerPixel, stride, dotsPerInch});
  return open_;
}

void RecordingPrinter::EndPage() {
  if (open_ == nullptr) return;
  SelectObject(open_, previous_);
  DeleteDC(open_);
  open_ = nullptr;
}

const RecordingPrinter::Page* RecordingPrinter::Find(int page) const {
  return page >= 0 && page < GetPageCount() ? &pages_[static_cast<size_t>(page)] : nullptr;
}

bool RecordingPrinter::IsWhite(int page, int x, int y) const {
  const Page* p = Find(page);
  if (p == nullptr || x < 0 || y < 0 || x >= p->width || y >= p->height) return false;
  // Rows are stored bottom-up.
  const uint8_t* row = p->bits + static_cast<size_t>(p->height - 1 - y) * static_cast<size_t>(p->stride);
  // The leftmost pixel is the highest bit: x = 10 tests 0x20 in byte 1.
  if (p->bitsPerPixel == 1) return (row[x >> 3] & (0x80 >> (x & 7))) != 0;
  const uint8_t* pixel = row + static_cast<size_t>(x) * 3;
  return pixel[0] == 255 && pixel[1] == 255 && pixel[2] == 255;
}

long long RecordingPrinter::CountInk(int page, const RECT* within) const {
  const Page* p = Find(page);
  if (p == nullptr) return 0;
  const RECT all{0, 0, p->width, p->height};
  const RECT& r = within != nullptr ? *within : all;
  long long ink = 0;
  // Clipped to the page because IsWhite answers false outside it, which would count as ink.
  for (int y = std::max(0, static_cast<int>(r.top)); y < std::min(p->height, static_cast<int>(r.bottom)); ++y)
    for (int x = std::max(0, static_cast<int>(r.left)); x < std::min(p->width, static_cast<int>(r.right)); ++x)
      ink += IsWhite(page, x, y) ? 0 : 1;
  return ink;
}

int RecordingPrinter::GetDotsPerInch(int page) const {
  const Page* p = Find(page);
  return p != nullptr ? p->dotsPerInch : 0;
}

}  // namespace oxu::print
