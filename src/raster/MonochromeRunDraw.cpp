// Run storage onto device contexts without expanding rows to bits: one pen line per ink run,
// read from the reduction level whose pixels come out at about half a device pixel (or about two
// in the quick form).
#include <algorithm>
#include <cmath>

#include "raster/MonochromeRasterImage.h"
#include "raster/RasterFixedPoint.h"

namespace OXU {
namespace {

// Serves both as a device position and as a step vector. Fractions are kept while runs are summed,
// and rounding to whole pixels happens only when a point is handed to GDI.
struct DevicePoint {
  double x = 0, y = 0;
};

double Length(const DevicePoint& v) { return std::sqrt(v.x * v.x + v.y * v.y); }

// The source rows and columns whose pixels can reach the device, at full size.
struct VisibleRegion {
  int firstRow = 0, rowEnd = 0, firstColumn = 0, columnEnd = 0;

  // Goes from full-size indices to those of a reduction level. The shift rounds down just as
  // repeated halving of the image does: a row end of 101 at level 3 becomes 12, the row count left
  // by 101, 50, 25, 12.
  void Shift(int level) {
    firstRow >>= level;
    rowEnd >>= level;
    firstColumn >>= level;
    columnEnd >>= level;
  }
};

// Maps the four device corners back into the image and takes their bounding box, so a rotated or
// skewed matrix gives a region that is larger than needed but still covers the device. Rows and
// columns come out as half-open ranges clamped to the image.
VisibleRegion FindVisibleRegion(const DLMatrix& matrix, int width, int height, int imageWidth,
                                int imageHeight) {
  DLMatrix inverse = matrix;
  inverse.Invert();  // a singular matrix is used as it stands
  const double corners[4][2] = {{0, 0}, {double(width), 0}, {0, double(height)}, {double(width), double(height)}};
  double minX = 0, maxX = 0, minY = 0, maxY = 0;
  for (int i = 0; i < 4; ++i) {
    const double x = corners[i][0] * inverse.m00() + corners[i][1] * inverse.m10() + inverse.m20();
    const double y = corners[i][0] * inverse.m01() + corners[i][1] * inverse.m11() + inverse.m21();
    minX = i == 0 ? x : std::min(minX, x);
    maxX = i == 0 ? x : std::max(maxX, x);
    minY = i == 0 ? y : std::min(minY, y);
    maxY = i == 0 ? y : std::max(maxY, y);
  }
  // Two extra pixels allow for truncation and for the pixel the edge falls in: a largest
  // coordinate of 9.3 in a size of 100 ends at 11. A coordinate of -5 gives 0, which makes the
  // range empty. The comparison is made in double before the cast, so a huge coordinate yields the
  // size and does not overflow int.
  auto end = [](double largest, int size) {
    return largest + 2 > size ? size : static_cast<int>(std::max(largest + 2, 0.0));
  };
  VisibleRegion region;
  region.firstRow = static_cast<int>(std::min(std::max(0.0, minY), double(imageHeight)));
  region.rowEnd = end(maxY, imageHeight);
  region.firstColumn = static_cast<int>(std::min(std::max(0.0, minX), double(imageWidth)));
  region.columnEnd = end(maxX, imageWidth);
  return region;
}

// Selects a pen of `passes` = 1 width p for thick lines, else a cosmetic pen drawn p times.
class RunPen {
 public:
  // The caller must repeat its drawing Passes() times, displaced a little each time. A width of 5
  // gives a one-pixel pen and 5 passes, a width of 8 a single pass with a geometric pen, and zero
  // or less still gives one pass.
  RunPen(HDC dc, int width, const DLColor& ink) : m_dc(dc) {
    const COLORREF colour = ink.ToColorRef();
    if (width > 7) {
      const LOGBRUSH brush{BS_SOLID, colour, 0};
      // Flat caps end the line at the run's end; other caps would spread wide ink into the
      // neighbouring paper.
      m_pen = ExtCreatePen(PS_GEOMETRIC | PS_ENDCAP_FLAT | PS_JOIN_MITER, static_cast<DWORD>(width), &brush, 0, nullptr);
      m_passes = 1;
    } else {
      m_pen = CreatePen(PS_SOLID, 0, colour);
      m_passes = std::max(width, 1);
    }
    m_previous = SelectObject(dc, m_pen);
  }
  // The previous pen goes back first, because GDI does not delete a pen properly while it is
  // selected into a device context.
  ~RunPen() {
    SelectObject(m_dc, m_previous);
    DeleteObject(m_pen);
  }
  // The object owns its pen and the selection, so a copy would restore and delete twice.
  RunPen(const RunPen&) = delete;
  RunPen& operator=(const RunPen&) = delete;
  int Passes() const { return m_passes; }

