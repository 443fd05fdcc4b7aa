/*
 * Keeps the pixels of a picture in heap memory or a DIB section, fills them whole or row by row,
 * and maintains the smaller copies used for drawing. Creating a picture fixes its size and stride
 * and resets the row cursor, so it must come before any writing. Level zero points into the
 * picture's own pixels and the smaller levels share one separate block; hence levels are dropped
 * whenever the pixels are replaced. The draw mapping is computed from the size and a matrix alone
 * and changes nothing in the picture.
 */
#include "raster/RasterImage.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "geometry/GeometryTolerance.h"
#include "raster/RasterTables.h"
#include "raster/RasterWarnings.h"

namespace OXU {

namespace {

// The screen's resolution, the mean of its horizontal and vertical dots per inch.
int ScreenResolution() {
  // Asked once per process and then kept. Resolutions of 96 and 120 give 108; without a screen
  // context the answer is 96.
  static const int resolution = [] {
    HDC screen = GetWindowDC(nullptr);
    if (!screen) return 96;
    const int dpi = static_cast<int>(static_cast<float>(
        (GetDeviceCaps(screen, LOGPIXELSX) + GetDeviceCaps(screen, LOGPIXELSY)) * 0.5));
    ReleaseDC(nullptr, screen);
    return dpi;
  }();
  return resolution;
}

}  // namespace

CRasterImage::CRasterImage() : m_resolution(ScreenResolution()) {}

CRasterImage::~CRasterImage() {
  ReleasePixels();
  if (m_memoryDC) DeleteDC(m_memoryDC);
}

void CRasterImage::DiscardPixels() {
  // Levels go first, because level zero holds pointers into the pixels released next.
  FreeReductionLevels();
  ReleasePixels();
  ClearSize();
  m_imageSize = 0;
}

bool CRasterImage::AllocateBits(int width, int height) {
  // On failure the image size keeps its old value here; the caller clears the size.
  const int64_t size = ImageSizeFor(width, height);
  if (!m_heapStorage) return AllocateDibSection(width, height, size);
  m_heapPixels = AllocateRasterBlock(size);
  m_pixels = m_heapPixels.get();
  if (!m_pixels) return false;
  m_imageSize = static_cast<int32_t>(size);
  return true;
}

bool CRasterImage::Create(int width, int height) {
  // No rows for a height that is not positive (which the file may say, down to the lowest integer).
  m_rowCursor = m_bottomUp ? (height > 0 ? height - 1 : -1) : 0;
  // A repeated size keeps the buffer with its old contents and levels, so a caller that does not
  // write every row must clear it.
  const bool keep = width <= 0 || height <= 0 ||
                    ((m_pixels || m_dibSection) && width == m_width && height == m_height);
  if (!keep) {
    FreeReductionLevels();
    ReleasePixels();
    if (!AllocateBits(width, height)) {
      // Only colour images in heap memory report the failure; one-bit images and DIB sections
      // fail silently.
      if (m_heapStorage && m_bitsPerPixel != 1)
        ReportRasterMemoryFailure(ImageSizeFor(width, height));
      ClearSize();
      return false;
    }
    m_width = width;
    m_height = height;
    // Taken from the allocated size, so any row padding is included: 160 bytes for 5 rows give a
    // stride of 32.
    m_stride = m_imageSize / height;
  }
  if (!m_pixels || (!m_heapStorage && !m_dibSection)) {
    ClearSize();
    return false;
  }
  return true;
}

bool CRasterImage::SetBits(const uint8_t* source, int sourceStride, int bytesPerPixel) {
  if (!source || !HasPixels() || bytesPerPixel != m_bytesPerPixel || sourceStride <= 0) return false;
  // Equal strides mean an equal layout, padding included, so one copy does. The source must hold
  // as many rows as this picture.
  if (sourceStride == m_stride) {
    std::memcpy(m_pixels, source, static_cast<size_t>(m_stride) * m_height);
    return true;
  }
  // Clears what shorter source rows leave unwritten: with a stride of 32 and source rows of 30
  // bytes, the last 2 bytes of each row stay zero.
  std::memset(m_pixels, 0, static_cast<size_t>(m_imageSize));
  const size_t copied = static_cast<size_t>(std::min(m_stride, sourceStride));
  for (int row = 0; row < m_height; ++row)
    std::memcpy(m_pixels + static_cast<size_t>(row) * m_stride,
                source + static_cast<size_t>(row) * sourceStride, copied);
  return true;
}

uint8_t* CRasterImage::WriteRow(const uint8_t* source, int length, bool convert, bool invert) {
  const int row = m_rowCursor;
  // The cursor moves before the checks, so a refused row still uses up its place and later rows
  // land where they belong.
  m_rowCursor += m_bottomUp ? -1 : 1;
  if (!source || !HasPixels() || length < 0 || m_stride < length || row < 0 || row >= m_height)
    return nullptr;
  uint8_t* target = m_pixels + static_cast<size_t>(row) * m_stride;
  std::memcpy(target, source, static_cast<size_t>(length));
  if (!convert) return target;
  if (m_bitsPerPixel == 1) {
    for (int i = 0; i < length; ++i) {
      uint8_t b = target[i];
      // Reverses the bit order by swapping nibbles, then pairs, then single bits: 0x01 becomes
      // 0x10, 0x40 and finally 0x80.
      b = static_cast<uint8_t>((b & 0xF0) >> 4 | (b & 0x0F) << 4);
      b = static_cast<uint8_t>((b & 0xCC) >> 2 | (b & 0x33) << 2);
      b = static_cast<uint8_t>((b & 0xAA) >> 1 | (b & 0x55) << 1);
      target[i] = invert ? static_cast<uint8_t>(~b) : b;
    }
  } else {
    // Swaps the first and third byte of each pixel. A fourth byte stays as it is, and an
    // incomplete pixel at the end is left alone. The invert flag has no effect here.
    for (int i = 0; i + 3 <= length; i += m_bytesPerPixel) std::swap(target[i], target[i + 2]);
  }
  return target;
}

void CRasterImage::BlendPixel(uint8_t* pixel, const uint8_t* colour, uint8_t colourWeight,
                              uint8_t pixelWeight) const {
  // The two weighted values are added and cut to a byte without clamping, so weights that are too
  // large together wrap round. Only the first three bytes change.
  const BlendTableRows& t = BlendTable();
  for (int c = 0; c < 3; ++c)
    pixel[c] = static_cast<uint8_t>(t[colour[c]][colourWeight] + t[pixel[c]][pixelWeight]);
}

std::vector<uint8_t*> CRasterImage::BuildRowPointers(uint8_t* buffer, int rows, int stride,
                                                     int extra) {
  std::vector<uint8_t*> table;
  if (stride <= 0 || !buffer) return table;
  // Entries past the last row only mark its end; they are computed, never read through.
  const uintptr_t base = reinterpret_cast<uintptr_t>(buffer);
  // With 3 rows, 2 extra and a stride of 32 the entries lie at offsets 0, 32, 64, 96 and 128.
  table.resize(static_cast<size_t>(std::max(rows, 0) + std::max(extra, 0)));
  for (size_t i = 0; i < table.size(); ++i)
    table[i] = reinterpret_cast<uint8_t*>(base + i * static_cast<uintptr_t>(stride));
  m_accountedBytes += static_cast<int64_t>(table.size() * sizeof(uint8_t*));
  return table;
}

// Level zero owns only its row table. It is stale once the pixels are released or reallocated.
void CRasterImage::SetLevelZero(int extraRows) {
  RasterLevel& level = m_levels[0];
  level.rows = BuildRowPointers(m_pixels, m_height, m_stride, extraRows);
  level.width = m_width;
  level.height = m_height;
  level.stride = m_stride;
  level.pixels = m_pixels;
}

void CRasterImage::FreeReductionLevels() {
  for (RasterLevel& level : m_levels) level = RasterLevel{};
  // Frees the memory of level 1 and up; the loop above has already dropped the pointers into it.
  m_levelBlock.reset();
  m_levelsBuilt = false;
  m_accountedBytes = 0;
}

void CRasterImage::RebuildReductionLevels() {
  // Freeing also clears the built flag, so the pyramid allocates levels for the current size
  // instead of reusing the old ones.
  FreeReductionLevels();
  PrepareColumnTable();
  SetLevelZero(8);
  BuildReductionLevels();
}

// All levels share one zeroed block, level 1 first.
bool CRasterImage::AllocateLevels(int count, int spare) {
  int64_t sizes[kReductionLevels + 1] = {};
  int64_t total = 0;
  for (int k = 1; k <= count; ++k) {
    // The spare adds columns and rows to the memory only; the width and height recorded for the
    // level leave it out.
    sizes[k] = GetLevelSize((m_width >> k) + spare, (m_height >> k) + spare);
    total += sizes[k];
  }
  if (count == 0) return true;
  m_levelBlock = AllocateRasterBlock(total);
  // Nothing has been entered in the levels yet, so after a failure they still do not exist.
  if (!m_levelBlock) return false;
  m_accountedBytes += total;
  uint8_t* next = m_levelBlock.get();
  for (int k = 1; k <= count; ++k) {
    RasterLevel& level = m_levels[k];
    level.width = m_width >> k;
    level.height = m_height >> k;
    // The block holds the spare rows too, so they must be in the divisor for the stride to come
    // out right.
    level.stride = static_cast<int32_t>(sizes[k] / (level.height + spare));
    level.pixels = next;
    level.rows = BuildRowPointers(next, level.height + spare, level.stride, 0);
    next += sizes[k];
  }
  return true;
}

void CRasterImage::BuildLevelPyramid(int firstThreshold, int spare) {
  if (!m_levelsBuilt) {
    if (!m_levels[0].Exists()) SetLevelZero(0);
    int count = 0;
    // The threshold doubles with each level, and both sides must reach it: with a first threshold
    // of 64, a picture of 300 by 200 passes 64 and 128 but not 256, and gets 2 levels.
    while (count < kReductionLevels && m_width >= (firstThreshold << count) &&
           m_height >= (firstThreshold << count))
      ++count;
    if (!AllocateLevels(count, spare)) return;
    m_levelsBuilt = true;
  }
  // Each level is made from the one before, so the order is fixed. This also runs when the levels
  // were built earlier, refreshing them from changed pixels in the same memory.
  for (int k = 1; k <= kReductionLevels && m_levels[k].Exists(); ++k)
    ReduceLevel(m_levels[k - 1], m_levels[k]);
}

RasterDrawMapping CRasterImage::ComputeDrawMapping(int targetWidth, int targetHeight,
                                                   const DLMatrix& matrix) const {
  RasterDrawMapping mapping;
  const double w = m_width;
  const double h = m_height;
  // The lengths of the picture's two sides after the matrix, which hold under rotation as well.
  mapping.scaledWidth = static_cast<float>(
      std::sqrt((w * matrix.m00()) * (w * matrix.m00()) + (w * matrix.m01()) * (w * matrix.m01())));
  mapping.scaledHeight = static_cast<float>(
      std::sqrt((h * matrix.m11()) * (h * matrix.m11()) + (h * matrix.m10()) * (h * matrix.m10())));

  const double angle = NormalizeAngle(std::atan2(w * matrix.m01(), w * matrix.m00()));
  // True when the drawn width runs closer to the vertical than to the horizontal; exactly 45
  // degrees does not count.
  mapping.quarterTurn = (angle > kPi / 4 && angle < 3 * kPi / 4) ||
                        (angle > 5 * kPi / 4 && angle < 7 * kPi / 4);

  // The target's rows count up from its bottom in memory.
  DLMatrix flip;
  // Maps a height y to targetHeight - y.
  flip.SetAffine(1.0, 0.0, 0.0, -1.0, 0.0, static_cast<double>(targetHeight));
  DLMatrix toTarget;
  DLMatrix::Multiply(toTarget, matrix, flip);

  double minX = 0, maxX = 0, minY = 0, maxY = 0;
  const double corners[4][2] = {{0, 0}, {w, 0}, {0, h}, {w, h}};
  for (int i = 0; i < 4; ++i) {
    const double x = corners[i][0] * toTarget.m00() + corners[i][1] * toTarget.m10() + toTarget.m20();
    const double y = corners[i][0] * toTarget.m01() + corners[i][1] * toTarget.m11() + toTarget.m21();
    if (i == 0 || x < minX) minX = x;
    if (i == 0 || x > maxX) maxX = x;
    if (i == 0 || y < minY) minY = y;
    if (i == 0 || y > maxY) maxY = y;
  }
  RECT& r = mapping.target;
  // Rounded outward so that partly covered pixels are included: 2.3 to 7.1 becomes 2 to 8. Top
  // takes the larger y, in line with rows counted upward.
  r.left = static_cast<LONG>(std::floor(minX));
  r.top = static_cast<LONG>(std::ceil(maxY));
  r.right = static_cast<LONG>(std::ceil(maxX));
  r.bottom = static_cast<LONG>(std::floor(minY));
  // Must be decided before the clamping, which hides it: columns 120 to 150 on a target 100 wide
  // end up as 99 to 100. Merely touching an edge does not count as outside.
  mapping.outside = r.left > targetWidth || r.right < 0 || r.bottom > targetHeight || r.top < 0;
  if (r.left < 0) r.left = 0;
  if (r.left >= targetWidth) r.left = targetWidth - 1;
  if (r.right < 0) r.right = 0;
  if (r.right > targetWidth) r.right = targetWidth;
  if (r.bottom < 0) r.bottom = 0;
  if (r.bottom >= targetHeight) r.bottom = targetHeight - 1;
  if (r.top < 0) r.top = 0;
  if (r.top > targetHeight) r.top = targetHeight;

  DLMatrix inverse = toTarget;
  inverse.Invert();  // a singular mapping keeps the forward coefficients
  // The steps are how far the source position moves for one target pixel to the right and one row
  // up. For a picture drawn at twice its size, a step is half a source pixel.
  mapping.stepX[0] = static_cast<float>(inverse.m00());
  mapping.stepX[1] = static_cast<float>(inverse.m01());
  mapping.stepY[0] = static_cast<float>(inverse.m10());
  mapping.stepY[1] = static_cast<float>(inverse.m11());
  // The source position of the clipped rectangle's left bottom corner, so drawing starts at the
  // right pixel even when part was cut off: at double size without an offset, a left edge of 10
  // starts at source column 5.
  mapping.origin[0] = static_cast<float>(r.left * inverse.m00() + r.bottom * inverse.m10() + inverse.m20());
  mapping.origin[1] = static_cast<float>(r.left * inverse.m01() + r.bottom * inverse.m11() + inverse.m21());
  return mapping;
}

}  // namespace OXU
