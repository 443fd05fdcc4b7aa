// The cairo sources of the brush kinds: colours, hatch and texture tiles, path-gradient images
// (shadings on a device that keeps drawings).
#include "platform/gdiplus/Paint.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/gdi/Painter.h"

namespace oxu::gdiplus {
namespace {

uint8_t Channel(ARGB colour, int shift) { return static_cast<uint8_t>(colour >> shift); }

// The colour is straight ARGB; premultiplying waits until the colours have been mixed.
struct Corner {
  double x;
  double y;
  ARGB colour;
};

// A triangle of a gradient fan, turned so that its interior lies left of each edge (y down).
class FanTriangle {
 public:
  // Edge gives twice the signed area: 16 for (0, 0), (4, 0), (0, 4). The opposite turn gives -16,
  // and swapping two corners makes it positive, as the inside test and the weights in ColourAt
  // require.
  FanTriangle(Corner a, Corner b, Corner c) : a_(a), b_(b), c_(c) {
    area_ = Edge(a_, b_, c_.x, c_.y);
    if (area_ < 0) {
      std::swap(b_, c_);
      area_ = -area_;
    }
  }

  // The colour at (x, y), or false outside. Points on an edge belong to the triangle on one side
  // of it only.
  bool IsArea() const { return area_ > 0; }
  const Corner& A() const { return a_; }
  const Corner& B() const { return b_; }
  const Corner& C() const { return c_; }

  bool ColourAt(double x, double y, ARGB& colour) const {
    // A triangle without area covers nothing, and its weights would divide by zero.
    if (area_ <= 0) return false;
    // Each value belongs to the corner opposite its edge, and the three add up to area_. For (0,
    // 0), (4, 0), (0, 4) and the point (1, 1) they are 8, 4 and 4, giving weights 0.5, 0.25 and
    // 0.25.
    double ea = Edge(b_, c_, x, y), eb = Edge(c_, a_, x, y), ec = Edge(a_, b_, x, y);
    if (!Holds(ea, b_, c_) || !Holds(eb, c_, a_) || !Holds(ec, a_, b_)) return false;
    double wa = ea / area_, wb = eb / area_, wc = ec / area_;
    colour = 0;
    for (int shift = 0; shift < 32; shift += 8) {
      double v = wa * Channel(a_.colour, shift) + wb * Channel(b_.colour, shift) + wc * Channel(c_.colour, shift);
      colour |= static_cast<ARGB>(std::clamp(std::lround(v), 0L, 255L)) << shift;
    }
    return true;
  }

 private:
  static double Edge(const Corner& from, const Corner& to, double x, double y) {
    return (to.x - from.x) * (y - from.y) - (to.y - from.y) * (x - from.x);
  }
  // Two neighbours run along their shared edge in opposite directions, so for a point exactly on
  // it this rule holds in one and fails in the other. A plain e > 0 would leave a line of
  // uncovered points between them.
  static bool Holds(double e, const Corner& from, const Corner& to) {
    if (e != 0) return e > 0;
    double dx = to.x - from.x, dy = to.y - from.y;
    return dy > 0 || (dy == 0 && dx < 0);
  }

