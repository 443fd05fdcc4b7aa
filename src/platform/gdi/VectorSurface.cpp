/*
 * Replays drawing on a cairo context as shapes, text and images. Most operations follow one
 * pattern: Begin saves the state and clips to the visible region, a source and an operator are
 * set, the geometry is traced and painted, and the state is restored. Cairo has no bitwise raster
 * operations, so their truth tables are first sorted into a few blends, and the colour handed to
 * cairo is worked out to suit the blend. Font faces are cached for the life of the surface.
 */
#include "platform/gdi/VectorSurface.h"

#include <cairo-ft.h>
#include <cairo.h>
#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <cmath>

#include "platform/gdi/FontFace.h"
#include "platform/gdi/Painter.h"
#include "platform/gdi/RasterOps.h"

namespace oxu::gdi {
namespace {

// Serves both as white paper and as the mask of the 24 colour bits.
constexpr uint32_t kWhite = 0xFFFFFF;

// What a raster operation does to paper, told from its truth table: for every pen or pattern
// and source bit it keeps the paper's bit, clears or sets it, or inverts it.
enum class PaperBlend { kNone, kOver, kMultiply, kLighten, kOverOnWhite };

template <class Bit>
PaperBlend ClassifyBits(int combinations, Bit bit) {
  // Each combination is tried on a black and a white paper bit: the results 0 and 1 keep the
  // paper, 1 and 0 invert it, 1 and 1 set it, 0 and 0 clear it.
  bool keeps = false, clears = false, sets = false, inverts = false;
  for (int i = 0; i < combinations; ++i) {
    const bool onBlack = bit(i, false), onWhite = bit(i, true);
    if (!onBlack && onWhite) keeps = true;
    else if (onBlack && !onWhite) inverts = true;
    else if (onBlack) sets = true;
    else clears = true;
  }
  // Neither multiplying nor lightening can express an inversion or a mix of all three effects, so
  // such operations are painted as they would look on white paper.
  if (inverts || (keeps && clears && sets)) return PaperBlend::kOverOnWhite;
  // The result does not depend on the paper, so it can simply cover it.
  if (!keeps) return PaperBlend::kOver;
  if (!clears && !sets) return PaperBlend::kNone;
  // Keeping and clearing bits acts like AND, which multiplying imitates; keeping and setting acts
  // like OR, which lightening imitates.
  return clears ? PaperBlend::kMultiply : PaperBlend::kLighten;
}

PaperBlend ClassifyRop2(int rop2) {
  // The codes start at 1, so one less is the truth table. R2_MASKPEN is 9, table 1000 in binary: a
  // pen bit of 0 clears and a pen bit of 1 keeps, which gives kMultiply.
  const uint32_t table = static_cast<uint32_t>(rop2 - 1) & 0xF;
  return ClassifyBits(2, [&](int pen, bool dest) { return (table >> (2 * pen + (dest ? 1 : 0))) & 1; });
}

PaperBlend ClassifyRop3(DWORD rop) {
  // The third byte of the code is the truth table, indexed by pattern, source and paper bit from
  // high to low. SRCAND has 0x88: source 0 clears and source 1 keeps whatever the pattern, so it
  // multiplies.
  const uint32_t table = (rop >> 16) & 0xFF;
  return ClassifyBits(4, [&](int ps, bool dest) { return (table >> (2 * ps + (dest ? 1 : 0))) & 1; });
}

// The value the operation blends: what it gives on black paper where it sets bits, on white
// paper where it clears them or leaves them to the paper.
uint32_t BlendedValue(PaperBlend blend, const auto& apply) {
  // The mask drops the top byte, which an operation that inverts would fill with ones.
  return (blend == PaperBlend::kLighten ? apply(0u) : apply(kWhite)) & kWhite;
}

cairo_operator_t OperatorOf(PaperBlend blend) {
  switch (blend) {
    case PaperBlend::kMultiply: return CAIRO_OPERATOR_MULTIPLY;
    case PaperBlend::kLighten: return CAIRO_OPERATOR_LIGHTEN;
    // Takes kOver and kOverOnWhite, whose colour is already final. Callers turn kNone away
    // beforehand.
    default: return CAIRO_OPERATOR_OVER;
  }
}

// 0x00RRGGBB of a colour reference, and back.
uint32_t Rgb(COLORREF c) { return (GetRValue(c) << 16) | (GetGValue(c) << 8) | GetBValue(c); }

void SetRgb(cairo_t* cr, uint32_t rgb) {
  cairo_set_source_rgb(cr, ((rgb >> 16) & 0xFF) / 255.0, ((rgb >> 8) & 0xFF) / 255.0, (rgb & 0xFF) / 255.0);
}

void Trace(cairo_t* cr, const Outline& outline) {
  for (size_t i = 0; i < outline.size(); ++i) {
    const PathPoint& p = outline[i];
    // The close flag shares the byte with the point type and has to be masked off before
    // comparing.
    switch (p.type & ~PT_CLOSEFIGURE) {
      case PT_MOVETO: cairo_move_to(cr, p.x, p.y); break;
      case PT_BEZIERTO:
        // A curve uses this point and the next two, and its close flag is read from the last of
        // them. If fewer are left, the point becomes a straight line.
        if (i + 2 < outline.size()) {
          cairo_curve_to(cr, p.x, p.y, outline[i + 1].x, outline[i + 1].y, outline[i + 2].x, outline[i + 2].y);
          i += 2;
          if (outline[i].type & PT_CLOSEFIGURE) cairo_close_path(cr);
          continue;
        }
        cairo_line_to(cr, p.x, p.y);
        break;
      default: cairo_line_to(cr, p.x, p.y); break;
    }
    if (p.type & PT_CLOSEFIGURE) cairo_close_path(cr);
  }
}

void TraceRects(cairo_t* cr, const std::vector<RECT>& rects) {
  // The right and bottom edges are exclusive, so plain differences give the size.
  for (const RECT& r : rects) cairo_rectangle(cr, r.left, r.top, r.right - r.left, r.bottom - r.top);
}

// The tile a brush repeats, with its pixels as the operation blends them: premultiplied ARGB,
// transparent where the brush leaves the paper alone.
cairo_pattern_t* BrushTile(const DeviceContext& dc, const Brush& brush, PaperBlend blend, int rop2) {
  // Brushes without a pattern bitmap are sampled over an 8 by 8 cell.
  int width = 8, height = 8;
  if (brush.style == BS_PATTERN && brush.pattern) {
    width = brush.pattern->Width();
    height = brush.pattern->Height();
  }
  if (width <= 0 || height <= 0) return nullptr;
  // The sampler needs a bitmap to define its pixel values. A single 32-bit pixel is enough, and it
  // also turns the sampled values back into colours below.
  std::shared_ptr<Bitmap> probe = Bitmap::Create(1, 1, 32, false, {}, false);
  if (!probe) return nullptr;
  BrushSampler sampler(brush, dc.state, *probe, false);
  cairo_surface_t* tile = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
  // Cairo asks for a flush before its pixels are touched directly and for mark_dirty afterwards.
  cairo_surface_flush(tile);
  unsigned char* data = cairo_image_surface_get_data(tile);
  const int stride = cairo_image_surface_get_stride(tile);
  const POINT origin = dc.state.brushOrigin;
  for (int y = 0; y < height; ++y) {
    auto* row = reinterpret_cast<uint32_t*>(data + static_cast<size_t>(stride) * y);
    for (int x = 0; x < width; ++x) {
      uint32_t value = 0;
      row[x] = 0;
      // The tile starts at the brush origin, as the brush does.
      if (!sampler.Sample(x + origin.x, y + origin.y, value)) continue;
      const uint32_t pen = Rgb(probe->ColourOf(value));
      // With full alpha the premultiplied value equals the plain colour, so no scaling is needed.
      row[x] = 0xFF000000u | BlendedValue(blend, [&](uint32_t d) { return ApplyRop2(rop2, pen, d); });
    }
  }
  cairo_surface_mark_dirty(tile);
  cairo_pattern_t* pattern = cairo_pattern_create_for_surface(tile);
  // The pattern holds its own reference, so the tile lives on until the pattern goes.
  cairo_surface_destroy(tile);
  cairo_pattern_set_extend(pattern, CAIRO_EXTEND_REPEAT);
  cairo_pattern_set_filter(pattern, CAIRO_FILTER_NEAREST);
  cairo_matrix_t placed;
  // A pattern matrix leads from the page to the tile, hence the minus signs: with an origin of (3,
  // 2), the page point (3, 2) reads tile pixel (0, 0).
  cairo_matrix_init_translate(&placed, -origin.x, -origin.y);
  cairo_pattern_set_matrix(pattern, &placed);
  return pattern;
}

// Pixels as premultiplied ARGB rows of a cairo image.
cairo_surface_t* ImageOf(const std::vector<uint32_t>& argb, int width, int height) {
  cairo_surface_t* image = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
  // The failed surface is handed back as it is; Transfer checks its status before painting and
  // destroys it in either case.
  if (cairo_surface_status(image) != CAIRO_STATUS_SUCCESS) return image;
  cairo_surface_flush(image);
  unsigned char* data = cairo_image_surface_get_data(image);
  const int stride = cairo_image_surface_get_stride(image);
  // Copied row by row because cairo chooses the stride. `argb` must hold at least width times
  // height entries.
  for (int y = 0; y < height; ++y)
    std::copy_n(argb.data() + static_cast<size_t>(y) * width, width,
                reinterpret_cast<uint32_t*>(data + static_cast<size_t>(stride) * y));
  cairo_surface_mark_dirty(image);
  return image;
}

}  // namespace

// Takes a reference of its own, which the destructor gives back, so the caller keeps and releases
// its own.
VectorSurface::VectorSurface(cairo_t* cr) : cr_(cairo_reference(cr)) {}

VectorSurface::~VectorSurface() {
  for (auto& [key, face] : faces_) cairo_font_face_destroy(face);
  cairo_destroy(cr_);
}

// On false nothing has been saved and the caller must not restore; on true the caller owes one
// cairo_restore. An empty visible region counts as nothing to draw.
bool VectorSurface::Begin(const DeviceContext& dc, const RECT* within) {
  PixelSet visible = dc.Visible();
  if (within != nullptr) visible = PixelSet::Intersect(visible, PixelSet(*within));
  if (visible.IsEmpty()) return false;
  cairo_save(cr_);
  // The path is not part of the state cairo saves, so leftovers of an earlier one would otherwise
  // join the clip.
  cairo_new_path(cr_);
  TraceRects(cr_, visible.Rects());
  cairo_clip(cr_);
  return true;
}

bool VectorSurface::SetColourSource(const DeviceContext&, COLORREF colour, int rop2) {
  const PaperBlend blend = ClassifyRop2(rop2);
  // False tells the caller to paint nothing, because the operation leaves the paper as it is.
  if (blend == PaperBlend::kNone) return false;
  SetRgb(cr_, BlendedValue(blend, [&](uint32_t d) { return ApplyRop2(rop2, Rgb(colour), d); }));
  cairo_set_operator(cr_, OperatorOf(blend));
  return true;
}

bool VectorSurface::SetBrushSource(const DeviceContext& dc, const Brush& brush) {
  if (brush.style == BS_NULL) return false;
  // A solid brush needs no tile; its colour goes through the same blend as a pen's.
  if (brush.style == BS_SOLID) return SetColourSource(dc, brush.colour, dc.state.rop2);
  const PaperBlend blend = ClassifyRop2(dc.state.rop2);
  if (blend == PaperBlend::kNone) return false;
  cairo_pattern_t* tile = BrushTile(dc, brush, blend, dc.state.rop2);
  if (tile == nullptr) return false;
  cairo_set_source(cr_, tile);
  // The context has taken its own reference to the pattern, so this one can go.
  cairo_pattern_destroy(tile);
  cairo_set_operator(cr_, OperatorOf(blend));
  return true;
}

void VectorSurface::Fill(const DeviceContext& dc, const Outline& outline, int fillMode, const Brush& brush) {
  if (outline.empty() || !Begin(dc, nullptr)) return;
  if (SetBrushSource(dc, brush)) {
    Trace(cr_, outline);
    cairo_set_fill_rule(cr_, fillMode == WINDING ? CAIRO_FILL_RULE_WINDING : CAIRO_FILL_RULE_EVEN_ODD);
    cairo_fill(cr_);
  }
  // Stands outside the inner test because Begin has saved the state even when the brush paints
  // nothing.
  cairo_restore(cr_);
}

void VectorSurface::Stroke(const DeviceContext& dc, const Outline& outline, const VectorStroke& stroke,
                           const Brush* brush, COLORREF colour) {
  if (outline.empty() || !Begin(dc, nullptr)) return;
  // A brush takes precedence; `colour` matters only without one.
  if (brush != nullptr ? SetBrushSource(dc, *brush) : SetColourSource(dc, colour, dc.state.rop2)) {
    Trace(cr_, outline);
    cairo_set_line_width(cr_, stroke.width);
    // Cap and join values other than those named become round.
    cairo_set_line_cap(cr_, stroke.cap == PS_ENDCAP_FLAT     ? CAIRO_LINE_CAP_BUTT
                            : stroke.cap == PS_ENDCAP_SQUARE ? CAIRO_LINE_CAP_SQUARE
                                                             : CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr_, stroke.join == PS_JOIN_MITER   ? CAIRO_LINE_JOIN_MITER
                             : stroke.join == PS_JOIN_BEVEL ? CAIRO_LINE_JOIN_BEVEL
                                                            : CAIRO_LINE_JOIN_ROUND);
    cairo_set_miter_limit(cr_, stroke.miterLimit);
    // Cairo copies the dash lengths, and the pattern begins at the start of the line with an
    // offset of 0.
    if (!stroke.dashes.empty()) cairo_set_dash(cr_, stroke.dashes.data(), static_cast<int>(stroke.dashes.size()), 0);
    cairo_stroke(cr_);
  }
  cairo_restore(cr_);
}

void VectorSurface::FillPixels(const DeviceContext& dc, const PixelSet& pixels, const Brush& brush) {
  if (pixels.IsEmpty() || !Begin(dc, nullptr)) return;
  if (SetBrushSource(dc, brush)) {
    // All rectangles go into one path and one fill, so the blend is applied in a single step.
    TraceRects(cr_, pixels.Rects());
    cairo_fill(cr_);
  }
  cairo_restore(cr_);
}

void VectorSurface::FillCopy(const DeviceContext& dc, const Outline& outline, COLORREF colour, const RECT* within) {
  if (outline.empty() || !Begin(dc, within)) return;
  // The answer can be ignored: R2_COPYPEN does not depend on the paper, so it is never classed as
  // kNone. The context's own raster operation is left out on purpose of copying.
  SetColourSource(dc, colour, R2_COPYPEN);
  Trace(cr_, outline);
  cairo_set_fill_rule(cr_, CAIRO_FILL_RULE_WINDING);
  cairo_fill(cr_);
  cairo_restore(cr_);
}

cairo_font_face_t* VectorSurface::FaceOf(const FontFace& face) {
  // One font file can hold several faces, so the index is part of the key.
  const auto key = std::make_pair(face.FilePath(), face.FileIndex());
  if (auto known = faces_.find(key); known != faces_.end()) return known->second;
  FcPattern* pattern = FcPatternCreate();
  FcPatternAddString(pattern, FC_FILE, reinterpret_cast<const FcChar8*>(face.FilePath().c_str()));
  FcPatternAddInteger(pattern, FC_INDEX, face.FileIndex());
  cairo_font_face_t* made = cairo_ft_font_face_create_for_pattern(pattern);
  FcPatternDestroy(pattern);
  // The cache owns the face until the destructor releases it; callers only borrow the pointer.
  faces_[key] = made;
  return made;
}

// Glyphs are shown as text in their face, so that the page keeps its words; runs of one face and
// one size are shown together.
void VectorSurface::Glyphs(const DeviceContext& dc, const std::vector<PlacedGlyph>& glyphs, COLORREF colour,
                           const RECT* within) {
  if (glyphs.empty() || !Begin(dc, within)) return;
  SetColourSource(dc, colour, R2_COPYPEN);
  std::vector<cairo_glyph_t> run;
  // Has no step of its own: `i` jumps to the end of each run. Runs are told apart by the address
  // of the font instance, and one holds at least the glyph at `i`.
  for (size_t i = 0; i < glyphs.size();) {
    const FontInstance& font = *glyphs[i].font;
    const EmTransform t = font.EmToDevice();
    cairo_matrix_t matrix;
    // The matrix carries size, slant and rotation without any shift, as the glyphs bring their own
    // device positions.
    cairo_matrix_init(&matrix, t.xx, t.yx, t.xy, t.yy, 0, 0);
    cairo_set_font_face(cr_, FaceOf(font.DrawingFace()));
    cairo_set_font_matrix(cr_, &matrix);
    size_t end = i;
    while (end < glyphs.size() && glyphs[end].font == glyphs[i].font) ++end;
    const double angle = font.Escapement();
    // Each further copy is moved one pixel along the baseline, which thickens the strokes. Two
    // copies at an angle of 0 are drawn at x and x + 1; at 90 degrees the second lies one pixel
    // higher.
    for (int copy = 0; copy < t.copies; ++copy) {
      run.clear();
      for (size_t j = i; j < end; ++j)
        run.push_back({glyphs[j].glyph, glyphs[j].x + copy * std::cos(angle), glyphs[j].y - copy * std::sin(angle)});
      cairo_show_glyphs(cr_, run.data(), static_cast<int>(run.size()));
    }
    i = end;
  }
  cairo_restore(cr_);
}

void VectorSurface::Transfer(const DeviceContext& dc, int destLeft, int destTop, int destWidth, int destHeight,
                             bool flipX, bool flipY, const std::vector<COLORREF>* source, int sourceWidth,
                             int sourceHeight, DWORD rop, const Brush* brush) {
  if (destWidth <= 0 || destHeight <= 0) return;
  const PaperBlend blend = ClassifyRop3(rop);
  // An operation that keeps the paper needs neither an image nor a clip.
  if (blend == PaperBlend::kNone) return;
  const RECT area{destLeft, destTop, destLeft + destWidth, destTop + destHeight};
  // The brush takes part as its colour: patterned brushes under a source are rare enough on paper.
  const uint32_t pattern = brush != nullptr && brush->style != BS_NULL ? Rgb(brush->colour) : 0;
  // Without a source only the brush and the operation count, and the area gets a single colour or
  // tile.
  if (source == nullptr) {
    if (!Begin(dc, &area)) return;
    cairo_set_operator(cr_, OperatorOf(blend));
    // Just a plain pattern copy shows the brush's tile; other operations use the brush's colour.
    if (brush != nullptr && brush->style != BS_SOLID && brush->style != BS_NULL && rop == PATCOPY) {
      cairo_pattern_t* tile = BrushTile(dc, *brush, PaperBlend::kOver, R2_COPYPEN);
      if (tile != nullptr) cairo_set_source(cr_, tile);
      cairo_pattern_destroy(tile);
    } else {
      // The source bit is taken as 0. BLACKNESS is classed as kOver and yields 0, a black
      // rectangle.
      SetRgb(cr_, BlendedValue(blend, [&](uint32_t d) { return ApplyRop3(rop, pattern, 0, d); }));
    }
    cairo_rectangle(cr_, area.left, area.top, destWidth, destHeight);
    cairo_fill(cr_);
    cairo_restore(cr_);
    return;
  }
  if (sourceWidth <= 0 || sourceHeight <= 0) return;
  // Sized by the source, which must therefore hold at least sourceWidth times sourceHeight colours
  // for ImageOf to read.
  std::vector<uint32_t> argb(source->size());
  for (size_t i = 0; i < argb.size(); ++i) {
    const uint32_t s = Rgb((*source)[i]);
    // Under SRCAND a white source pixel stays white, and multiplying by white leaves the paper
    // unchanged, so masks work as expected.
    argb[i] = 0xFF000000u | BlendedValue(blend, [&](uint32_t d) { return ApplyRop3(rop, pattern, s, d); });
  }
  cairo_surface_t* image = ImageOf(argb, sourceWidth, sourceHeight);
  // The status is tested first, so the state is saved only when there is an image to paint, and
  // the restore stays inside the branch.
  if (cairo_surface_status(image) == CAIRO_STATUS_SUCCESS && Begin(dc, &area)) {
    // A flipped axis starts at the far edge and runs back. For an area from 100 to 140 and a
    // source 20 wide, the scale is -2: source edge 0 falls on 140 and edge 20 on 100. The shift
    // must come before the scale, or it would be scaled too.
    cairo_translate(cr_, flipX ? area.right : area.left, flipY ? area.bottom : area.top);
    cairo_scale(cr_, (flipX ? -1.0 : 1.0) * destWidth / sourceWidth, (flipY ? -1.0 : 1.0) * destHeight / sourceHeight);
    cairo_set_source_surface(cr_, image, 0, 0);
    // The filter belongs to the pattern that cairo_set_source_surface has just made, so it cannot
    // be set earlier.
    cairo_pattern_set_filter(cairo_get_source(cr_),
                             dc.state.stretchMode == HALFTONE ? CAIRO_FILTER_GOOD : CAIRO_FILTER_NEAREST);
    cairo_set_operator(cr_, OperatorOf(blend));
    // Measured in source pixels, since the scale above stretches it over the area.
    cairo_rectangle(cr_, 0, 0, sourceWidth, sourceHeight);
    cairo_fill(cr_);
    cairo_restore(cr_);
  }
  cairo_surface_destroy(image);
}

void VectorSurface::ShadeTriangle(const DeviceContext& dc, const ShadedCorner corners[3]) {
  if (!Begin(dc, nullptr)) return;
  cairo_pattern_t* mesh = cairo_pattern_create_mesh();
  cairo_mesh_pattern_begin_patch(mesh);
  cairo_mesh_pattern_move_to(mesh, corners[0].x, corners[0].y);
  cairo_mesh_pattern_line_to(mesh, corners[1].x, corners[1].y);
  cairo_mesh_pattern_line_to(mesh, corners[2].x, corners[2].y);
  // A mesh patch has four corners, while three sides were drawn. Cairo lets the fourth corner fall
  // on the starting point, so the colours go 0, 1, 2, 0.
  for (int i = 0; i < 4; ++i) {
    const ShadedCorner& c = corners[i % 3];
    cairo_mesh_pattern_set_corner_color_rgb(mesh, static_cast<unsigned>(i), c.red, c.green, c.blue);
  }
  cairo_mesh_pattern_end_patch(mesh);
  cairo_set_source(cr_, mesh);
  cairo_pattern_destroy(mesh);
  // The mesh only supplies colours; this path decides which part of the page is painted.
  cairo_move_to(cr_, corners[0].x, corners[0].y);
  cairo_line_to(cr_, corners[1].x, corners[1].y);
  cairo_line_to(cr_, corners[2].x, corners[2].y);
  cairo_close_path(cr_);
  cairo_fill(cr_);
  cairo_restore(cr_);
}

}  // namespace oxu::gdi
