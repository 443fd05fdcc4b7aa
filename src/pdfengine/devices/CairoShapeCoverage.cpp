#include "pdfengine/devices/CairoShapeCoverage.h"

#include <algorithm>
#include <climits>
#include <cstring>

#include <emmintrin.h>

#include "pdfengine/gfx/pth.h"

namespace pdfengine {

namespace {

// Shapes kept: a glyph of 14 points at 600 dpi fits; the store holds at most this much.
constexpr int kLargestSide = 128;
constexpr int32_t kMostElements = 2048;  // keys stay small: a glyph has a few hundred at most
constexpr size_t kMostLevelBytes = size_t{32} << 20;
constexpr size_t kMostShapes = 1 << 16;

// A device coordinate as cairo keeps it: 24.8 fixed point, rounded to nearest (ties to even)
// by adding the number that leaves the fixed value in the low word of the double.
int32_t CairoFixed(double value) {
  const double shifted = value + 26388279066624.0;  // 1.5 × 2^44
  uint64_t bits;
  std::memcpy(&bits, &shifted, sizeof bits);
  return static_cast<int32_t>(static_cast<uint32_t>(bits));
}

// cairo's product of two 8-bit levels, rounded as its span fills round it.
inline uint32_t Times(uint32_t a, uint32_t b) {
  const uint32_t t = a * b + 0x7f;
  return (t + (t >> 8)) >> 8;
}

// Key layout: the fill rule, then per element its kind and (for moves and lines) one point,
// (for curves) three; a close has no point.
constexpr int32_t kKeyRule = 0;

}  // namespace

size_t CairoShapeCoverage::KeyHash::operator()(const std::vector<int32_t>& key) const {
  // Two values at a time: a glyph's key is a hundred values and more, looked up for every glyph.
  uint64_t hash = 0xcbf29ce484222325ULL ^ key.size();
  size_t i = 0;
  for (; i + 2 <= key.size(); i += 2) {
    uint64_t pair;
    std::memcpy(&pair, &key[i], sizeof pair);
    hash = (hash ^ pair) * 0x9E3779B97F4A7C15ULL;
  }
  if (i < key.size()) hash = (hash ^ static_cast<uint32_t>(key[i])) * 0x9E3779B97F4A7C15ULL;
  hash ^= hash >> 32;
  return static_cast<size_t>(hash * 0xbf58476d1ce4e5b9ULL ^ hash >> 29);
}

bool CairoShapeCoverage::Lay(const Pth* path, bool evenOdd, ShapeLayout* layout,
                             std::vector<PointRecord>* points) {
  const int32_t count = path->GetCount();
  if (count > kMostElements) return false;
  layout->key.assign(1, evenOdd ? 1 : 0);
  layout->slots.clear();
  layout->elements.clear();
  if (points) points->clear();
  auto point = [&](int32_t element, const PthElement& e) {
    layout->slots.push_back(static_cast<int32_t>(layout->key.size()));
    layout->elements.push_back(element);
    layout->key.insert(layout->key.end(), 2, 0);
    if (points) points->push_back({e.x, e.y});
  };
  // The elements as the sink hands them to cairo: a curve without its two further points is a line.
  for (int32_t i = 0; i < count; ++i) {
    const PthElement& e = path->At(i);
    if (e.kind == kPthCurve && i + 2 < count) {
      layout->key.push_back(kPthCurve);
      point(i, e);
      for (int k = 1; k < 3; ++k) point(i + k, path->At(i + k));
      i += 2;
    } else if (e.kind == kPthMove || e.kind == kPthLine || e.kind == kPthCurve) {
      layout->key.push_back(e.kind == kPthMove ? kPthMove : kPthLine);
      point(i, e);
    } else if (e.kind == kPthClose) {
      layout->key.push_back(kPthClose);
    }
  }
  return true;
}

bool CairoShapeCoverage::MakeKey(const ShapeLayout& layout, const PointRecord* points, PixelBox* box) {
  const size_t count = layout.slots.size();
  if (count == 0) return false;  // no point: nothing to keep
  fKey.assign(layout.key.begin(), layout.key.end());
  int32_t* key = fKey.data();
  const int32_t* slots = layout.slots.data();
  int32_t least[2] = {INT32_MAX, INT32_MAX}, most[2] = {INT32_MIN, INT32_MIN};
  for (size_t k = 0; k < count; ++k) {
    const int32_t x = CairoFixed(points[k].x), y = CairoFixed(points[k].y);
    least[0] = std::min(least[0], x), most[0] = std::max(most[0], x);
    least[1] = std::min(least[1], y), most[1] = std::max(most[1], y);
    key[slots[k]] = x;
    key[slots[k] + 1] = y;
  }
  // Coverage lies in the pixels the points' hull touches.
  box->x0 = least[0] >> 8, box->y0 = least[1] >> 8;
  box->x1 = (most[0] >> 8) + 1, box->y1 = (most[1] >> 8) + 1;
  if (box->x1 - box->x0 > kLargestSide || box->y1 - box->y0 > kLargestSide) return false;
  // Moved by whole pixels to the box's corner.
  const int32_t shift[2] = {box->x0 * 256, box->y0 * 256};
  for (size_t k = 0; k < count; ++k) {
    key[slots[k]] -= shift[0];
    key[slots[k] + 1] -= shift[1];
  }
  return true;
}

void CairoShapeCoverage::Rasterise(Coverage* coverage) const {
  const int stride = cairo_format_stride_for_width(CAIRO_FORMAT_A8, coverage->width);
  std::vector<uint8_t> rows(static_cast<size_t>(stride) * coverage->height, 0);
  cairo_surface_t* surface =
      cairo_image_surface_create_for_data(rows.data(), CAIRO_FORMAT_A8, coverage->width, coverage->height, stride);
  cairo_t* cr = cairo_create(surface);
  cairo_set_tolerance(cr, fTolerance);
  cairo_set_fill_rule(cr, fKey[kKeyRule] ? CAIRO_FILL_RULE_EVEN_ODD : CAIRO_FILL_RULE_WINDING);
  auto at = [&](size_t i) { return fKey[i] / 256.0; };  // exact: cairo reads back the same fixed value
  for (size_t i = 1; i < fKey.size();) {
    const int32_t kind = fKey[i++];
    if (kind == kPthMove) {
      cairo_move_to(cr, at(i), at(i + 1));
      i += 2;
    } else if (kind == kPthLine) {
      cairo_line_to(cr, at(i), at(i + 1));
      i += 2;
    } else if (kind == kPthCurve) {
      cairo_curve_to(cr, at(i), at(i + 1), at(i + 2), at(i + 3), at(i + 4), at(i + 5));
      i += 6;
    } else {
      cairo_close_path(cr);
    }
  }
  cairo_fill(cr);  // opaque black on nothing leaves each pixel's coverage as its level
  cairo_destroy(cr);
  cairo_surface_flush(surface);
  cairo_surface_destroy(surface);
  coverage->levels.resize(static_cast<size_t>(coverage->width) * coverage->height);
  for (int y = 0; y < coverage->height; ++y)
    std::memcpy(&coverage->levels[static_cast<size_t>(y) * coverage->width], &rows[static_cast<size_t>(y) * stride],
                coverage->width);
  coverage->rasterised = true;
}

uint32_t CairoShapeCoverage::PixelOf(const double rgb[3], cairo_format_t format) {
  if (format == fPixelFormat && std::equal(rgb, rgb + 3, fPixelRgb)) return fPixel;
  // The pixel cairo makes of the colour, taken from cairo itself.
  cairo_surface_t* one = cairo_image_surface_create(format, 1, 1);
  cairo_t* cr = cairo_create(one);
  cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
  cairo_set_source_rgb(cr, rgb[0], rgb[1], rgb[2]);
  cairo_paint(cr);
  cairo_destroy(cr);
  cairo_surface_flush(one);
  std::memcpy(&fPixel, cairo_image_surface_get_data(one), sizeof fPixel);
  cairo_surface_destroy(one);
  fPixel |= 0xFF000000u;  // an opaque fill sets the fourth byte of RGB24 pixels as of ARGB32 ones
  std::copy(rgb, rgb + 3, fPixelRgb);
  fPixelFormat = format;
  return fPixel;
}

void CairoShapeCoverage::PutDown(cairo_surface_t* target, const Coverage& coverage, const PixelBox& box,
                                 const double rgb[3]) {
  const uint32_t pixel = PixelOf(rgb, cairo_image_surface_get_format(target));
  const uint32_t channel[4] = {pixel & 0xFF, pixel >> 8 & 0xFF, pixel >> 16 & 0xFF, pixel >> 24};
  cairo_surface_flush(target);
  uint8_t* data = cairo_image_surface_get_data(target);
  const int stride = cairo_image_surface_get_stride(target);
  // What lies there and the colour, each weighted by its share and summed, as cairo's opaque
  // fill does; a share of 0 gives what lies there, one of 255 the colour. Two pixels at a time
  // in 16-bit lanes, where every product and sum fits.
  const __m128i zero = _mm_setzero_si128(), round = _mm_set1_epi16(0x7f), full = _mm_set1_epi16(255);
  const __m128i colour = _mm_setr_epi16(channel[0], channel[1], channel[2], channel[3], channel[0], channel[1],
                                        channel[2], channel[3]);
  auto times = [&](__m128i a, __m128i b) {
    const __m128i t = _mm_add_epi16(_mm_mullo_epi16(a, b), round);
    return _mm_srli_epi16(_mm_add_epi16(t, _mm_srli_epi16(t, 8)), 8);
  };
  auto blend = [&](__m128i levels, __m128i under) {  // levels: each pixel's share in its four lanes
    return _mm_add_epi16(times(colour, levels), times(under, _mm_sub_epi16(full, levels)));
  };
  for (int y = 0; y < coverage.height; ++y) {
    const uint8_t* level = &coverage.levels[static_cast<size_t>(y) * coverage.width];
    uint8_t* row = data + static_cast<size_t>(box.y0 + y) * stride + static_cast<size_t>(box.x0) * 4;
    int x = 0;
    for (; x + 4 <= coverage.width; x += 4) {
      uint32_t four;
      std::memcpy(&four, level + x, sizeof four);
      if (four == 0) continue;
      const __m128i doubled = _mm_unpacklo_epi8(_mm_cvtsi32_si128(static_cast<int>(four)), _mm_cvtsi32_si128(static_cast<int>(four)));
      const __m128i spread = _mm_unpacklo_epi16(doubled, doubled);
      const __m128i under = _mm_loadu_si128(reinterpret_cast<const __m128i*>(row + 4 * x));
      const __m128i low = blend(_mm_unpacklo_epi8(spread, zero), _mm_unpacklo_epi8(under, zero));
      const __m128i high = blend(_mm_unpackhi_epi8(spread, zero), _mm_unpackhi_epi8(under, zero));
      _mm_storeu_si128(reinterpret_cast<__m128i*>(row + 4 * x), _mm_packus_epi16(low, high));
    }
    for (; x < coverage.width; ++x) {
      const uint32_t a = level[x];
      if (a == 0) continue;
      uint32_t d;
      std::memcpy(&d, row + 4 * x, sizeof d);
      uint32_t out = 0;
      for (int c = 0; c < 4; ++c) {
        const uint32_t sum = Times(channel[c], a) + Times(d >> (8 * c) & 0xFF, 255 - a);
        out |= std::min(sum, 255u) << (8 * c);
      }
      std::memcpy(row + 4 * x, &out, sizeof out);
    }
  }
  cairo_surface_mark_dirty_rectangle(target, box.x0, box.y0, coverage.width, coverage.height);
}

void CairoShapeCoverage::Tolerate(double tolerance) {
  if (tolerance == fTolerance) return;
  fShapes.clear();
  fLevelBytes = 0;
  fTolerance = tolerance;
}

bool CairoShapeCoverage::FillFound(cairo_surface_t* target, const PixelBox& box, const double rgb[3],
                                   const PixelBox& inside, bool note) {
  if (box.x0 < inside.x0 || box.y0 < inside.y0 || box.x1 > inside.x1 || box.y1 > inside.y1) return false;
  auto found = fShapes.find(fKey);
  if (found == fShapes.end()) {
    // Seen once: cairo fills it; kept in case it comes again.
    if (note && fShapes.size() < kMostShapes) {
      Coverage& seen = fShapes[fKey];
      seen.width = box.x1 - box.x0;
      seen.height = box.y1 - box.y0;
    }
    return false;
  }
  Coverage& coverage = found->second;
  if (!coverage.rasterised) {
    const size_t bytes = static_cast<size_t>(coverage.width) * coverage.height;
    if (fLevelBytes + bytes > kMostLevelBytes) return false;
    fLevelBytes += bytes;
    Rasterise(&coverage);
  }
  PutDown(target, coverage, box, rgb);
  return true;
}

bool CairoShapeCoverage::Fill(cairo_surface_t* target, const Pth* path, bool evenOdd, const double rgb[3],
                              double tolerance, const PixelBox& inside) {
  Tolerate(tolerance);
  if (path->GetCount() == 0) return true;  // an opaque fill of nothing leaves the page as it is
  PixelBox box;
  return Lay(path, evenOdd, &fLayout, &fPoints) && MakeKey(fLayout, fPoints.data(), &box) &&
         FillFound(target, box, rgb, inside, true);
}

bool CairoShapeCoverage::FillSeen(cairo_surface_t* target, const ShapeLayout& layout, const PointRecord* points,
                                  const double rgb[3], double tolerance, const PixelBox& inside) {
  Tolerate(tolerance);
  if (layout.key.size() == 1) return true;  // no element
  PixelBox box;
  return MakeKey(layout, points, &box) && FillFound(target, box, rgb, inside, false);
}

}  // namespace pdfengine
