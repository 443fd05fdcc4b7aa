/*
 * Draws on one cairo context whatever the PDF engine's device asks for. Setters store colours,
 * line attributes, blend mode and matrix; the drawing calls later read them. Paths arrive in
 * device space, so they are laid down under the identity matrix and painted through Composite,
 * which applies the blend mode and soft mask. Opaque fills straight onto an image surface may skip
 * cairo: FillsOntoThePage tests the state, and NoteClip keeps the pixel box they may touch. Group
 * calls must nest, since their ends pop what their beginnings pushed on the context.
 */
#include "pdfengine/devices/CairoSink.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include <vector>

#include "pdfengine/gfx/clr.h"
#include "pdfengine/gfx/fnt.h"
#include "pdfengine/gfx/pth.h"

namespace pdfengine {

GCO_DEFINE_CLASS(CairoSink, GfxSink);

namespace {

constexpr double kSqrt2 = 1.414213;  // the device base's own, so that lengths convert back exactly

// PDF's six matrix numbers stand in the order of cairo's xx, yx, xy, yy, x0, y0, so they pass
// straight through.
cairo_matrix_t CairoMatrix(const double m[6]) {
  cairo_matrix_t matrix;
  cairo_matrix_init(&matrix, m[0], m[1], m[2], m[3], m[4], m[5]);
  return matrix;
}

// A pattern colour has no colour of its own (its pattern paints through the engine): black.
void ColorOf(Clr* color, double rgba[4]) {
  double rgb[3] = {0, 0, 0};
  if (color && color->Family() != kClrPattern) color->GetRgb(rgb);
  // The fourth entry is left alone: it is the alpha, which SetFillAlpha and SetStrokeAlpha keep
  // apart from the colour.
  for (int i = 0; i < 3; ++i) rgba[i] = rgb[i];
}

}  // namespace

CairoSink* CairoSink::New(cairo_t* context, double width, double height, double dpi, bool nativeStrokes) {
  auto* sink = gco_New<CairoSink>();
  sink->fNativeStrokes = nativeStrokes;
  sink->fDpi = static_cast<int>(std::lround(dpi));
  sink->fContext = cairo_reference(context);
  const double scale = dpi / 72;
  sink->fWidth = width * scale;
  sink->fHeight = height * scale;
  // Flips y and scales points to pixels. A page 792 points high at 144 dpi gives {2, 0, 0, -2, 0,
  // 1584}: user y 0 lands on 1584, the bottom row's edge, and user y 792 on 0.
  const double initial[6] = {scale, 0, 0, -scale, 0, height * scale};
  for (int i = 0; i < 6; ++i) sink->fInitialCTM[i] = sink->fCTM[i] = initial[i];
  // Needs fContext; until the first SetClip, direct fills may use the whole surface.
  sink->NoteClip(false);
  return sink;
}

void CairoSink::SetPageMatrix(const double m[6]) {
  cairo_matrix_t page = CairoMatrix(m), initial = CairoMatrix(fInitialCTM), product;
  // The first factor applies first: page space goes through m, then through the old initial CTM. A
  // second call would therefore add its matrix to the first one's, and the current CTM is
  // overwritten as well.
  cairo_matrix_multiply(&product, &page, &initial);
  const double values[6] = {product.xx, product.yx, product.xy, product.yy, product.x0, product.y0};
  for (int i = 0; i < 6; ++i) fInitialCTM[i] = fCTM[i] = values[i];
}

// Groups left open are popped and thrown away, so a context the host still holds gets back its own
// target and state. The context reference goes last because the pops need it.
CairoSink::~CairoSink() {
  while (fGroupDepth-- > 0) cairo_pattern_destroy(cairo_pop_group(fContext));
  for (MaskGroup& group : fMaskGroups) {
    cairo_pattern_destroy(cairo_pop_group(fContext));
    gco_Release(group.outerMask);
  }
  gco_Release(fSoftMask);
  cairo_destroy(fContext);
}

int CairoSink::Query(int code, void* data) {
  switch (code) {
    case kQueryInitialCTM:
      for (int i = 0; i < 6; ++i) static_cast<double*>(data)[i] = fInitialCTM[i];
      return 1;
    case kQueryThinnestLine:
      return 1;
    case kQueryClipShapes:
      return 2;
    case kQueryMaxDash:
      return 15;
    case kQueryButtCap:
    case kQueryRoundCap:
    case kQuerySquareCap:
      return fNativeStrokes;
    case kQueryMiterJoin:
    case kQueryRoundJoin:
    case kQueryBevelJoin:
    case kQueryNativeGlyphs:  // glyphs filled again are put down from their coverage
    case kQueryAnyCTM:  // strokes are drawn with the CTM as their pen's transformation
    case kQueryFillsCurves:
    case kQueryStrokesCurves:
    case kQueryOutlineAsOnePath:
      return 1;
    case kQueryResolutionX:
    case kQueryResolutionY:
    case kQueryGlyphBitmapResolution:
      return fDpi;
    case kQueryGlyphBitmapSize:
      return fGlyphBitmapDepth;
    case kQueryClipBox:
      // A caller that passes null learns merely that a clip box is available.
      if (data) {
        auto* box = static_cast<double*>(data);
        box[0] = 0, box[1] = 0, box[2] = fWidth, box[3] = fHeight;
      }
      return 1;
    default:
      return 0;
  }
}

void CairoSink::SetParameter(int index, const void* data) {
  if (index == kParameterCTM) {
    for (int i = 0; i < 6; ++i) fCTM[i] = static_cast<const double*>(data)[i];
  } else if (index == kParameterUserLineWidth) {
    fUserLineWidth = *static_cast<const double*>(data);
  } else if (index == kParameterSmoothEdges) {
    // Turning smoothing off also closes the direct route, since FillsOntoThePage asks for the
    // default antialiasing.
    cairo_set_antialias(fContext, *static_cast<const int*>(data) ? CAIRO_ANTIALIAS_DEFAULT : CAIRO_ANTIALIAS_NONE);
  } else if (index == kParameterMaskTransfer) {
    // The table waits for the next BeginMaskGroup, which copies it and clears the flag; null
    // withdraws a waiting table.
    fTransferPending = data != nullptr;
    if (data) std::memcpy(fTransfer, data, sizeof fTransfer);
  }
}

void CairoSink::SetFillColor(Clr* color) {
  ColorOf(color, fFill);
  fFillIsNone = color && color->IsNone();
}
void CairoSink::SetStrokeColor(Clr* color) { ColorOf(color, fStroke); }

void CairoSink::SetDash(int count, const double* lengths, double phase) {
  // Keeps the count within fDash: 20 lengths become 16, and a negative count becomes 0, a solid
  // line. Lengths stay in device units until StrokePath converts them.
  fDashCount = count < 0 ? 0 : count > 16 ? 16 : count;
  for (int i = 0; i < fDashCount; ++i) fDash[i] = lengths[i];
  fDashPhase = phase;
}

// Replaces the context's current path. Points go through the matrix in force, so callers set the
// identity first.
void CairoSink::AppendPath(const Pth* path) {
  cairo_new_path(fContext);
  const int32_t count = path->GetCount();
  for (int32_t i = 0; i < count; ++i) {
    const PthElement& e = path->At(i);
    switch (e.kind) {
      case kPthMove:
        cairo_move_to(fContext, e.x, e.y);
        break;
      case kPthCurve:
        // A curve takes three elements: one at index 1 uses 1, 2 and 3, and the loop goes on at 4.
        // With fewer than two elements after it, it is drawn as a line to its own point.
        if (i + 2 < count) {
          const PthElement& c2 = path->At(i + 1);
          const PthElement& c3 = path->At(i + 2);
          cairo_curve_to(fContext, e.x, e.y, c2.x, c2.y, c3.x, c3.y);
          i += 2;
          break;
        }
        [[fallthrough]];
      case kPthLine:
        cairo_line_to(fContext, e.x, e.y);
        break;
      case kPthClose:
        cairo_close_path(fContext);
        break;
      default:
        break;
    }
  }
}

void CairoSink::DrawGlyphBitmap(const FntGlyphBitmap* bitmap, const double position[2], const double scale[2]) {
  const int stride = cairo_format_stride_for_width(CAIRO_FORMAT_A8, bitmap->width);
  // Starts at zero, so the padding cairo's row alignment adds stays empty: a width of 10 takes a
  // stride of 12.
  std::vector<unsigned char> coverage(static_cast<size_t>(stride) * bitmap->height);
  for (int y = 0; y < bitmap->height; ++y) {
    const uint8_t* row = bitmap->buffer + static_cast<size_t>(y) * bitmap->rowBytes;
    for (int x = 0; x < bitmap->width; ++x) {
      // One-bit rows hold the leftmost pixel in the highest bit: x = 10 is bit 0x20 of byte 1.
      const bool set = bitmap->depth == 1 && (row[x >> 3] & (0x80 >> (x & 7)));
      coverage[static_cast<size_t>(y) * stride + x] = bitmap->depth == 8 ? row[x] : set ? 255 : 0;
    }
  }
  cairo_surface_t* mask = cairo_image_surface_create_for_data(coverage.data(), CAIRO_FORMAT_A8, bitmap->width,
                                                              bitmap->height, stride);
  Composite([&] {
    cairo_save(fContext);
    cairo_identity_matrix(fContext);
    cairo_translate(fContext, position[0], position[1]);
    cairo_scale(fContext, scale[0], scale[1]);
    cairo_set_source_rgba(fContext, fFill[0], fFill[1], fFill[2], fFill[3]);
    cairo_mask_surface(fContext, mask, 0, 0);
    cairo_restore(fContext);
  });
  // The surface borrows the vector's memory, so it is released while the vector still exists.
  cairo_surface_destroy(mask);
  fGlyphCoverage.Abandon();
}

int CairoSink::Glyph(const GfxGlyphCall& glyph) {
  const MatrixRecord& m = glyph.matrix;
  // A Type 3 glyph's notice has no matrix: its procedure draws it.
  const bool placed = m.a != 0 || m.b != 0 || m.c != 0 || m.d != 0;
  // A stored coverage can stand in for a plain opaque fill and nothing else. In the other cases
  // the answer 1 lets the glyph come by its usual route.
  if (!placed || glyph.renderMode != 0 || fFillIsNone || fGlyphBitmapDepth != 0 || !FillsOntoThePage()) {
    fGlyphCoverage.Abandon();
    return 1;
  }
  return fGlyphCoverage.Begin(fFont, glyph.code, m, fShapeCoverage, cairo_get_target(fContext), fFill,
                              cairo_get_tolerance(fContext), fUnclipped)
             ? 0
             : 1;
}

int CairoSink::EndGlyph(const char*, int) {
  fGlyphCoverage.End();
  return 1;
}

bool CairoSink::FillsOntoThePage() const {
  cairo_surface_t* target = cairo_get_target(fContext);
  // Alpha, groups, masks and blending need Composite. Comparing the group target also catches
  // groups the host pushed itself, which fGroupDepth does not count. The clip is not tested here;
  // callers pass on or intersect with fUnclipped.
  if (fFill[3] != 1 || fGroupDepth > 0 || !fMaskGroups.empty() || fSoftMask || fOperator != CAIRO_OPERATOR_OVER ||
      cairo_get_antialias(fContext) != CAIRO_ANTIALIAS_DEFAULT || cairo_get_group_target(fContext) != target ||
      cairo_surface_get_type(target) != CAIRO_SURFACE_TYPE_IMAGE)
    return false;
  const cairo_format_t format = cairo_image_surface_get_format(target);
  return format == CAIRO_FORMAT_RGB24 || format == CAIRO_FORMAT_ARGB32;
}

void CairoSink::NoteClip(bool clipped) {
  cairo_surface_t* target = cairo_get_target(fContext);
  // Emptied first, so that each early return below leaves no pixels for the direct route.
  fUnclipped = {};
  if (cairo_surface_get_type(target) != CAIRO_SURFACE_TYPE_IMAGE) return;
  PixelBox box{0, 0, cairo_image_surface_get_width(target), cairo_image_surface_get_height(target)};
  if (clipped) {
    cairo_rectangle_list_t* list = cairo_copy_clip_rectangle_list(fContext);
    const bool plain = list->status == CAIRO_STATUS_SUCCESS && list->num_rectangles == 1;
    // Copied out before the list is destroyed. Without exactly one rectangle it is all zeros,
    // which would pass the whole-number test, hence the separate check of plain.
    const cairo_rectangle_t r = plain ? list->rectangles[0] : cairo_rectangle_t{};
    cairo_rectangle_list_destroy(list);
    const bool whole = r.x == std::floor(r.x) && r.y == std::floor(r.y) && r.width == std::floor(r.width) &&
                       r.height == std::floor(r.height);
    if (!plain || !whole) return;
    // Intersects with the surface: a clip at (10, 20) of 300 × 200 on a 200 × 100 surface leaves x
    // 10 to 200 and y 20 to 100.
    box.x0 = std::max(box.x0, static_cast<int>(r.x));
    box.y0 = std::max(box.y0, static_cast<int>(r.y));
    box.x1 = std::min(box.x1, static_cast<int>(r.x + r.width));
    box.y1 = std::min(box.y1, static_cast<int>(r.y + r.height));
  }
  fUnclipped = box;
}

int CairoSink::FillPath(const Pth* path) {
  // Told before either route paints, so a glyph's outline is noted whichever one draws it.
  fGlyphCoverage.Filled(path, fEvenOdd != 0);
  // The direct fill may decline by returning false, and the path then goes through cairo.
  if (FillsOntoThePage() && fShapeCoverage.Fill(cairo_get_target(fContext), path, fEvenOdd != 0, fFill,
                                                cairo_get_tolerance(fContext), fUnclipped))
    return 1;
  Composite([&] {
    cairo_save(fContext);
    cairo_identity_matrix(fContext);
    AppendPath(path);
    cairo_set_fill_rule(fContext, fEvenOdd ? CAIRO_FILL_RULE_EVEN_ODD : CAIRO_FILL_RULE_WINDING);
    cairo_set_source_rgba(fContext, fFill[0], fFill[1], fFill[2], fFill[3]);
    cairo_fill(fContext);
    cairo_restore(fContext);
  });
  return 1;
}

int CairoSink::StrokePath(const Pth* path) {
  static constexpr cairo_line_cap_t kCaps[] = {CAIRO_LINE_CAP_BUTT, CAIRO_LINE_CAP_ROUND, CAIRO_LINE_CAP_SQUARE};
  static constexpr cairo_line_join_t kJoins[] = {CAIRO_LINE_JOIN_MITER, CAIRO_LINE_JOIN_ROUND,
                                                 CAIRO_LINE_JOIN_BEVEL};
  fGlyphCoverage.Abandon();
  cairo_save(fContext);
  cairo_identity_matrix(fContext);
  AppendPath(path);  // in device space; the pen below is in user space
  cairo_matrix_t ctm = CairoMatrix(fCTM);
  double width = fDeviceLineWidth;
  double unit = 1;  // device length of one user unit, as the device base converts lengths
  // Inverting is just the test for a usable matrix and overwrites ctm, which is why it is built
  // again below. A singular CTM would put the context in error, so the pen then stays in device
  // space with the device width.
  if (cairo_matrix_invert(&ctm) == CAIRO_STATUS_SUCCESS) {
    ctm = CairoMatrix(fCTM);
    cairo_set_matrix(fContext, &ctm);
    width = fUserLineWidth;
    // For a CTM of {2, 0, 0, -2, …} this is hypot(2, -2) / 1.414213, about 2, so a device dash of
    // 6 becomes 3 user units.
    unit = std::hypot(fCTM[0] + fCTM[2], fCTM[1] + fCTM[3]) / kSqrt2;
  }
  // A width of 0 asks for the thinnest line the device can draw.
  if (width <= 0) {
    double dx = 1, dy = 0;
    // Measures one device pixel in the pen's space: 0.5 under a CTM that scales by 2.
    cairo_device_to_user_distance(fContext, &dx, &dy);
    width = std::hypot(dx, dy);
  }
  cairo_set_line_width(fContext, width);
  cairo_set_line_cap(fContext, kCaps[fCap >= 0 && fCap <= 2 ? fCap : 0]);
  cairo_set_line_join(fContext, kJoins[fJoin >= 0 && fJoin <= 2 ? fJoin : 0]);
  cairo_set_miter_limit(fContext, fMiterLimit);
  if (fDashCount > 0 && unit > 0) {
    double dashes[16];
    for (int i = 0; i < fDashCount; ++i) dashes[i] = fDash[i] / unit;
    cairo_set_dash(fContext, dashes, fDashCount, fDashPhase / unit);
  } else {
    // Clears a dash the context may have carried in from its host.
    cairo_set_dash(fContext, nullptr, 0, 0);
  }
  cairo_set_source_rgba(fContext, fStroke[0], fStroke[1], fStroke[2], fStroke[3]);
  // The pen's settings stay on the context for the stroke inside a mask's group.
  Composite([&] { cairo_stroke(fContext); });
  cairo_restore(fContext);
  return 1;
}

void CairoSink::SetClip(Pth* const* paths, const int32_t* rules, int count) {
  // Paths are kept in device space whatever the matrix; save and restore would undo the clip.
  cairo_matrix_t matrix;
  cairo_get_matrix(fContext, &matrix);
  cairo_identity_matrix(fContext);
  // The paths describe the full clip, not an addition to the old one: each narrows what the ones
  // before it left, and a count of 0 leaves the surface open.
  cairo_reset_clip(fContext);
  for (int i = 0; i < count; ++i) {
    AppendPath(paths[i]);
    cairo_set_fill_rule(fContext, rules[i] ? CAIRO_FILL_RULE_EVEN_ODD : CAIRO_FILL_RULE_WINDING);
    cairo_clip(fContext);
  }
  NoteClip(count > 0);  // read while the matrix is the identity: the rectangles are in pixels
  cairo_set_matrix(fContext, &matrix);
}

// Mode 1 gives Multiply and mode 15 the luminosity operator, the last in cairo's list; other
// values paint as Normal.
void CairoSink::SetBlendMode(int mode) {
  // The blend modes after Normal come in the order of cairo's operators from Multiply on.
  fOperator = mode >= 1 && mode <= 15 ? static_cast<cairo_operator_t>(CAIRO_OPERATOR_MULTIPLY + mode - 1)
                                      : CAIRO_OPERATOR_OVER;
}

int CairoSink::BeginGroup(const RectRecord*, int, int flags) {
  cairo_push_group(fContext);
  ++fGroupDepth;
  // Bit 2 of the flags marks a knockout group; Composite reads the innermost entry to choose
  // between replacing and painting over.
  fKnockout.push_back((flags & 2) != 0);
  return 1;
}

void CairoSink::EndGroup() {
  if (fGroupDepth <= 0) return;
  --fGroupDepth;
  // Removed before Composite runs, so the finished group is laid down by its parent's knockout
  // rule. The alpha and blend mode are those in force at this moment, not at BeginGroup.
  fKnockout.pop_back();
  cairo_pop_group_to_source(fContext);
  Composite([&] { cairo_paint_with_alpha(fContext, fFill[3]); });
}

}  // namespace pdfengine
