#include "pdfengine/devices/CairoGlyphCoverage.h"

#include <vector>

#include "pdfengine/gfx/fnt.h"
#include "pdfengine/gfx/pth.h"

namespace pdfengine {

namespace {

// Glyphs known at most, and the bytes their paths take at most: past either, new glyphs are
// drawn as paths (a page of many large glyphs, as of a CJK font, keeps what it can).
constexpr size_t kMostGlyphs = size_t{1} << 16;
constexpr size_t kMostPathBytes = size_t{16} << 20;

}  // namespace

CairoGlyphCoverage::GlyphPath& CairoGlyphCoverage::PathOf(Fnt* font, int code) {
  const auto found = fGlyphs.find({font, code});
  if (found != fGlyphs.end()) return found->second;
  static GlyphPath unusable;
  if (fGlyphs.size() >= kMostGlyphs) return unusable;
  GlyphPath& glyph = fGlyphs[{font, code}];
  const FntOutline* outline = fOutlines.Get(font, code);
  if (!outline) return glyph;
  // The path made by the device base's own code, with each point's index for its place.
  Pth* indexes = Pth::New();
  GfxAppendOutline(outline, indexes, [](int index) { return PointRecord{static_cast<double>(index), 0}; });
  std::vector<PointRecord> slots;
  const bool laid = CairoShapeCoverage::Lay(indexes, outline->evenOdd != 0, &glyph.layout, &slots);
  indexes->Release();
  const size_t bytes = sizeof(int32_t) * (glyph.layout.key.size() + glyph.layout.slots.size() +
                                           glyph.layout.elements.size()) +
                       sizeof(PointRecord) * slots.size();
  if (!laid || fPathBytes + bytes > kMostPathBytes) {
    glyph.layout = {};
    return glyph;
  }
  fPathBytes += bytes;
  for (const PointRecord& slot : slots) {
    const int32_t index = static_cast<int32_t>(slot.x);
    glyph.points.push_back(
        {outline->points[2 * index] / kGfxOutlineUnits, outline->points[2 * index + 1] / kGfxOutlineUnits});
  }
  glyph.state = GlyphPath::kUnseen;
  return glyph;
}

const PointRecord* CairoGlyphCoverage::Place(const GlyphPath& glyph, const MatrixRecord& matrix) {
  fPlaced.resize(glyph.points.size());
  for (size_t k = 0; k < glyph.points.size(); ++k) fPlaced[k] = Matrix_TransformPoint(matrix, glyph.points[k]);
  return fPlaced.data();
}

bool CairoGlyphCoverage::IsPathOf(const Pth* path, bool evenOdd, const GlyphPath& glyph,
                                  const MatrixRecord& matrix) {
  if (!CairoShapeCoverage::Lay(path, evenOdd, &fFilledLayout, &fFilledPoints) ||
      fFilledLayout.key != glyph.layout.key || fFilledLayout.elements != glyph.layout.elements)
    return false;
  const PointRecord* placed = Place(glyph, matrix);
  for (size_t k = 0; k < fFilledPoints.size(); ++k) {
    if (fFilledPoints[k].x != placed[k].x || fFilledPoints[k].y != placed[k].y) return false;
  }
  return true;
}

bool CairoGlyphCoverage::Begin(Fnt* font, int code, const MatrixRecord& matrix, CairoShapeCoverage& shapes,
                               cairo_surface_t* target, const double rgb[3], double tolerance,
                               const PixelBox& inside) {
  fPending = {};
  if (!font) return false;
  GlyphPath& glyph = PathOf(font, code);
  if (glyph.state == GlyphPath::kSeen)
    return shapes.FillSeen(target, glyph.layout, Place(glyph, matrix), rgb, tolerance, inside);
  if (glyph.state == GlyphPath::kUnseen) fPending = {&glyph, matrix, 0, false};
  return false;
}

void CairoGlyphCoverage::Filled(const Pth* path, bool evenOdd) {
  if (!fPending.glyph) return;
  fPending.matched = ++fPending.fills == 1 && IsPathOf(path, evenOdd, *fPending.glyph, fPending.matrix);
}

void CairoGlyphCoverage::End() {
  // A glyph drawn otherwise than by its outline's one fill (a ligature spelt out, say) is left
  // to the device base.
  if (fPending.glyph && fPending.fills > 0)
    fPending.glyph->state = fPending.matched ? GlyphPath::kSeen : GlyphPath::kUnusable;
  fPending = {};
}

}  // namespace pdfengine