 private:
  HDC m_dc;
  HPEN m_pen = nullptr;
  HGDIOBJ m_previous = nullptr;
  int m_passes = 1;
};

// Calls onRun(length, ink) for each run of the row, paper first, until it answers false or the
// row ends. An absent row has no runs.
template <class OnRun>
void ForEachRun(const uint8_t* row, OnRun onRun) {
  int position = 0;
  bool ink = false;
  for (;;) {
    // ReadRunLength moves position on to the next run, and a position of 0 afterwards means that
    // there was none. Colours alternate strictly, so a row that starts with ink needs a leading
    // paper run of length zero.
    const uint32_t length = ReadRunLength(row, position);
    if (position == 0 || !onRun(length, ink)) return;
    ink = !ink;
  }
}

}  // namespace

// Walks each visible row run by run: paper runs move the current position, ink runs draw a line
// from it. Everything inside the loops is counted in pixels of the chosen level, which is why the
// region is shifted and the steps are scaled.
void CMonochromeRasterImage::DrawRunRowsToDC(HDC dc, int width, int height, const DLMatrix& matrix,
                                             const DLColor& ink) {
  if (!dc || !m_runStorage) return;
  const RasterDrawMapping mapping = ComputeDrawMapping(width, height, matrix);
  VisibleRegion region = FindVisibleRegion(matrix, width, height, m_width, m_height);
  const int code = ChooseDrawLevel(mapping.scaledWidth, mapping.scaledHeight, false);
  // Two levels finer than the code asks for: code 5 reads level 3, where one pixel spans 8 source
  // pixels, and codes up to 2 read the full-size rows.
  const int level = std::max(code - 2, 0);
  region.Shift(level);
  const RunRowTable& rows = m_runLevels[level];

  const double scale = double(1 << level);
  const DevicePoint ux{matrix.m00(), matrix.m01()}, uy{matrix.m10(), matrix.m11()};
  const DevicePoint origin{matrix.m20(), matrix.m21()};
  const DevicePoint su{ux.x * scale, ux.y * scale}, sv{uy.x * scale, uy.y * scale};
  const double uxLength = Length(ux), uyLength = Length(uy);
  // A run shorter than a device pixel still marks one: 1.6 pixels along the row.
  const DevicePoint nudge = uxLength < 0.000001 ? DevicePoint{1.6, 0}
                                                : DevicePoint{ux.x * 1.6 / uxLength, ux.y * 1.6 / uxLength};
  // The width follows the larger side of a full-size source pixel. Sides of 4 device pixels give
  // (4 + 1) * 1.1 = 5.5, so 5 passes; sides of 7 give 8.8, so one pass with a pen 8 wide.
  RunPen pen(dc, static_cast<int>((std::max(uxLength, uyLength) + 1.0) * 1.1), ink);
  const int passes = pen.Passes();
  // The passes share out the height of one source row: at 4 device pixels and 5 passes each is
  // displaced by 0.8, which leaves no gaps between them.
  const DevicePoint q = uyLength < 0.000001 ? DevicePoint{} : DevicePoint{uy.x / passes, uy.y / passes};

  for (int pass = 0; pass < passes; ++pass)
    for (int r = region.firstRow; r < region.rowEnd && r < static_cast<int>(rows.size()); ++r) {
      DevicePoint p{origin.x + pass * q.x + r * sv.x, origin.y + pass * q.y + r * sv.y};
      int64_t sum = 0;
      // An impossible start value, so that no line end matches before the first move.
      POINT moved{INT32_MIN, INT32_MIN};
      ForEachRun(rows[static_cast<size_t>(r)].get(), [&](uint32_t n, bool inkRun) {
        p.x += n * su.x;
        p.y += n * su.y;
        sum += n;
        // An ink run that begins left of the region but reaches into it is drawn whole, from the
        // position set by the paper run before it. One that ends before the region falls through
        // and just moves the position.
        if (inkRun && sum > region.firstColumn) {
          const POINT to{static_cast<LONG>(p.x), static_cast<LONG>(p.y)};
          // LineTo leaves out its end point, so a line back to its own start would draw nothing
          // and the run would vanish.
          if (to.x == moved.x && to.y == moved.y)
            LineTo(dc, static_cast<int>(p.x + nudge.x), static_cast<int>(p.y + nudge.y));
          else
            LineTo(dc, to.x, to.y);
          return true;
        }
        // Reached after paper, this ends the row once the rest lies right of the region.
        if (sum >= region.columnEnd) return false;
        moved = {static_cast<LONG>(p.x), static_cast<LONG>(p.y)};
        MoveToEx(dc, moved.x, moved.y, nullptr);
        return true;
      });
    }
}

// Same walk as DrawRunRowsToDC, but on a coarser level and with integer positions, trading
// accuracy for fewer and simpler lines. Full-size rows are not used here; a level that has not
// been built has an empty table, and then nothing is drawn.
void CMonochromeRasterImage::DrawRunRowsToDCQuick(HDC dc, int width, int height,
                                                  const DLMatrix& matrix, const DLColor& ink) {
  if (!dc || !m_runStorage) return;
  const RasterDrawMapping mapping = ComputeDrawMapping(width, height, matrix);
  VisibleRegion region = FindVisibleRegion(matrix, width, height, m_width, m_height);
  const int code = ChooseDrawLevel(mapping.scaledWidth, mapping.scaledHeight, false);
  const int level = std::clamp(code, 1, kReductionLevels);
  region.Shift(level);
  const RunRowTable& rows = m_runLevels[level];

  const double scale = double(1 << level);
  const DevicePoint ux{matrix.m00(), matrix.m01()}, uy{matrix.m10(), matrix.m11()};
  const double uxLength = Length(ux), uyLength = Length(uy);
  // Positions run in fixed point; 64 bits keep large devices from overflowing.
  const int64_t su[2] = {static_cast<int64_t>(static_cast<int32_t>(ux.x * 16384)) << level,
                         static_cast<int64_t>(static_cast<int32_t>(ux.y * 16384)) << level};
  const int64_t sv[2] = {static_cast<int64_t>(static_cast<int32_t>(uy.x * 16384)) << level,
                         static_cast<int64_t>(static_cast<int32_t>(uy.y * 16384)) << level};
  // Truncated to whole pixels, yet not zero in both directions: the larger part is at least 1.6 /
  // 1.414, about 1.13, so one coordinate moves. It is added to every ink run drawn, not just to
  // those that collapse to a point.
  const POINT nudge = uxLength < 0.000001
                          ? POINT{1, 0}
                          : POINT{static_cast<LONG>(1.6 * ux.x / uxLength), static_cast<LONG>(1.6 * ux.y / uxLength)};
  // Here the pen must cover a pixel of the reduced level, so the lengths are scaled: a reduced
  // pixel of 2 device pixels gives width 3 and 3 passes.
  RunPen pen(dc, static_cast<int>(std::max(uxLength * scale, uyLength * scale) + 1.0), ink);
  const int passes = pen.Passes();
  const double qx = uy.x * scale / passes, qy = uy.y * scale / passes;

  for (int pass = 0; pass < passes; ++pass)
    for (int r = region.firstRow; r < region.rowEnd && r < static_cast<int>(rows.size()); ++r) {
      int64_t px = r * sv[0] + static_cast<int64_t>((matrix.m20() + pass * qx) * 16384);
      int64_t py = r * sv[1] + static_cast<int64_t>((matrix.m21() + pass * qy) * 16384);
      int64_t sum = 0;
      ForEachRun(rows[static_cast<size_t>(r)].get(), [&](uint32_t n, bool inkRun) {
        px += n * su[0];
        py += n * su[1];
        sum += n;
        if (inkRun && sum > region.firstColumn) {
          LineTo(dc, FixedPixel(px) + nudge.x, FixedPixel(py) + nudge.y);
          return true;
        }
        if (sum >= region.columnEnd) return false;
        MoveToEx(dc, FixedPixel(px), FixedPixel(py), nullptr);
        return true;
      });
    }
}

}  // namespace OXU
