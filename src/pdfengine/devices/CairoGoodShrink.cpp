#include "pdfengine/devices/CairoGoodShrink.h"

#include <immintrin.h>
#include <pixman.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

namespace pdfengine {

namespace {

// Below this shrink cairo's GOOD filter matches bilinear sampling; beyond the cap its kernel
// stops growing.
constexpr double kLeastShrink = 1 / 0.75;
constexpr double kKernelCap = 16;
// The largest matrix entry pixman takes in 16.16 fixed point.
constexpr double kPixmanLargest = 32767;

// cairo's rounding of a double to 16.16 fixed point: to nearest, ties to even, by adding
// 1.5 * 2^36 and keeping the low word of the sum.
int32_t Fixed16(double d) {
  const double sum = d + 103079215104.0;
  uint64_t bits;
  std::memcpy(&bits, &sum, sizeof bits);
  return static_cast<int32_t>(static_cast<uint32_t>(bits));
}

// cairo's box kernel: a box of width r over square pixels, a trapezoid of width r + 1.
double Box(double x, double r) {
  return std::max(0.0, std::min(std::min(r, 1.0), std::min((r + 1) / 2 - x, (r + 1) / 2 + x)));
}

// cairo's pixman transform for the pattern matrix m: the translation split between the matrix
// and a whole-pixel offset (ix, iy) added to the device coordinates, and the matrix's own
// translation mended so that pixman's rounded matrix agrees with cairo's at (xc, yc).
bool PixmanTransform(cairo_matrix_t m, double xc, double yc, pixman_transform_t* t, int* ix, int* iy) {
  *ix = *iy = 0;
  if (m.x0 != 0.0 || m.y0 != 0.0) {
    // The offset that leaves the smallest translation in the matrix.
    double tx = m.x0, ty = m.y0, norm = std::max(std::fabs(tx), std::fabs(ty));
    for (int i = -1; i < 2; i += 2) {
      for (int j = -1; j < 2; j += 2) {
        double den = (m.xx + i) * (m.yy + j) - m.xy * m.yx;
        if (std::fabs(den) < DBL_EPSILON) continue;
        double x = m.y0 * m.xy - m.x0 * (m.yy + j), y = m.x0 * m.yx - m.y0 * (m.xx + i);
        den = 1 / den;
        x *= den;
        y *= den;
        const double candidate = std::max(std::fabs(x), std::fabs(y));
        if (norm > candidate) norm = candidate, tx = x, ty = y;
      }
    }
    tx = std::floor(tx);
    ty = std::floor(ty);
    *ix = static_cast<int>(-tx);
    *iy = static_cast<int>(-ty);
    cairo_matrix_translate(&m, tx, ty);
  }
  for (double v : {m.xx, m.xy, m.x0, m.yx, m.yy, m.y0}) {
    if (!(std::fabs(v) <= kPixmanLargest)) return false;
  }
  *t = pixman_transform_t{{{Fixed16(m.xx), Fixed16(m.xy), Fixed16(m.x0)},
                           {Fixed16(m.yx), Fixed16(m.yy), Fixed16(m.y0)},
                           {0, 0, 1 << 16}}};
  cairo_matrix_t inverse = m;
  if (cairo_matrix_invert(&inverse) != CAIRO_STATUS_SUCCESS) return true;
  for (int round = 0; round < 5; ++round) {
    pixman_vector_t centre{{Fixed16(xc), Fixed16(yc), 1 << 16}};
    if (!pixman_transform_point_3d(t, &centre)) return true;
    double x = centre.vector[0] / 65536.0, y = centre.vector[1] / 65536.0;
    cairo_matrix_transform_point(&inverse, &x, &y);
    x -= xc;
    y -= yc;
    cairo_matrix_transform_distance(&m, &x, &y);
    const int32_t dx = Fixed16(x), dy = Fixed16(y);
    t->matrix[0][2] -= dx;
    t->matrix[1][2] -= dy;
    if (dx == 0 && dy == 0) break;
  }
  return true;
}

// Whether cairo trades its box kernel for bilinear sampling on an axis (scale as the pattern
// matrix's entry, offset its translation): when the image is shown at three quarters of its
// size or more, or at exactly half with the samples' corners on whole pixels.
bool Bilinear(double scale, double offset) {
  const double h = scale * scale;
  if (h < 1.0 / (0.75 * 0.75)) return true;
  const double fixed = std::nearbyint(offset * 256);  // 24.8 fixed point, as cairo rounds it
  return h > 3.99 && h < 4.01 && std::fmod(fixed, 256) == 0;
}

// Whether cairo finds every sample of the box inside the image, and so reads nothing beyond
// it (extend none: taps outside count as transparent) rather than padding with the edge: the
// centres of the box's outer pixels in image space, widened by half the scale. On whole pixels
// the reach of a side either ends at the image's edge, but for the rounding of doubles, or lies
// a pixel or more inside it. At the edge cairo has been found to pad (its doubles land on the
// outer side), and there the rounding of pixman's phases can make a tap beyond it count; so
// only a reach clearly inside counts as inside.
bool SamplesInside(const cairo_matrix_t& m, const PixelBox& box, int width, int height) {
  auto inside = [](double scale, double offset, double low, double high, int size) {
    if (scale != 1.) {
      low *= scale;
      high *= scale;
      if (high < low) std::swap(low, high);
    }
    if (offset != 0.) low += offset, high += offset;
    double pad = std::fabs(scale);
    pad = pad <= 1.0 ? 0.495 : pad >= 16.0 ? 8.0 : pad * 0.5;
    return low - pad >= 0.5 && high + pad <= size - 0.5;
  };
  return inside(m.xx, m.x0, box.x0 + 0.5, box.x1 - 0.5, width) && inside(m.yy, m.y0, box.y0 + 0.5, box.y1 - 0.5, height);
}

// Where the taps of a pixel centre fall on one axis: the first tap's pixel and the phase.
struct Taps {
  int first;
  int phase;
};

Taps TapsAt(pixman_fixed_t v, int phaseBits, int taps) {
  const int shift = 16 - phaseBits;
  const pixman_fixed_t centre = ((v >> shift) << shift) + ((1 << shift) >> 1);
  const int offset = ((taps << 16) - 65536) >> 1;
  return {(centre - 1 - offset) >> 16, (centre & 0xffff) >> shift};
}

// One source row's part in every pixel of an output row: each tap's four channels, widened to
// 32 bits, times the product of the row's weight and the column's. The weights are never
// negative and a pixel's add up to about 1 in 16.16, so no sum leaves its lane.
__attribute__((target("sse4.1"))) void AddRowTaps(const uint32_t* source, const int32_t* columns, const int32_t* phases,
                                                   const int32_t* weights, int taps, int width, int32_t* sums) {
  const int32_t* column = columns;
  for (int k = 0; k < width; ++k, column += taps) {
    const int32_t* f = weights + static_cast<size_t>(phases[k]) * taps * 4;
    auto* lanes = reinterpret_cast<__m128i*>(sums + static_cast<size_t>(k) * 4);
    __m128i sum = _mm_loadu_si128(lanes);
    for (int j = 0; j < taps; ++j) {
      const __m128i pixel = _mm_cvtepu8_epi32(_mm_cvtsi32_si128(static_cast<int>(source[column[j]])));
      sum = _mm_add_epi32(sum, _mm_mullo_epi32(pixel, _mm_loadu_si128(reinterpret_cast<const __m128i*>(f + 4 * j))));
    }
    _mm_storeu_si128(lanes, sum);
  }
}

// The sums rounded from 16.16 and clamped to a byte, packed as an ARGB32 pixel.
__attribute__((target("sse4.1"))) void StoreRow(const int32_t* sums, int width, uint32_t* target) {
  const __m128i half = _mm_set1_epi32(0x8000);
  for (int k = 0; k < width; ++k) {
    const __m128i sum = _mm_loadu_si128(reinterpret_cast<const __m128i*>(sums + static_cast<size_t>(k) * 4));
    const __m128i channels = _mm_srai_epi32(_mm_add_epi32(sum, half), 16);
    const __m128i words = _mm_packus_epi32(channels, channels);
    target[k] = static_cast<uint32_t>(_mm_cvtsi128_si32(_mm_packus_epi16(words, words)));
  }
}

}  // namespace

CairoGoodShrink::Kernel::Kernel(double scale) : taps(static_cast<int>(std::ceil(scale + 1))) {
  while (scale * (1 << phaseBits) <= 128.0) ++phaseBits;
  const int phases = 1 << phaseBits;
  const double step = 1.0 / phases;
  weights.resize(static_cast<size_t>(phases) * taps);
  int32_t* p = weights.data();
  for (int i = 0; i < phases; ++i, p += taps) {
    const double frac = (i + .5) * step;
    const double left = std::ceil(frac - taps / 2.0 - 0.5) - frac + 0.5;  // centre of the first tap
    double total = 0;
    for (int j = 0; j < taps; ++j) {
      const double v = Box(left + j, scale);
      total += v;
      p[j] = static_cast<int32_t>(v * 65536.0);
    }
    total = 1 / total;
    int32_t sum = 0;
    for (int j = 0; j < taps; ++j) sum += (p[j] = static_cast<int32_t>(p[j] * total));
    p[taps / 2] += 65536 - sum;
  }
}

CairoGoodShrink::CairoGoodShrink(int width, int height, const cairo_matrix_t& toImage, const PixelBox& box)
    : fWidth(width), fHeight(height), fBox(box) {
  const int outWidth = box.x1 - box.x0, outHeight = box.y1 - box.y0;
  // A mirrored image is shrunk as any other; one upside down would want its rows bottom first.
  const double sx = std::fabs(toImage.xx), sy = toImage.yy;
  if (outWidth <= 0 || outHeight <= 0 || width <= 0 || height <= 0 || toImage.xy != 0 || toImage.yx != 0 ||
      !(sx >= kLeastShrink && sy >= kLeastShrink) || (Bilinear(toImage.xx, toImage.x0) && Bilinear(toImage.yy, toImage.y0)) ||
      !__builtin_cpu_supports("sse4.1"))
    return;
  int ix;
  if (!PixmanTransform(toImage, box.x0 + outWidth / 2., box.y0 + outHeight / 2., &fTransform, &ix, &fRowOffset)) return;
  fPad = !SamplesInside(toImage, box, width, height);
  fAcross = Kernel(std::min(sx, kKernelCap));
  fDown = Kernel(std::min(sy, kKernelCap));
  // The first row's centres, then a step of the matrix's xx for each pixel; with no turn or
  // shear every row's centres lie at the same x, so the columns' taps are worked out once.
  pixman_vector_t first{{pixman_int_to_fixed(box.x0 + ix) + pixman_fixed_1 / 2,
                         pixman_int_to_fixed(box.y0 + fRowOffset) + pixman_fixed_1 / 2, pixman_fixed_1}};
  pixman_vector_t last{{first.vector[0], pixman_int_to_fixed(box.y1 - 1 + fRowOffset) + pixman_fixed_1 / 2, pixman_fixed_1}};
  if (!pixman_transform_point_3d(&fTransform, &first) || !pixman_transform_point_3d(&fTransform, &last)) return;
  fFirstX = first.vector[0];
  // The columns' taps, as pixel indexes; with extend none a tap beyond the image reads the
  // zero kept after the row's last pixel.
  fColumns.resize(static_cast<size_t>(outWidth) * fAcross.taps);
  fPhases.resize(outWidth);
  pixman_fixed_t vx = fFirstX;
  for (int k = 0; k < outWidth; ++k, vx += fTransform.matrix[0][0]) {
    const Taps taps = TapsAt(vx, fAcross.phaseBits, fAcross.taps);
    fPhases[k] = taps.phase;
    for (int j = 0; j < fAcross.taps; ++j) {
      const int x = taps.first + j;
      fColumns[static_cast<size_t>(k) * fAcross.taps + j] = fPad ? std::clamp(x, 0, width - 1) : x >= 0 && x < width ? x : width;
    }
  }
  fOut = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, outWidth, outHeight);
  if (cairo_surface_status(fOut) != CAIRO_STATUS_SUCCESS) {
    cairo_surface_destroy(fOut);
    fOut = nullptr;
  }
}

