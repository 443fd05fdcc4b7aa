/*
 * Edits the pixels of 24- and 32-bit colour images in place and averages them down into half-size
 * levels for drawing. Pixels are bytes in the order blue, green, red and, at 32 bits, alpha, in
 * rows reached through Row() and spaced by m_stride. The depth has to be set before Create,
 * because changing it drops the size. The editing methods do nothing without pixels. Tinting,
 * greying and colouring leave alpha alone, while Fill and ClearRect overwrite it.
 */
#include "raster/ColorRasterImage.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "platform/gdi/Gdi.h"
#include "raster/RasterTables.h"

namespace OXU {

CColorRasterImage::CColorRasterImage() = default;
CColorRasterImage::~CColorRasterImage() {
  // GetCompatibleBitmap hands out this cached bitmap, which stays owned by the image; callers must
  // not delete it.
  if (m_compatibleBitmap) DeleteObject(m_compatibleBitmap);
}

void CColorRasterImage::SetColorDepth(int bitsPerPixel) {
  if (bitsPerPixel != 24 && bitsPerPixel != 32) return;
  if (bitsPerPixel == m_bitsPerPixel) return;
  m_bitsPerPixel = bitsPerPixel;
  m_bytesPerPixel = bitsPerPixel / 8;
  m_width = m_height = 0;
}

// A size of 0 stands for none known: IsReduced then answers false and the scales are 1.0.
void CColorRasterImage::SetUnreducedSize(int width, int height) {
  m_unreducedWidth = width;
  m_unreducedHeight = height;
}

std::unique_ptr<CColorRasterImage> CColorRasterImage::CreateSibling(int width, int height) const {
  auto image = std::make_unique<CColorRasterImage>();
  image->SetColorDepth(m_bitsPerPixel);
  if (!image->Create(width, height)) return nullptr;
  image->SetDpi(m_resolution);
  return image;
}

// A grey colour is one memory fill, padding and alpha included; any other colour is copied
// pixel by pixel and leaves 32-bit pixels opaque.
void CColorRasterImage::Fill(COLORREF colour) {
  if (!HasPixels()) return;
  // GDI may still hold batched drawing into this memory; it has to land before the bytes are
  // written directly, or it could overwrite them afterwards.
  GdiFlush();
  const uint8_t pixel[4] = {GetBValue(colour), GetGValue(colour), GetRValue(colour), 255};
  if (pixel[0] == pixel[1] && pixel[1] == pixel[2]) {
    std::memset(m_pixels, pixel[0], static_cast<size_t>(m_stride) * m_height);
    return;
  }
  std::vector<uint8_t> row(static_cast<size_t>(m_width) * m_bytesPerPixel);
  for (size_t i = 0; i < row.size(); i += m_bytesPerPixel)
    std::memcpy(&row[i], pixel, static_cast<size_t>(m_bytesPerPixel));
  for (int y = 0; y < m_height; ++y) std::memcpy(Row(y), row.data(), row.size());
}

// Compares with the first pixel, not with a mean: a first value of 100 accepts 90 to 110 in that
// channel, alpha included. That first pixel is the answer, with alpha 255 at 24 bits, and colour
// may be written even when the answer is false.
bool CColorRasterImage::GetUniformColor(uint8_t colour[4]) const {
  if (!HasPixels()) return false;
  const int channels = m_bytesPerPixel;
  std::memcpy(colour, m_pixels, 3);
  colour[3] = channels == 4 ? m_pixels[3] : 255;
  for (int y = 0; y < m_height; ++y) {
    const uint8_t* p = Row(y);
    for (int x = 0; x < m_width; ++x, p += channels)
      for (int c = 0; c < std::min(channels, 4); ++c)
        if (std::abs(p[c] - colour[c]) > 10) return false;
  }
  return true;
}

// Mixes n - 1 parts of tint with one part of the pixel: with n = 4, tint 200 and pixel 100, the
// result is (600 + 100) / 4 = 175. endRow is exclusive, and rows past the image are cut off.
void CColorRasterImage::TintRows(unsigned firstRow, unsigned endRow, COLORREF colour, uint8_t n) {
  if (n < 2 || !HasPixels()) return;
  const unsigned height = static_cast<unsigned>(m_height);
  const int tint[3] = {GetBValue(colour), GetGValue(colour), GetRValue(colour)};
  for (unsigned y = std::min(firstRow, height); y < std::min(endRow, height); ++y) {
    uint8_t* p = Row(static_cast<int>(y));
    for (int x = 0; x < m_width; ++x, p += m_bytesPerPixel)
      for (int c = 0; c < 3; ++c) p[c] = static_cast<uint8_t>(((n - 1) * tint[c] + p[c]) / n);
  }
}

// The rectangle counts rows from the top and memory from the bottom: in an image 100 rows high,
// rectangle row 0 is Row(99). 32-bit pixels become fully transparent.
void CColorRasterImage::ClearRect(const RECT& rect) {
  if (!HasPixels()) return;
  GdiFlush();
  const int left = std::clamp<int>(rect.left, 0, m_width);
  const int right = std::clamp<int>(rect.right, 0, m_width);
  const int top = std::clamp<int>(rect.top, 0, m_height);
  const int bottom = std::clamp<int>(rect.bottom, 0, m_height);
  if (left >= right) return;
  for (int y = top; y < bottom; ++y)
    std::memset(Row(m_height - 1 - y) + static_cast<size_t>(left) * m_bytesPerPixel, 0,
                static_cast<size_t>(right - left) * m_bytesPerPixel);
}

// The mean brightness of up to 16,777,215 pixels decides; an image without pixels is white.
DLColor CColorRasterImage::GetBackgroundColor() const {
  constexpr uint64_t kMaxCounted = 16777215;
  uint64_t sums[3] = {0, 0, 0};
  uint64_t counted = 0;
  if (HasPixels())
    for (int y = 0; y < m_height && counted < kMaxCounted; ++y) {
      const uint8_t* p = Row(y);
      for (int x = 0; x < m_width && counted < kMaxCounted; ++x, p += m_bytesPerPixel, ++counted)
        for (int c = 0; c < 3; ++c) sums[c] += p[c];
    }
  if (counted == 0) return DLColor(255, 255, 255);
  // Remainders are dropped at each division: means of 200, 100 and 50 give 66 + 33 + 16 = 115,
  // below 128, so the answer is black.
  const uint64_t brightness =
      sums[0] / counted / 3 + sums[1] / counted / 3 + sums[2] / counted / 3;
  return brightness < 128 ? DLColor(0, 0, 0) : DLColor(255, 255, 255);
}

void CColorRasterImage::ConvertToGray() {
  if (!HasPixels()) return;
  for (int y = 0; y < m_height; ++y) {
    uint8_t* p = Row(y);
    for (int x = 0; x < m_width; ++x, p += m_bytesPerPixel)
      p[0] = p[1] = p[2] = static_cast<uint8_t>((p[0] + p[1] + p[2]) / 3);
  }
}

void CColorRasterImage::Colorize(const DLColor& light, const DLColor& dark) {
  if (!HasPixels()) return;
  const BlendTableRows& t = BlendTable();
  for (int y = 0; y < m_height; ++y) {
    uint8_t* p = Row(y);
    for (int x = 0; x < m_width; ++x, p += m_bytesPerPixel) {
      // Brightness sets the place between the two colours: 0 gives the full weight to dark, 255 to
      // light.
      const int g = (p[0] + p[1] + p[2]) / 3;
      p[0] = static_cast<uint8_t>(t[light.blue][g] + t[dark.blue][255 - g]);
      p[1] = static_cast<uint8_t>(t[light.green][g] + t[dark.green][255 - g]);
      p[2] = static_cast<uint8_t>(t[light.red][g] + t[dark.red][255 - g]);
    }
  }
}

// Transparent pixels take the colour of an opaque neighbour in their row, so that smoothing
// across their edge never pulls in black. Their alpha stays 0.
void CColorRasterImage::FillTransparentPixels() {
  if (m_bytesPerPixel != 4 || !HasPixels()) return;
  // Found before the main loop so that fully transparent rows ahead of the first opaque pixel have
  // a colour to take. Opaque means alpha above 0; an image with no such pixel is left unchanged.
  const uint8_t* lastOpaque = nullptr;
  for (int y = 0; y < m_height && !lastOpaque; ++y)
    for (int x = 0; x < m_width && !lastOpaque; ++x)
      if (Row(y)[x * 4 + 3] > 0) lastOpaque = Row(y) + x * 4;

  for (int y = 0; y < m_height; ++y) {
    uint8_t* row = Row(y);
    auto paint = [row](int from, int to, const uint8_t* colour) {
      for (int x = from; x < to; ++x) std::memcpy(row + x * 4, colour, 3);
    };
    int x = 0;
    while (x < m_width) {
      if (row[x * 4 + 3] > 0) {
        lastOpaque = row + x * 4;
        ++x;
        continue;
      }
      const int start = x;
      while (x < m_width && row[x * 4 + 3] == 0) ++x;
      // A run between two opaque pixels is split in the middle: for transparent pixels 2 to 6,
      // start is 2, x is 7 and middle is 4, so 2 and 3 take the left colour and 4 to 6 the right.
      const uint8_t* left = start > 0 ? row + (start - 1) * 4 : nullptr;
      if (x < m_width) {
        const uint8_t* right = row + x * 4;
        const int middle = left ? start + (x - start) / 2 : start;
        if (left) paint(start, middle, left);
        paint(middle, x, right);
      } else if (left) {
        paint(start, x, left);
      } else if (lastOpaque) {
        paint(start, x, lastOpaque);
      }
    }
  }
}

// The pointer has to lie in this image's buffer. With a stride of 12 and 3 bytes per pixel, offset
// 30 is row 2, column 2.
bool CColorRasterImage::GetPixelPosition(const uint8_t* pixel, int& column, int& row) const {
  if (!HasPixels() || !pixel || pixel < m_pixels) return false;
  const size_t offset = static_cast<size_t>(pixel - m_pixels);
  row = static_cast<int>(offset / m_stride);
  column = static_cast<int>(offset % m_stride / m_bytesPerPixel);
  return true;
}

bool CColorRasterImage::IsReduced() const {
  return m_unreducedWidth != 0 && m_unreducedHeight != 0 &&
         (m_width != m_unreducedWidth || m_height != m_unreducedHeight);
}

float CColorRasterImage::GetReductionScaleX() const {
  return m_unreducedWidth ? static_cast<float>(m_width) / static_cast<float>(m_unreducedWidth) : 1.0f;
}

float CColorRasterImage::GetReductionScaleY() const {
  return m_unreducedHeight ? static_cast<float>(m_height) / static_cast<float>(m_unreducedHeight)
                           : 1.0f;
}

int64_t CColorRasterImage::GetLevelSize(int width, int height) const {
  // Leaves out row padding, and multiplies in 64 bits from the first factor on so that large sizes
  // do not overflow an int.
  return int64_t{width} * m_bytesPerPixel * height;
}

void CColorRasterImage::BuildReductionLevels() {
  if (!HasPixels()) return;
  BuildLevelPyramid(10, 1);
}

// Each byte is the mean of the 2 x 2 pixels above it; the spare column and row repeat the last
// pixel and row so that drawing may sample one pixel past the edge.
void CColorRasterImage::ReduceLevel(const RasterLevel& source, RasterLevel& target) const {
  const int bpp = m_bytesPerPixel;
  for (int i = 0; i < target.height; ++i) {
    // The source needs at least 2 * target.height rows; an odd last row or column is left out of
    // the means.
    const uint8_t* below = source.rows[2 * i];
    const uint8_t* above = source.rows[2 * i + 1];
    uint8_t* out = target.rows[i];
    for (int j = 0; j < target.width; ++j)
      for (int c = 0; c < bpp; ++c) {
        const int l = 2 * j * bpp + c, r = l + bpp;
        // Rounded down: 10, 11, 11 and 11 give 43 >> 2 = 10. Colour is not weighted by alpha, so
        // the colour of a transparent pixel counts in full, which is where FillTransparentPixels
        // matters.
        out[j * bpp + c] = static_cast<uint8_t>((below[l] + below[r] + above[l] + above[r]) >> 2);
      }
    if (target.width > 0 && target.stride >= (target.width + 1) * bpp)
      std::memcpy(out + target.width * bpp, out + (target.width - 1) * bpp, static_cast<size_t>(bpp));
  }
  // Done after the loop because the copy takes the whole stride, including the spare column of the
  // last row.
  if (target.height > 0 && static_cast<int>(target.rows.size()) > target.height)
    std::memcpy(target.rows[target.height], target.rows[target.height - 1],
                static_cast<size_t>(target.stride));
}

}  // namespace OXU
