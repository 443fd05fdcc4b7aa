// Anti-aliased glyph pictures: the outline filled black on white by GDI+ (anti-aliased, composed
// byte by byte) at the size, turn and place within a pixel that the device shows it at, the
// white left in each pixel telling how much of it the glyph covers; blended into colour rasters
// byte by byte in the text colour, as anti-aliased text is.
#include <algorithm>
#include <cmath>

#include "displaylist/elements/ZODGlyph.h"
#include "platform/gdi/Gdi.h"
#include "raster/RasterImageDC.h"
#include "raster/RasterTables.h"
#include "render/GdiPlusHandles.h"

namespace OXU {

namespace {

// Places within a pixel a picture is made for, each way.
constexpr int kPhases = 16;
// Units of the linear part of the device matrix in a picture's key, a pixel.
constexpr double kKeyUnits = 64;
constexpr size_t kKeptCoverages = 24;
// Pictures larger than this many pixels a side are not made: such glyphs are drawn as outlines.
constexpr int kLargestSide = 512;
// Embedded fonts have no bold faces: bold glyphs are widened by a pen of this share of the em,
// as their one-bit picture is (two pixels at 100 pixels per em).
constexpr double kBoldPenEm = 0.02;
constexpr double kFarthest = 1e7;

BYTE GdiPlusType(uint8_t type) {
  const uint8_t kind = type & static_cast<uint8_t>(~PT_CLOSEFIGURE);
  BYTE out = kind == PT_MOVETO ? PathPointTypeStart : kind == PT_BEZIERTO ? PathPointTypeBezier : PathPointTypeLine;
  if (type & PT_CLOSEFIGURE) out |= PathPointTypeCloseSubpath;
  return out;
}

// The drawing library, opened once by the first picture for the rest of the process: its
// start-up holds nothing, and a count never taken down cannot race another thread's.
void OpenGdiPlus() {
  static const bool opened = [] {
    GdiplusStartupInput input;
    ULONG_PTR token = 0;
    return GdiplusStartup(&token, &input, nullptr) == Ok;
  }();
  (void)opened;
}

}  // namespace

ZODGlyph::Coverage ZODGlyph::MakeCoverage(const std::vector<DLPoint>& points, const std::vector<uint8_t>& types,
                                          const DLMatrix& m, const std::array<int32_t, 7>& key, float widening,
                                          float minX, float minY, float maxX, float maxY) {
  Coverage coverage;
  coverage.key = key;
  // The glyph's box through the matrix, a pixel and half the widening around it.
  const DLPoint corners[4] = {m.TransformPoint(DLPoint(minX, minY)), m.TransformPoint(DLPoint(maxX, minY)),
                              m.TransformPoint(DLPoint(minX, maxY)), m.TransformPoint(DLPoint(maxX, maxY))};
  double left = corners[0].x, right = left, top = corners[0].y, bottom = top;
  for (const DLPoint& c : corners) {
    left = std::min<double>(left, c.x), right = std::max<double>(right, c.x);
    top = std::min<double>(top, c.y), bottom = std::max<double>(bottom, c.y);
  }
  const double margin = 1 + widening / 2;
  coverage.left = static_cast<int>(std::floor(left - margin));
  coverage.top = static_cast<int>(std::floor(top - margin));
  coverage.width = static_cast<int>(std::ceil(right + margin)) - coverage.left;
  coverage.height = static_cast<int>(std::ceil(bottom + margin)) - coverage.top;
  if (coverage.width > kLargestSide || coverage.height > kLargestSide) {
    coverage.width = coverage.height = 0;
    return coverage;
  }

  CColorRasterImageDC canvas;
  if (!canvas.Create(coverage.width, coverage.height)) {
    coverage.width = coverage.height = 0;
    return coverage;
  }
  HDC dc = canvas.GetMemoryDC();
  PatBlt(dc, 0, 0, coverage.width, coverage.height, WHITENESS);
  {
    OpenGdiPlus();
    GpGraphics* made = nullptr;
    GdipCreateFromHDC(dc, &made);
    const GdiPlusGraphics graphics(made);
    if (graphics) {
      GdipSetSmoothingMode(made, SmoothingModeAntiAlias);
      // Pixel centres at half pixels, as the device's places count them; black composed on
      // white by its bytes, so that the white left is the coverage.
      GdipSetPixelOffsetMode(made, PixelOffsetModeHalf);
      GdipSetCompositingQuality(made, CompositingQualityAssumeLinear);
      std::vector<GpPointF> device(points.size());
      std::vector<BYTE> kinds(types.size());
      for (size_t i = 0; i < points.size(); ++i) {
        const DLPoint p = m.TransformPoint(points[i]);
        device[i] = GpPointF{p.x - static_cast<float>(coverage.left), p.y - static_cast<float>(coverage.top)};
        kinds[i] = GdiPlusType(types[i]);
      }
      GpPath* path = nullptr;
      GdipCreatePath2(device.data(), kinds.data(), static_cast<INT>(device.size()), FillModeWinding, &path);
      const GdiPlusPath owned(path);
      GpSolidFill* fill = nullptr;
      GdipCreateSolidFill(0xFF000000, &fill);
      const GdiPlusBrush brush(fill);
      if (path && fill) GdipFillPath(made, fill, path);
      if (path && widening > 0) {
        GpPen* pen = nullptr;
        GdipCreatePen1(0xFF000000, widening, UnitWorld, &pen);
        const GdiPlusPen outline(pen);
        if (pen) {
          GdipSetPenLineJoin(pen, LineJoinRound);
          GdipDrawPath(made, pen, path);
        }
      }
    }
  }
  // Rows are kept from the top; the canvas keeps them from the bottom.
  const uint8_t* bits = canvas.GetBits();
  const int stride = canvas.GetStride(), bytes = canvas.GetBytesPerPixel();
  coverage.alpha.resize(static_cast<size_t>(coverage.width) * coverage.height);
  for (int y = 0; y < coverage.height; ++y) {
    const uint8_t* row = bits + static_cast<ptrdiff_t>(coverage.height - 1 - y) * stride;
    for (int x = 0; x < coverage.width; ++x)
      coverage.alpha[static_cast<size_t>(y) * coverage.width + x] = static_cast<uint8_t>(255 - row[x * bytes + 1]);
  }
  return coverage;
}

void ZODGlyph::BlendCoverage(const Coverage& coverage, CRasterImage& target, int x, int y, const DLColor& color) {
  uint8_t* bits = target.GetBits();
  const int width = target.GetWidth(), height = target.GetHeight();
  const int stride = target.GetStride(), bytes = target.GetBytesPerPixel();
  const uint8_t ink[3] = {color.blue, color.green, color.red};
  const BlendTableRows& t = BlendTable();
  const int x0 = std::max(0, x + coverage.left), x1 = std::min(width, x + coverage.left + coverage.width);
  for (int row = 0; row < coverage.height; ++row) {
    const int ty = y + coverage.top + row;
    if (ty < 0 || ty >= height || x0 >= x1) continue;
    uint8_t* out = bits + static_cast<ptrdiff_t>(height - 1 - ty) * stride;
    const uint8_t* alpha = coverage.alpha.data() + static_cast<size_t>(row) * coverage.width - (x + coverage.left);
    for (int tx = x0; tx < x1; ++tx) {
      const uint8_t a = alpha[tx];
      if (a == 0) continue;
      uint8_t* pixel = out + static_cast<ptrdiff_t>(tx) * bytes;
      for (int c = 0; c < 3; ++c) pixel[c] = static_cast<uint8_t>(t[a][ink[c]] + t[255 - a][pixel[c]]);
    }
  }
}

bool ZODGlyph::DrawSmooth(CRasterImage* target, const DLMatrix& m, const DLColor& color, bool embolden) {
  if (target == nullptr || target->GetBits() == nullptr || target->GetBytesPerPixel() < 3) return false;
  if (points_.empty()) return true;
  const DLPoint origin = m.TransformPoint(DLPoint(0.0f, 0.0f));
  const DLPoint ex = m.TransformPoint(DLPoint(1.0f, 0.0f)), ey = m.TransformPoint(DLPoint(0.0f, 1.0f));
  const double linear[4] = {ex.x - origin.x, ex.y - origin.y, ey.x - origin.x, ey.y - origin.y};
  for (double v : linear)
    if (!(std::fabs(v) < kLargestSide)) return false;
  if (!(std::fabs(origin.x) < kFarthest && std::fabs(origin.y) < kFarthest)) return false;

  // The origin's pixel and its place within it, to a sixteenth of a pixel.
  int place[2] = {0, 0}, phase[2] = {0, 0};
  const double at[2] = {origin.x, origin.y};
  for (int i = 0; i < 2; ++i) {
    const double whole = std::floor(at[i]);
    phase[i] = static_cast<int>(std::lround((at[i] - whole) * kPhases));
    place[i] = static_cast<int>(whole) + phase[i] / kPhases;
    phase[i] %= kPhases;
  }
  std::array<int32_t, 7> key{};
  for (int i = 0; i < 4; ++i) key[i] = static_cast<int32_t>(std::lround(linear[i] * kKeyUnits));
  key[4] = phase[0], key[5] = phase[1], key[6] = embolden ? 1 : 0;

  auto found = std::find_if(coverages_.begin(), coverages_.end(), [&](const Coverage& c) { return c.key == key; });
  if (found == coverages_.end()) {
    // Made from the key, so that a picture is the same whichever place within its sixteenth
    // asked for it first.
    DLMatrix keyed;
    keyed.SetAffine(key[0] / kKeyUnits, key[1] / kKeyUnits, key[2] / kKeyUnits, key[3] / kKeyUnits,
                    static_cast<double>(phase[0]) / kPhases, static_cast<double>(phase[1]) / kPhases);
    const double em = std::sqrt(std::fabs(linear[0] * linear[3] - linear[1] * linear[2]));
    Coverage made = MakeCoverage(points_, types_, keyed, key, embolden ? static_cast<float>(kBoldPenEm * em) : 0.0f,
                                 minX_, minY_, maxX_, maxY_);
    if (made.width == 0) return false;
    if (coverages_.size() >= kKeptCoverages) coverages_.erase(coverages_.begin());
    coverages_.push_back(std::move(made));
    found = coverages_.end() - 1;
  }
  BlendCoverage(*found, *target, place[0], place[1], color);
  return true;
}

}  // namespace OXU
