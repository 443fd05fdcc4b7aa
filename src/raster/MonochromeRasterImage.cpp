/*
 * Holds the bitmap side of the one-bit image: making the buffer, reading and writing single
 * pixels, and the fills, tests, flips, turns and window copies built on them. Create allocates a
 * buffer larger than the picture and then sets the width and height back to the picture's own, so
 * loops over them stay off the spare columns and rows. GetPixel and SetPixel check nothing, so the
 * methods around them first test for a bitmap buffer and keep coordinates in range. Fill and
 * RebuildReductionLevels also handle run storage, where there is no such buffer.
 */
#include "raster/MonochromeRasterImage.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <utility>

#include "raster/RasterTables.h"

namespace OXU {
namespace {

// Eight columns are one whole byte, so code that joins a pixel's byte with the next one can do so
// at the row's last pixel.
constexpr int kSpare = 8;

}  // namespace

CMonochromeRasterImage::CMonochromeRasterImage() {
  m_bitsPerPixel = 1;
  // A pixel is smaller than a byte, so no byte step leads from one to the next; GetPixel and
  // SetPixel shift instead.
  m_bytesPerPixel = 0;
}

CMonochromeRasterImage::~CMonochromeRasterImage() = default;

bool CMonochromeRasterImage::Create(int width, int height) {
  if (width <= 0 || height <= 0) return CRasterImage::Create(width, height);
  // Adding the spare pixels must not overflow an int. The old pixels are dropped, so a refused
  // size leaves no earlier picture behind.
  if (width > INT32_MAX - kSpare || height > INT32_MAX - kSpare) {
    DiscardPixels();
    return false;
  }
  // Run storage is given up before the allocation, so a failure below does not bring the old run
  // rows back.
  m_runStorage = false;
  FreeRunLevels(0);
  m_editRow.clear();
  m_editRowIndex = 0;
  if (!CRasterImage::Create(width + kSpare, height + kSpare)) return false;
  // The base class saw a height with the spare rows in it; the cursor moves down by them to match
  // the picture's own height.
  if (m_bottomUp) m_rowCursor -= kSpare;
  m_width = width;
  m_height = height;
  return true;
}

void CMonochromeRasterImage::PrepareColumnTable() {
  m_columnBits.resize(static_cast<size_t>(std::max(m_width, 0)) + kSpare);
  // Entry i is the bit of column i within its byte: column 13 lies in byte 1 at bit 5.
  for (size_t i = 0; i < m_columnBits.size(); ++i) m_columnBits[i] = static_cast<int32_t>(i % 8);
  m_accountedBytes += static_cast<int64_t>(m_columnBits.size()) * 4;
}

void CMonochromeRasterImage::RebuildReductionLevels() {
  if (!m_runStorage) {
    CRasterImage::RebuildReductionLevels();
    return;
  }
  FreeReductionLevels();
  // Level 0 is kept, since it is the picture itself and the source for the levels above it.
  FreeRunLevels(1);
  BuildRunReductionLevels();
}

int64_t CMonochromeRasterImage::GetLevelSize(int width, int height) const {
  // The extra byte holds a partial last byte: 20 pixels take 3 bytes, so 10 rows take 30. Widening
  // the height first keeps the product from overflowing an int.
  return int64_t{height} * (width / 8 + 1);
}

void CMonochromeRasterImage::BuildReductionLevels() {
  if (!HasBuffer()) return;
  BuildLevelPyramid(8, kSpare);
}

bool CMonochromeRasterImage::GetPixel(int x, int y) const {
  // x and y must lie within the buffer, and the image must be in bitmap storage.
  return (BufferRow(y)[x >> 3] >> (x & 7)) & 1;
}

void CMonochromeRasterImage::SetPixel(int x, int y, bool ink) {
  uint8_t& byte = BufferRow(y)[x >> 3];
  const auto bit = static_cast<uint8_t>(1 << (x & 7));
  // The other seven pixels of the byte are kept.
  byte = ink ? (byte | bit) : (byte & ~bit);
}

void CMonochromeRasterImage::Fill(COLORREF colour) {
  const bool dark = GetRValue(colour) < 0x80 && GetGValue(colour) < 0x80 && GetBValue(colour) < 0x80;
  if (m_runStorage) {
    for (RunRow& row : m_runLevels[0]) row.reset();
    std::vector<uint8_t>().swap(m_editRow);  // an open edit would bring old ink back
    m_editRowIndex = 0;
    return;
  }
  if (m_pixels) std::memset(m_pixels, dark ? 0xFF : 0x00, static_cast<size_t>(m_imageSize));
}

void CMonochromeRasterImage::ClearPixelMsbFirst(int x, int y) {
  if (!HasBuffer() || x < 0 || x >= m_width || y < 0 || y >= m_height) return;
  // Counts bits from the other end than SetPixel: x = 13 clears mask 0x04 of byte 1, where
  // SetPixel would use 0x20.
  BufferRow(y)[x >> 3] &= static_cast<uint8_t>(~(0x80 >> (x & 7)));
}

bool CMonochromeRasterImage::IsMostlyInk() const {
  if (!HasBuffer()) return false;
  const auto& counts = BitCountTable();
  // Exactly half is not enough: a 10 x 10 picture needs 51 set bits. The 64-bit product holds
  // large pages.
  const uint64_t half = static_cast<uint64_t>(m_width) * static_cast<uint64_t>(m_height) / 2;
  uint64_t ink = 0;
  const size_t bytes = static_cast<size_t>(m_height) * m_stride;
  for (size_t i = 0; i < bytes; ++i)
    if ((ink += counts[m_pixels[i]]) > half) return true;
  return false;
}

// Whole bytes must all equal a first byte of all ink or all background; the pixels of the last,
// partial byte of each row must match the colour fixed so far.
bool CMonochromeRasterImage::IsUniform() const {
  if (!HasBuffer()) return false;
  const int wholeBytes = m_width / 8;
  const int rest = m_width % 8;
  const uint8_t first = BufferRow(0)[0];
  // -1 means no colour is fixed yet; a picture under 8 pixels wide takes it from its first pixel.
  int colour = -1;
  if (wholeBytes > 0) {
    if (first != 0x00 && first != 0xFF) return false;
    colour = first & 1;
  }
  for (int y = 0; y < m_height; ++y) {
    const uint8_t* row = BufferRow(y);
    for (int b = 0; b < wholeBytes; ++b)
      if (row[b] != first) return false;
    // Tested bit by bit, because the bits after the last pixel are not part of the picture and may
    // differ.
    for (int i = 0; i < rest; ++i) {
      const int bit = (row[wholeBytes] >> i) & 1;
      if (colour < 0) colour = bit;
      if (bit != colour) return false;
    }
  }
  return true;
}

void CMonochromeRasterImage::FlipVertical() {
  if (!HasBuffer()) return;
  // An odd height leaves the middle row in place.
  for (int i = 0; i < m_height / 2; ++i)
    std::swap_ranges(BufferRow(i), BufferRow(i) + m_stride, BufferRow(m_height - 1 - i));
}

void CMonochromeRasterImage::FlipHorizontal() {
  if (!HasBuffer()) return;
  for (int y = 0; y < m_height; ++y)
    for (int x = 0; x < m_width / 2; ++x) {
      // Saved first, because the next line overwrites it.
      const bool left = GetPixel(x, y);
      SetPixel(x, y, GetPixel(m_width - 1 - x, y));
      SetPixel(m_width - 1 - x, y, left);
    }
}

// A copy turned a quarter turn; place(x, y) gives the memory position of source pixel (x, y).
template <class Place>
std::unique_ptr<CRasterImage> CMonochromeRasterImage::CreateTurnedCopy(Place place) const {
  if (!HasBuffer()) return nullptr;
  auto turned = std::make_unique<CMonochromeRasterImage>();
  // Width and height change places, so `place` must return x below the old height and y below the
  // old width.
  if (!turned->Create(m_height, m_width)) return nullptr;
  turned->SetDpi(m_resolution);
  for (int y = 0; y < m_height; ++y)
    for (int x = 0; x < m_width; ++x) {
      const auto [tx, ty] = place(x, y);
      turned->SetPixel(tx, ty, GetPixel(x, y));
    }
  return turned;
}

// A quarter turn to the left: the picture's top-right pixel becomes the new top-left one.
std::unique_ptr<CRasterImage> CMonochromeRasterImage::CreateRotatedCopyCounterClockwise() const {
  // Memory rows run bottom-up: in a 4 x 3 picture the top-right pixel (3, 2) goes to (0, 3), the
  // top-left of the 3 x 4 copy.
  return CreateTurnedCopy([this](int x, int y) { return std::pair(m_height - 1 - y, x); });
}

// A quarter turn to the right: the picture's bottom-left pixel becomes the new top-left one.
std::unique_ptr<CRasterImage> CMonochromeRasterImage::CreateRotatedCopyClockwise() const {
  // In the same 4 x 3 picture the bottom-left pixel (0, 0) goes to (0, 3).
  return CreateTurnedCopy([this](int x, int y) { return std::pair(y, m_width - 1 - x); });
}

// Only pixels that lie in both images are read or written.
void CMonochromeRasterImage::OrMonochromeInto(CMonochromeRasterImage& target,
                                              const CMonochromeRasterImage& source,
                                              const RECT& rect) {
  if (!target.HasBuffer() || !source.HasBuffer()) return;
  const int left = std::clamp<int>(rect.left, 0, target.m_width);
  const int right = std::clamp<int>(rect.right, 0, target.m_width);
  const int bottom = std::clamp<int>(rect.bottom, 0, target.m_height);
  const int top = std::clamp<int>(rect.top, 0, target.m_height);
  if (bottom >= top) return;
  // Source pixel (0, 0) lands on the clamped corner: with rect.left = -5, source column 0 goes to
  // target column 0.
  const int rows = std::min(top - bottom, source.m_height);
  // Negative when right is below left; the inner loop then does not run.
  const int columns = std::min(right - left, source.m_width);
  for (int j = 0; j < rows; ++j)
    for (int i = 0; i < columns; ++i)
      if (source.GetPixel(i, j)) target.SetPixel(left + i, bottom + j, true);
}

void CMonochromeRasterImage::CopyWindowFrom(const CMonochromeRasterImage& source, const RECT& rect) {
  if (!HasBuffer()) return;
  // Clearing first means only ink has to be written and whatever falls outside the source stays
  // background. `source` must be another image, or its pixels would be gone before they are read.
  std::memset(m_pixels, 0, static_cast<size_t>(m_imageSize));
  if (!source.HasBuffer()) return;
  for (int i = 0; i < m_height; ++i) {
    // The window takes its size from this image; only the rectangle's left and bottom are used.
    // With rect.left = -5, source column 0 arrives in column 5.
    const int sy = rect.bottom + i;
    if (sy < 0 || sy >= source.m_height) continue;
    for (int j = 0; j < m_width; ++j) {
      const int sx = rect.left + j;
      if (sx >= 0 && sx < source.m_width && source.GetPixel(sx, sy)) SetPixel(j, i, true);
    }
  }
}

}  // namespace OXU
