// The magnifier's frame on the screen renderer: bars with bevels, grips, the zoom scale with
// its pointer and label, the close box and the icon of the current magnifier mode.
#include <algorithm>
#include <array>
#include <cstdio>
#include <string>

#include "platform/gdi/Gdi.h"
#include "raster/RasterMemory.h"
#include "render/ArialFont.h"
#include "render/ScopedDCObjects.h"
#include "render/ZODStandardRenderer.h"

namespace OXU {
namespace {

// Draws the magnifier's surround outwards from the frame rectangle with GDI calls, then writes the
// mode icon straight into the target raster's bytes. DrawMagnifierFrame paints in layers, bars
// first, then bevels and grips over them, then the scale and its label, and last the close box and
// icon just inside the top corners. A pen or brush chosen through the scope serves all drawing up
// to the next choice, so moving a step can change its colours. The background's lightness picks
// between two sets of colours.
HPEN SolidPen(int width, COLORREF colour) { return CreatePen(PS_SOLID, width, colour); }

// LineTo leaves out its target, so x1, y1 lies one past the last pixel painted: 0 to 5 covers 0 to
// 4.
void Line(HDC dc, int x0, int y0, int x1, int y1) {
  MoveToEx(dc, x0, y0, nullptr);
  LineTo(dc, x1, y1);
}


constexpr int kIconSize = 15;

// The icons of the magnifier's modes, one character per pixel from the top row: '#' ink, '+'
// light ink, anything else paper. 1 magnifies, 2 reduces, 3 shows the whole page.
constexpr const char* kIcons[3][kIconSize] = {
    {"    #####      ", "   #+++++#     ", "  #+++#+++#    ", " #++++#++++#   ", " #++#####++#   ",
     " #++++#++++#   ", "  #+++#+++#    ", "   #+++++#     ", "    ######     ", "        ###    ",
     "         ###   ", "          ###  ", "           ### ", "            ## ", "               "},
    {"    #####      ", "   #+++++#     ", "  #+++++++#    ", " #+++++++++#   ", " #++#####++#   ",
     " #+++++++++#   ", "  #+++++++#    ", "   #+++++#     ", "    ######     ", "        ###    ",
     "         ###   ", "          ###  ", "           ### ", "            ## ", "               "},
    {" ############  ", " #++++++++++#  ", " #+########+#  ", " #+#      #+#  ", " #+# #### #+#  ",
     " #+#      #+#  ", " #+# #### #+#  ", " #+#      #+#  ", " #+# #### #+#  ", " #+#      #+#  ",
     " #+########+#  ", " #++++++++++#  ", " ############  ", "               ", "               "},
};

// The icon in blue, green, red bytes, its rows stored bottom-up like a raster's.
const uint8_t* IconPixels(int icon) {
  // Built on the first call and kept until the program ends, so the returned pointer stays valid.
  static const auto pixels = [] {
    std::array<std::array<uint8_t, kIconSize * kIconSize * 3>, 3> out{};
    for (int i = 0; i < 3; ++i) {
      for (int row = 0; row < kIconSize; ++row) {
        const char* line = kIcons[i][kIconSize - 1 - row];
        for (int x = 0; x < kIconSize; ++x) {
          uint8_t* p = &out[i][(row * kIconSize + x) * 3];
          const bool ink = line[x] == '#';
          const bool lightInk = line[x] == '+';
          // Ink becomes 80 00 00, light ink FF C0 C0 and paper FF FF FF, the first two matching
          // the frame's dark blue and pale colours.
          p[0] = ink ? 0x80 : 0xFF;
          p[1] = p[2] = ink ? 0x00 : lightInk ? 0xC0 : 0xFF;
        }
      }
    }
    return out;
  }();
  return icon >= 1 && icon <= 3 ? pixels[icon - 1].data() : nullptr;
}

}  // namespace

// ---- magnifier ------------------------------------------------------------------------------

void ZODStandardRenderer::DrawMagnifierFrame(HDC dc, const RECT* frame, float zoom, int /*unused*/, int icon) {
  if (dc == nullptr || frame == nullptr) return;
  const RECT& r = *frame;
  const bool light = IsLightBackground();
  // A COLORREF holds blue in the highest of its three colour bytes and red in the lowest, so
  // 0x800000 is a blue.
  constexpr COLORREF kDarkBlue = 0x800000, kFrameBlue = 0xA86C6C, kPale = 0xFFC0C0;
  ScopedDCObjects scope(dc);

  scope.SelectMade(SolidPen(1, kDarkBlue));
  scope.SelectMade(CreateSolidBrush(kFrameBlue));
  // Rectangle leaves out its right and bottom edges: with r.left at 100 this bar covers 95 to 99
  // and stays off the framed picture.
  Rectangle(dc, r.left - 5, r.top - 5, r.left, r.bottom + 5);
  Rectangle(dc, r.right, r.top - 5, r.right + 5, r.bottom + 5);
  Rectangle(dc, r.left - 5, r.top - 5, r.right + 5, r.top);
  Rectangle(dc, r.left - 5, r.bottom, r.right + 5, r.bottom + 5);

  // Bevels: light edges inside the bars.
  auto bevel = [&](int outside, int inside) {
    // With r.left 100 and r.right 200, bevel(4, 1) draws columns 96 and 201: next to the outer
    // edge of the left bar, but next to the inner edge of the right one. bevel(3, 2) adds columns
    // 97 and 202 beside them.
    Line(dc, r.left - outside, r.top - outside + 1, r.left - outside, r.bottom + inside);
    Line(dc, r.right + inside, r.top - outside + 1, r.right + inside, r.bottom + inside);
    Line(dc, r.left - outside + 1, r.top - outside, r.right + inside, r.top - outside);
    Line(dc, r.left - outside + 1, r.bottom + inside, r.right + inside, r.bottom + inside);
  };
  scope.SelectMade(SolidPen(1, light ? 0xFFFFFF : kPale));
  bevel(4, 1);
  if (light) {
    scope.SelectMade(SolidPen(1, kPale));
    bevel(3, 2);
  }

  // Grips at the corners and the middles of the edges, straddling the frame.
  scope.SelectMade(SolidPen(1, 0x000000));
  scope.SelectMade(CreateSolidBrush(0xFFFFFF));
  const int midX = (r.left + r.right) / 2;
  const int midY = (r.top + r.bottom) / 2;
  // A grip is 7 pixels wide and reaches one pixel into the frame: with r.left at 100 the left ones
  // cover 94 to 100.
  const int xs[3] = {r.left - 6, midX - 3, r.right - 1};
  const int ys[3] = {r.top - 6, midY - 3, r.bottom - 1};
  for (int i = 0; i < 3; ++i) {
    for (int j = 0; j < 3; ++j) {
      if (i == 1 && j == 1) continue;
      Rectangle(dc, xs[i], ys[j], xs[i] + 7, ys[j] + 7);
    }
  }

  // The zoom scale right of the frame: zoom 1 at the bottom, 10 at the top.
  const int y = static_cast<int>(r.bottom - (r.bottom - r.top) * (zoom - 1.0f) / 9.0f);
  scope.SelectMade(SolidPen(1, light ? kFrameBlue : kPale));
  Line(dc, r.right + 9, r.top, r.right + 16, r.top);
  Line(dc, r.right + 9, r.bottom, r.right + 16, r.bottom);
  Line(dc, r.right + 12, r.top, r.right + 12, r.bottom);
  static constexpr int kPointerLengths[5] = {9, 11, 13, 11, 9};
  scope.SelectMade(SolidPen(1, kDarkBlue));
  // Row lengths that grow and then shrink make a pointer with its tip to the right, on row y.
  for (int i = 0; i < 5; ++i) Line(dc, r.right + 8, y - 2 + i, r.right + 8 + kPointerLengths[i], y - 2 + i);
  scope.SelectMade(SolidPen(1, kFrameBlue));
  // Starting a pixel later and ending one earlier keeps the dark rim: counted from r.right, row y
  // is dark from 8 to 20 and filled from 9 to 19.
  Line(dc, r.right + 9, y, r.right + 8 + kPointerLengths[2] - 1, y);
  Line(dc, r.right + 9, y + 1, r.right + 8 + kPointerLengths[3] - 1, y + 1);
  scope.SelectMade(SolidPen(1, kPale));
  Line(dc, r.right + 9, y - 1, r.right + 8 + kPointerLengths[1] - 1, y - 1);

  // "x 2.5": the zoom cut one character after its decimal point.
  char number[64];
  std::snprintf(number, sizeof(number), "%f", static_cast<double>(zoom));
  std::string digits(number);
  const size_t point = digits.find('.');
  // The number is cut, not rounded: 2.96 is printed as 2.960000 and shown as 2.9. Without a '.' it
  // stays whole.
  if (point != std::string::npos) digits.resize(std::min(digits.size(), point + 2));
  std::u16string label = u"x ";
  for (char ch : digits) label += static_cast<char16_t>(ch);
  scope.SelectMade(CreateArialFont(20));
  scope.SetTextAlign(TA_BASELINE);
  scope.SetBkMode(TRANSPARENT);
  scope.SetTextColor(light ? kFrameBlue : kPale);
  TextOutW(dc, r.right + 20, y + 5, label.c_str(), static_cast<int>(label.size()));

  DrawMagnifierCloseBox(dc, r.right - 16, r.top);
  // CopyMagnifierIcon uses the raster without testing the pointer, so this test must precede it.
  if (targetRaster_ != nullptr) CopyMagnifierIcon(r, icon);
}

void ZODStandardRenderer::DrawMagnifierCloseBox(HDC dc, int x, int t) {
  ScopedDCObjects scope(dc);
  scope.SelectMade(SolidPen(1, 0xFFFFFF));
  scope.SelectMade(CreateSolidBrush(0x8080FF));
  Rectangle(dc, x, t + 3, x + 13, t + 16);
  // As the targets are left out, both strokes of the cross cover x + 3 to x + 9 and t + 6 to t +
  // 12.
  Line(dc, x + 3, t + 6, x + 10, t + 13);
  Line(dc, x + 3, t + 12, x + 10, t + 5);
  auto polyline = [dc, x, t](std::initializer_list<POINT> offsets) {
    bool first = true;
    for (const POINT& p : offsets) {
      if (first) {
        MoveToEx(dc, x + p.x, t + p.y, nullptr);
        first = false;
      } else {
        LineTo(dc, x + p.x, t + p.y);
      }
    }
  };
  // The shadow runs along the bottom and right edges over the white border, so it has to follow
  // the Rectangle call.
  scope.SelectMade(SolidPen(1, 0x000080));
  polyline({{1, 15}, {12, 15}, {12, 3}});
  scope.SelectMade(SolidPen(1, 0x4040C0));
  polyline({{1, 14}, {11, 14}, {11, 3}});
  polyline({{2, 13}, {10, 13}, {10, 4}});
  polyline({{5, 12}, {8, 12}});
  polyline({{9, 8}, {9, 11}});
  polyline({{2, 12}, {2, 11}, {3, 10}, {3, 8}, {2, 7}, {2, 6}, {3, 5}, {4, 5}, {5, 6}, {7, 6}, {8, 5}, {10, 5}});
}

void ZODStandardRenderer::CopyMagnifierIcon(const RECT& r, int icon) {
  const uint8_t* pixels = IconPixels(icon);
  if (pixels == nullptr || targetRaster_->GetBits() == nullptr) return;
  const int width = targetRaster_->GetWidth();
  const int height = targetRaster_->GetHeight();
  const int bytes = targetRaster_->GetBytesPerPixel();
  // Three colour bytes are written per pixel; a fourth, where the raster has one, keeps its value.
  if (bytes < 3) return;
  // The icon's 15 by 15 pixels start 2 inside the frame's corner; the bounds are cut to the raster
  // so that no write falls outside its rows.
  const int x0 = std::max<int>(0, r.left + 2), x1 = std::min<int>(width, r.left + 17);
  const int y0 = std::max<int>(0, r.top + 2), y1 = std::min<int>(height, r.top + 17);
  const int64_t stride = RasterRowStride(width, targetRaster_->GetBitsPerPixel());
  // The icon's first stored row goes to the lowest covered row, each further one a row up.
  for (int y = y1 - 1, iconRow = 0; y >= y0 && iconRow < kIconSize; --y, ++iconRow) {
    // Raster rows are stored bottom-up: at height 600, y 10 is stored row 589. The 64-bit stride
    // makes the offset a 64-bit product, which large rasters need.
    uint8_t* row = targetRaster_->GetBits() + (height - 1 - y) * stride;
    for (int x = x0, column = 0; x < x1 && column < kIconSize; ++x, ++column) {
      const uint8_t* source = pixels + (iconRow * kIconSize + column) * 3;
      std::copy(source, source + 3, row + static_cast<int64_t>(x) * bytes);
    }
  }
}

}  // namespace OXU