CairoGoodShrink::~CairoGoodShrink() { cairo_surface_destroy(fOut); }

cairo_surface_t* CairoGoodShrink::Shrink(const std::function<void(uint32_t* row)>& nextRow) {
  if (!fOut) return nullptr;
  const int outWidth = fBox.x1 - fBox.x0, outHeight = fBox.y1 - fBox.y0;
  unsigned char* outPixels = cairo_image_surface_get_data(fOut);
  const int outStride = cairo_image_surface_get_stride(fOut);
  // The rows a pixel row's taps take lie within as many rows as the kernel has taps, and later
  // pixel rows take later rows: the rows read last are kept, each with a zero after it.
  const size_t kept = static_cast<size_t>(fDown.taps), rowLength = static_cast<size_t>(fWidth) + 1;
  std::vector<uint32_t> rows(kept * rowLength, 0);
  int read = 0;
  auto rowAt = [&](int y) {
    for (; read <= y; ++read) nextRow(&rows[static_cast<size_t>(read) % kept * rowLength]);
    return &rows[static_cast<size_t>(y) % kept * rowLength];
  };
  // Four lanes a pixel (blue, green, red, alpha), and each weight four times over.
  std::vector<int32_t> sums(static_cast<size_t>(outWidth) * 4), products(fAcross.weights.size() * 4);
  for (int row = 0; row < outHeight; ++row) {
    pixman_vector_t centre{{fFirstX, pixman_int_to_fixed(fBox.y0 + fRowOffset + row) + pixman_fixed_1 / 2, pixman_fixed_1}};
    pixman_transform_point_3d(&fTransform, &centre);  // the last row's was worked out before
    const Taps taps = TapsAt(centre.vector[1], fDown.phaseBits, fDown.taps);
    const int32_t* yWeights = fDown.At(taps.phase);
    std::fill(sums.begin(), sums.end(), 0);
    for (int i = 0; i < fDown.taps; ++i) {
      const int64_t fy = yWeights[i];
      int y = taps.first + i;
      if (fy == 0) continue;
      if (fPad) y = std::clamp(y, 0, fHeight - 1);
      else if (y < 0 || y >= fHeight) continue;
      // pixman rounds each product of the two weights to 16.16 before it weighs the tap.
      for (size_t w = 0; w < fAcross.weights.size(); ++w) {
        const auto f = static_cast<int32_t>((fAcross.weights[w] * fy + 0x8000) >> 16);
        std::fill_n(products.begin() + static_cast<ptrdiff_t>(w) * 4, 4, f);
      }
      AddRowTaps(rowAt(y), fColumns.data(), fPhases.data(), products.data(), fAcross.taps, outWidth, sums.data());
    }
    StoreRow(sums.data(), outWidth, reinterpret_cast<uint32_t*>(outPixels + static_cast<size_t>(row) * outStride));
  }
  // The rows no pixel shows are read all the same, as the whole image was before.
  if (read < fHeight) rowAt(fHeight - 1);
  cairo_surface_mark_dirty(fOut);
  cairo_surface_t* out = fOut;
  fOut = nullptr;
  return out;
}

}  // namespace pdfengine