  Corner a_, b_, c_;
  // Twice the area, and not negative once the constructor has ordered the corners.
  double area_;
};

// Centroid by the cross products of successive points. `area` is twice the signed area, hence the
// divisor 3 * area: the square from (0, 0) to (2, 2) has area 8 and cx 24, so x is 1. The sign
// cancels out, so either winding will do.
GpPointF Centroid(const std::vector<GpPointF>& points) {
  double area = 0, cx = 0, cy = 0, mx = 0, my = 0;
  for (size_t i = 0; i < points.size(); ++i) {
    const GpPointF& p = points[i];
    const GpPointF& q = points[(i + 1) % points.size()];
    double cross = double(p.X) * q.Y - double(q.X) * p.Y;
    area += cross;
    cx += (double(p.X) + q.X) * cross;
    cy += (double(p.Y) + q.Y) * cross;
    mx += p.X;
    my += p.Y;
  }
  // Points on one line enclose no area to divide by; their mean stands in.
  if (std::fabs(area) < 1e-9) return {static_cast<REAL>(mx / points.size()), static_cast<REAL>(my / points.size())};
  return {static_cast<REAL>(cx / (3 * area)), static_cast<REAL>(cy / (3 * area))};
}

// Where a sample point falls in the gradient's bounding box when the gradient repeats over the
// plane: each repetition of the box next to the first, mirrored by the flipping modes.
double Wrap(double v, double origin, double size, bool flip) {
  // A box without extent cannot repeat, and would divide by zero.
  if (size <= 0) return v;
  // Floor keeps `within` from going negative left of the box: with origin 10 and size 4, v = 9 is
  // repetition -1 with 3 within, so it samples 13, or 11 when mirrored.
  double offset = v - origin, repeat = std::floor(offset / size), within = offset - repeat * size;
  bool mirrored = flip && std::fmod(std::fabs(repeat), 2.0) == 1.0;
  return origin + (mirrored ? size - within : within);
}

cairo_surface_t* NewImage(int width, int height) {
  return cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
}

uint32_t* ImageRow(cairo_surface_t* image, int y) {
  return reinterpret_cast<uint32_t*>(cairo_image_surface_get_data(image) +
                                     static_cast<size_t>(cairo_image_surface_get_stride(image)) * y);
}

}  // namespace

// Null for a null brush or one that is not a Paint.
Paint* PaintOf(GpBrush* brush) { return dynamic_cast<Paint*>(brush); }

// Adding 127 rounds to nearest: 255 at alpha 128 gives 128, and at alpha 255 each channel comes
// back unchanged.
uint32_t Premultiplied(ARGB colour) {
  uint32_t a = colour >> 24;
  auto scale = [&](int shift) { return ((Channel(colour, shift) * a + 127) / 255) << shift; };
  return (a << 24) | scale(16) | scale(8) | scale(0);
}

cairo_pattern_t* SolidPaint::Pattern(const PixelGrid&) const {
  // Cairo takes straight colour here and premultiplies it itself, so Premultiplied must not be
  // applied as well.
  return cairo_pattern_create_rgba(Channel(colour, 16) / 255.0, Channel(colour, 8) / 255.0, Channel(colour, 0) / 255.0,
                                   Channel(colour, 24) / 255.0);
}

cairo_pattern_t* TilePattern(const SurfaceRef& tile, cairo_extend_t extend, const PixelGrid& grid) {
  cairo_pattern_t* pattern = cairo_pattern_create_for_surface(tile.get());
  cairo_pattern_set_extend(pattern, extend);
  cairo_pattern_set_filter(pattern, CAIRO_FILTER_NEAREST);
  // Tile pixel (0, 0) lies on device pixel (0, 0).
  cairo_matrix_t matrix;
  // The centre of device pixel n is n + 0.5 - offset in drawing coordinates; adding the offset
  // lands on the centre of a tile pixel, where nearest filtering is exact.
  cairo_matrix_init_translate(&matrix, grid.offset, grid.offset);
  cairo_pattern_set_matrix(pattern, &matrix);
  return pattern;
}

// The GDI brush sampler decides which pixels are lines, so both interfaces draw the same hatch.
// The transparent back mode makes Sample return false in the gaps, which then take `background`;
// the one-pixel bitmap is there because the sampler needs a target.
SurfaceRef HatchTile(GpHatchStyle style, ARGB foreground, ARGB background) {
  gdi::Brush brush(BS_HATCHED, 0, style, nullptr);
  gdi::DcState state;
  state.backMode = TRANSPARENT;
  auto probe = gdi::Bitmap::Create(1, 1, 32, true, {}, false);
  gdi::BrushSampler sampler(brush, state, *probe, false);
  cairo_surface_t* tile = NewImage(8, 8);
  cairo_surface_flush(tile);
  for (int y = 0; y < 8; ++y) {
    for (int x = 0; x < 8; ++x) {
      uint32_t value;
      ImageRow(tile, y)[x] = Premultiplied(sampler.Sample(x, y, value) ? foreground : background);
    }
  }
  cairo_surface_mark_dirty(tile);
  return SurfaceRef(tile);
}

SurfaceRef TextureTile(const BitmapImage& image, GpWrapMode mode) {
  bool flipX = mode == WrapModeTileFlipX || mode == WrapModeTileFlipXY;
  bool flipY = mode == WrapModeTileFlipY || mode == WrapModeTileFlipXY;
  // Without flipping, the result is the image's own surface and not a copy, so it must not be
  // drawn on.
  if (!flipX && !flipY) return image.pixels;
  cairo_surface_t* source = image.pixels.get();
  int width = cairo_image_surface_get_width(source), height = cairo_image_surface_get_height(source);
  // A flipped direction doubles the tile, holding the picture and its mirror image, so that plain
  // repetition alternates the two.
  cairo_surface_t* tile = NewImage(width * (flipX ? 2 : 1), height * (flipY ? 2 : 1));
  cairo_surface_flush(tile);
  for (int y = 0; y < cairo_image_surface_get_height(tile); ++y) {
    // With height 4, rows 4 to 7 read source rows 3 to 0, so the edge row appears twice at the
    // seam.
    int sy = y < height ? y : 2 * height - 1 - y;
    for (int x = 0; x < cairo_image_surface_get_width(tile); ++x) {
      int sx = x < width ? x : 2 * width - 1 - x;
      ImageRow(tile, y)[x] = ImageRow(source, sy)[sx];
    }
  }
  cairo_surface_mark_dirty(tile);
  return SurfaceRef(tile);
}

namespace {

// The fan as a shading of triangles, each colour mixed across it as ColourAt mixes it.
cairo_pattern_t* FanShading(const std::vector<FanTriangle>& fan) {
  cairo_pattern_t* mesh = cairo_pattern_create_mesh();
  for (const FanTriangle& triangle : fan) {
    if (!triangle.IsArea()) continue;
    const Corner* corners[3] = {&triangle.A(), &triangle.B(), &triangle.C()};
    cairo_mesh_pattern_begin_patch(mesh);
    cairo_mesh_pattern_move_to(mesh, corners[0]->x, corners[0]->y);
    cairo_mesh_pattern_line_to(mesh, corners[1]->x, corners[1]->y);
    cairo_mesh_pattern_line_to(mesh, corners[2]->x, corners[2]->y);
    // Cairo patches have four corners. Three sides leave the fourth on the first, so it takes the
    // first colour again; left unset, it would be transparent black.
    for (unsigned i = 0; i < 4; ++i) {
      const ARGB c = corners[i % 3]->colour;
      cairo_mesh_pattern_set_corner_color_rgba(mesh, i, Channel(c, 16) / 255.0, Channel(c, 8) / 255.0,
                                               Channel(c, 0) / 255.0, Channel(c, 24) / 255.0);
    }
    cairo_mesh_pattern_end_patch(mesh);
  }
  return mesh;
}

}  // namespace

// `corners` has been moved from, so the other initialisers read `points`. There is one surround
// colour per point, opaque white at first.
GradientPaint::GradientPaint(std::vector<GpPointF> corners)
    : points(std::move(corners)), surround(points.size(), 0xFFFFFFFF), centre_(Centroid(points)) {}

// Each side of the outline forms a triangle with the centre, the last side leading back to the
// first point. The fan becomes a shading or an image of the grid's pixels. At least one point is
// required, since the bounding box starts from points[0].
cairo_pattern_t* GradientPaint::Pattern(const PixelGrid& grid) const {
  std::vector<FanTriangle> fan;
  Corner centre{centre_.X, centre_.Y, centreColour};
  for (size_t i = 0; i < points.size(); ++i) {
    size_t next = (i + 1) % points.size();
    fan.emplace_back(centre, Corner{points[i].X, points[i].Y, surround[i]},
                     Corner{points[next].X, points[next].Y, surround[next]});
  }
  double left = points[0].X, top = points[0].Y, right = left, bottom = top;
  for (const GpPointF& p : points) {
    left = std::min<double>(left, p.X), right = std::max<double>(right, p.X);
    top = std::min<double>(top, p.Y), bottom = std::max<double>(bottom, p.Y);
  }
  bool repeats = wrapMode != WrapModeClamp;
  // A shading covers the fan once, so repeating gradients are sampled into an image even on a
  // device that keeps shapes.
  if (grid.keepsShapes && !repeats) return FanShading(fan);
  bool flipX = wrapMode == WrapModeTileFlipX || wrapMode == WrapModeTileFlipXY;
  bool flipY = wrapMode == WrapModeTileFlipY || wrapMode == WrapModeTileFlipXY;
  cairo_surface_t* image = NewImage(grid.width, grid.height);
  cairo_surface_flush(image);
  for (int j = 0; j < grid.height; ++j) {
    uint32_t* row = ImageRow(image, j);
    // The pixel's centre in gradient coordinates: for device row 20 that is 20 with offset 0.5,
    // and 20.5 with offset 0.
    double y = grid.top + j + 0.5 - grid.offset;
    if (repeats) y = Wrap(y, top, bottom - top, flipY);
    for (int i = 0; i < grid.width; ++i) {
      double x = grid.left + i + 0.5 - grid.offset;
      if (repeats) x = Wrap(x, left, right - left, flipX);
      // Samples that no triangle holds stay transparent.
      row[i] = 0;
      ARGB colour;
      for (const FanTriangle& triangle : fan) {
        if (triangle.ColourAt(x, y, colour)) {
          row[i] = Premultiplied(colour);
          // The first triangle wins, which decides the colour where a concave outline makes the
          // fan overlap itself.
          break;
        }
      }
    }
  }
  cairo_surface_mark_dirty(image);
  cairo_pattern_t* pattern = cairo_pattern_create_for_surface(image);
  // The pattern keeps its own reference, so this gives up just the one held here.
  cairo_surface_destroy(image);
  cairo_pattern_set_filter(pattern, CAIRO_FILTER_NEAREST);
  cairo_matrix_t matrix;
  // Reverses the sampling positions above: with top 20 and offset 0.5, y = 20 goes to 0.5, the
  // centre of image row 0. Image and device pixels match one to one, so nearest filtering changes
  // no colour.
  cairo_matrix_init_translate(&matrix, grid.offset - grid.left, grid.offset - grid.top);
  cairo_pattern_set_matrix(pattern, &matrix);
  return pattern;
}

}  // namespace oxu::gdiplus
