// Drawing a run of characters with a display-list font: every glyph is placed by its own matrix
// (size, slant, baseline angle and pen position) in front of the view's transform, as an outline
// or, for text small on the device, from its cached pictures: anti-aliased ones where the text is
// blended, the one-bit picture where it is drawn quickly.
#include <algorithm>
#include <cmath>
#include <numbers>

#include "displaylist/elements/ZODFont.h"
#include "geometry/PixelNoise.h"
#include "render/ZODRenderer.h"

namespace OXU {

namespace {

// Glyph pictures are made at this many pixels per em.
constexpr double kPixelsPerEm = 100.0;

// Size, slant, baseline angle and pen position of one glyph, in page units.
DLMatrix GlyphMatrix(const ZODGlyphRun& run, float factor, const DLPoint& pen) {
  DLMatrix sizeAndSlant;
  const double height = static_cast<double>(run.height) * factor;
  sizeAndSlant.SetAffine(run.widthFactor * height, 0.0, run.italicAngle != 0.0f ? height * std::tan(run.italicAngle) : 0.0,
                         height, 0.0, 0.0);
  DLMatrix turnAndPlace;
  DLMatrix::BuildTransform(turnAndPlace, 1.0, 1.0, run.orientation, pen.x, pen.y);
  DLMatrix out;
  DLMatrix::Multiply(out, sizeAndSlant, turnAndPlace);
  return out;
}

// Whether the glyph's box, through the glyph matrix and the view, misses the clip rectangle.
// A clip rectangle without area clips nothing.
bool OutsideClip(const ZODGlyphRun& run, const DLMatrix& glyphToPage, const ZODGlyph& glyph) {
  const DLRect& clip = run.clip;
  if (!(clip.maxX > clip.minX) || !(clip.maxY > clip.minY)) return false;
  const float left = std::min(0.0f, glyph.GetMinX());
  const float right = std::max(glyph.GetAdvance(), glyph.GetMaxX());
  const DLPoint corners[4] = {{left, glyph.GetMinY()}, {right, glyph.GetMinY()}, {left, glyph.GetMaxY()},
                              {right, glyph.GetMaxY()}};
  DLRect box;
  for (int i = 0; i < 4; ++i) {
    const DLPoint device = run.view.TransformPoint(glyphToPage.TransformPoint(corners[i]));
    box = i == 0 ? DLRect(device) : DLRect::FromBounds(std::min(box.minX, device.x), std::min(box.minY, device.y),
                                                        std::max(box.maxX, device.x), std::max(box.maxY, device.y));
  }
  return box.maxX < clip.minX || box.minX > clip.maxX || box.maxY < clip.minY || box.minY > clip.maxY;
}

DLPoint PenAt(const ZODGlyphRun& run, float distance) {
  return DLPoint(run.origin.x + distance * std::cos(run.orientation), run.origin.y + distance * std::sin(run.orientation));
}

float OwnAdvance(const ZODGlyphRun& run, const ZODGlyph& glyph, float factor) {
  return glyph.GetAdvance() * run.height * run.widthFactor * factor;
}

// The given advances are cumulative; without them the pen moves by each glyph's own advance.
float NextPen(const ZODGlyphRun& run, int index, float pen, float ownAdvance) {
  return run.advances ? run.advances[index] : pen + ownAdvance;
}

// A baseline along the device's rows stands on the top edge of the pixel row it falls in, as
// glyph rasterisers set it: a line's letters sit on one edge instead of being blurred across two
// rows. Along its length every glyph keeps its place to the fraction of a pixel.
ZODGlyphRun OnPixelRow(const ZODGlyphRun& run) {
  const DLMatrix& v = run.view;
  const bool rows = std::fabs(std::sin(run.orientation)) < 1e-6 && v.m01() == 0 && v.m10() == 0 && v.m11() != 0;
  if (!rows) return run;
  const double y = v.TransformPoint(run.origin).y;
  ZODGlyphRun snapped = run;
  snapped.origin.y += static_cast<float>((std::floor(WithoutPixelNoise(y)) - y) / v.m11());
  return snapped;
}

}  // namespace

void ZODFont::DrawText(ZODRenderer* renderer, const ZODGlyphRun& run) {
  if (renderer == nullptr || run.text == nullptr || run.count <= 0) return;
  const double up = run.orientation + std::numbers::pi / 2;
  const DLVector rise(static_cast<float>(run.height * std::cos(up)), static_cast<float>(run.height * std::sin(up)));
  const float deviceHeight = run.view.TransformVector(rise).GetLength();
  const bool pictures = !run.stroke && !run.debug && !run.asOutlines && run.target != nullptr &&
                        deviceHeight <= static_cast<float>(renderer->GetQuality());
  DrawGlyphs(renderer, run, pictures);
  if (run.debug) DrawDebugMarks(renderer, run);
}

void ZODFont::DrawGlyphs(ZODRenderer* renderer, const ZODGlyphRun& given, bool pictures) {
  const ZODGlyphRun run = OnPixelRow(given);
  const float factor = HeightFactorFor(run.heightByCharHeight);
  // Bold text of an embedded font has no bold face to come from: its glyphs are widened.
  const ZODRenderState& state = renderer->GetRenderState();
  const bool embolden = state.textWeight > 1.0f && IsEmbeddedFontName(state.fontName);
  float distance = 0.0f;
  for (int i = 0; i < run.count; ++i) {
    // Missing glyphs are built, for embedded fonts too: text shows whatever its font lacked.
    ZODGlyph* glyph = FindGlyph(run.text[i]);
    if (!glyph) glyph = BuildGlyph(run.text[i]);
    const DLMatrix m = GlyphMatrix(run, factor, PenAt(run, distance));
    if (glyph->GetPointCount() > 0 && !OutsideClip(run, m, *glyph)) {
      bool drawn = false;
      if (pictures && run.blend) {
        DLMatrix toDevice;
        DLMatrix::Multiply(toDevice, m, run.view);
        drawn = glyph->DrawSmooth(run.target, toDevice, run.color, embolden);
      } else if (pictures && glyph->RenderBitmap(renderer)) {
        DLMatrix picture;
        picture.SetAffine(1.0 / kPixelsPerEm, 0.0, 0.0, 1.0 / kPixelsPerEm, glyph->GetBitmapOriginX() / kPixelsPerEm,
                          glyph->GetBitmapOriginY() / kPixelsPerEm);
        DLMatrix toPage, toDevice;
        DLMatrix::Multiply(toPage, picture, m);
        DLMatrix::Multiply(toDevice, toPage, run.view);
        glyph->DrawBitmap(run.target, toDevice, run.color, run.blend);
        drawn = true;
      }
      if (!drawn) {
        renderer->PushMatrix(&m, 0, 0);
        renderer->DrawGlyphPath(glyph->GetPoints(), glyph->GetPointTypes(),
                                static_cast<int>(glyph->GetPointCount()), run.stroke);
        renderer->PopMatrix();
      }
    }
    distance = NextPen(run, i, distance, OwnAdvance(run, *glyph, factor));
  }
}

void ZODFont::DrawDebugMarks(ZODRenderer* renderer, const ZODGlyphRun& run) {
  static const DLColor kGiven(255, 0, 0);
  static const DLColor kOwn(0, 160, 0);
  const float factor = HeightFactorFor(run.heightByCharHeight);
  const double up = run.orientation + std::numbers::pi / 2;
  const DLPoint rise(static_cast<float>(run.height * std::cos(up)), static_cast<float>(run.height * std::sin(up)));
  auto mark = [&](const DLColor& color, float distance) {
    const DLPoint foot = PenAt(run, distance);
    const DLPoint tick[2] = {foot, DLPoint(foot.x + rise.x, foot.y + rise.y)};
    renderer->SetPenColor(&color);
    renderer->DrawPolyLine(tick, 2, false, nullptr);
  };
  float start = 0.0f;
  for (int i = 0; i < run.count; ++i) {
    const ZODGlyph* glyph = FindGlyph(run.text[i]);
    const float own = glyph ? OwnAdvance(run, *glyph, factor) : 0.0f;
    mark(kGiven, start);
    if (glyph) mark(kOwn, start + own);
    start = NextPen(run, i, start, own);
  }
}

}  // namespace OXU
