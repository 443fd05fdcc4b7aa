/*
 * Folds clip records and clip paths into a current region and measures what is drawn against the
 * effective region, which joins the current one with the global one. Draw calls mostly reduce
 * their geometry to points, then to one box, and meet in TestDrawing; glyph outlines, drawn paths
 * and line groups make the same test themselves. Paths come in through the pathifier, which
 * gathers figures and hands them over in EndPath. BeginDraw has to run first, because it resets
 * regions and flags, and the flags have to be read before the next clip change wipes them.
 */
#include "render/ZODClipCollector.h"

#include <cmath>

#include "raster/RasterImage.h"
#include "render/ZODViewState.h"

namespace OXU {

namespace {

constexpr int kClearOperation = 1;
// Arcs in clip paths give a point every 10 degrees at most.
constexpr float kArcStep = 0.17453292f;
constexpr float kSamePoint = 1e-6f;

// Needs at least one point: the first seeds the box, since growing a default all-zero rectangle
// would pull in the origin.
DLRect BoxOf(const DLPoint* points, int count) {
  DLRect box(points[0]);
  for (int i = 1; i < count; ++i) box.AddPoint(points[i]);
  return box;
}

}  // namespace

// --- The pathifier ---

std::vector<DLPoint>& ZODClipPathifier::LastFigure() {
  // AbortPath leaves no figure at all, so one is made on demand and back() stays valid.
  if (figures_.empty()) figures_.emplace_back();
  return figures_.back();
}

void ZODClipPathifier::AddPoint(const DLPoint& p) { LastFigure().push_back(p); }

void ZODClipPathifier::AddCubicBezier(const DLPoint&, const DLPoint& control1, const DLPoint& control2,
                                      const DLPoint& end) {
  // A cubic curve lies within the hull of its control points, so a box round them also encloses
  // the curve. The start is not stored here; it has to be in the figure already.
  std::vector<DLPoint>& figure = LastFigure();
  figure.insert(figure.end(), {control1, control2, end});
}

void ZODClipPathifier::AddEllipticalArc(const DLMatrix& m, float startAngle, float endAngle, bool clockwise) {
  const float sweep = clockwise ? startAngle - endAngle : endAngle - startAngle;
  // Rounding up keeps each step within 10 degrees: a 45 degree sweep gives 4.5, so 5 steps of 9
  // degrees and 6 points. A zero sweep gives the start point alone, and a sweep of -10 degrees or
  // beyond adds nothing.
  const int steps = static_cast<int>(std::ceil(static_cast<double>(sweep / kArcStep)));
  if (steps < 0) return;
  const float step = steps == 0 ? 0.0f : sweep / static_cast<float>(steps);
  std::vector<DLPoint>& figure = LastFigure();
  float angle = startAngle;
  for (int i = 0; i <= steps; ++i) {
    const double c = std::cos(angle);
    const double s = std::sin(angle);
    figure.emplace_back(static_cast<float>(c * m.m00() + s * m.m10() + m.m20()),
                        static_cast<float>(c * m.m01() + s * m.m11() + m.m21()));
    angle = clockwise ? angle - step : angle + step;
  }
}

void ZODClipPathifier::BeginPath(const DLMatrix*, bool) { figures_.assign(1, {}); }

void ZODClipPathifier::EndFigure(bool close) {
  std::vector<DLPoint>& figure = LastFigure();
  if (close && !figure.empty()) {
    const DLPoint first = figure.front();
    const DLPoint& last = figure.back();
    if (std::fabs(first.x - last.x) >= kSamePoint || std::fabs(first.y - last.y) >= kSamePoint)
      figure.push_back(first);
  }
  // Opens an empty figure for whatever follows, so a path of one ended figure holds two entries,
  // the second empty. EndClipPath relies on this.
  figures_.emplace_back();
}

void ZODClipPathifier::EndPath(bool, bool, bool clip, ClipOperation operation) {
  if (!owner_) return;
  if (clip) owner_->EndClipPath(figures_, static_cast<int>(operation));
  else owner_->EndDrawnPath(figures_);
}

// --- The collector ---

ZODClipCollector::ZODClipCollector() { pathifier_.SetOwner(this); }

void ZODClipCollector::BeginDraw(HDC dc) {
  ZODRenderer::BeginDraw(dc);
  pathifier_.SetOwner(this);
  // Without a view both tolerances keep the values they had.
  if (viewState_) {
    flatteningTolerance_ = std::fabs(viewState_->GetPageExtents().GetHeight()) / 6000.0f;
    containmentTolerance_ = viewState_->GetDeviceToPage().TransformLength(1.0f);
  }
  currentRegion_ = globalRegion_ = effectiveRegion_ = ZODClipRegion();
  regionStack_.clear();
  pushed_.clear();
  needsClip_ = drawn_ = false;
}

void ZODClipCollector::UpdateEffectiveClip() {
  effectiveRegion_ = ZODClipRegion::Effective(globalRegion_, currentRegion_);
}

void ZODClipCollector::ClipChanged() {
  UpdateEffectiveClip();
  needsClip_ = drawn_ = false;
}

// True also for a box that only straddles the edge: with a clip from 0 to 10, a box from 5 to 12
// is outside. Callers deal with unlimited and complex clips first, as the stored rectangle is no
// clip then.
bool ZODClipCollector::IsOutsideClipRect(const DLRect& box) const {
  return !effectiveRegion_.GetRect().ContainsRect(box, containmentTolerance_);
}

void ZODClipCollector::TestDrawing(const DLRect& box, bool measurable) {
  drawn_ = true;
  // Once needsClip is set, nothing but a clip change or BeginDraw alters it, so further boxes need
  // no test.
  if (effectiveRegion_.IsUnlimited() || needsClip_) return;
  if (effectiveRegion_.IsComplex() || (measurable && IsOutsideClipRect(box))) needsClip_ = true;
}

void ZODClipCollector::TestPoints(const DLPoint* points, int count) {
  // Missing points still count as drawn; they set needsClip only under a complex clip.
  if (!points || count <= 0) {
    TestDrawing(DLRect(), false);
    return;
  }
  TestDrawing(BoxOf(points, count));
}

void ZODClipCollector::DrawPoint(const DLPoint* point, const DLColor*, float, int, DLRect*) { TestPoints(point, 1); }

void ZODClipCollector::DrawRun(const DLPoint* from, const DLPoint* to, const DLColor*, float, DLRect*) {
  DrawLineSegment(from, to, nullptr);
}

void ZODClipCollector::DrawLineSegment(const DLPoint* from, const DLPoint* to, DLRect*) {
  if (!from || !to) return TestPoints(nullptr, 0);
  const DLPoint ends[2] = {*from, *to};
  TestPoints(ends, 2);
}

void ZODClipCollector::DrawLineGroup(const DLPoint* pairs, int count, DLRect*) {
  // In these cases no pair has to be measured, and the unmeasured test sets the right flags.
  if (!pairs || count <= 0 || effectiveRegion_.IsUnlimited() || needsClip_ || effectiveRegion_.IsComplex())
    return TestPoints(nullptr, 0);
  drawn_ = true;
  // The count is of points, not pairs; an odd last point is left out, so 5 points test two lines.
  for (int i = 0; i + 1 < count; i += 2) {
    if (IsOutsideClipRect(BoxOf(pairs + i, 2))) {
      needsClip_ = true;
      return;
    }
  }
}

void ZODClipCollector::DrawPolyLine(const DLPoint* points, int count, bool, DLRect*) { TestPoints(points, count); }

void ZODClipCollector::DrawTriStrip(const DLPoint* points, int count, DLRect*) { TestPoints(points, count); }

void ZODClipCollector::DrawGradient(const DLPoint* points, const uint8_t*, const uint8_t*, const uint8_t*, int count,
                                    const uint32_t*, int, DLRect*) {
  TestPoints(points, count);
}

void ZODClipCollector::DrawPolygon(const DLPoint* points, int count, bool, DLRect*) { TestPoints(points, count); }

void ZODClipCollector::DrawText(const DLString* text, const DLPoint* origin, const float* advances, bool, int, bool,
                                const DLColor*, DLRect*) {
  // Empty text leaves even the drawn flag alone.
  if (!text || text->GetLength() == 0 || !origin) return;
  if (effectiveRegion_.IsUnlimited() || needsClip_ || effectiveRegion_.IsComplex()) return TestDrawing(DLRect(), false);
  const int count = text->GetLength();
  const float length = advances ? advances[count - 1] : 0.0f;
  ZODFontRef font = GetCurrentFont();
  if (font && viewState_) {
    ZODGlyphRun run;
    run.view = viewState_->GetPageToDevice();
    run.color = state_.textColor;
    run.origin = *origin;
    run.widthFactor = state_.textWidthX;
    run.height = state_.textHeight;
    run.orientation = state_.textOrientation;
    run.italicAngle = state_.textItalic ? state_.textItalicAngle : 0.0f;
    run.text = text->GetData();
    run.count = count;
    run.advances = advances;
    run.heightByCharHeight = state_.textHeightByCharHeight;
    run.asOutlines = true;
    // The font calls back into this collector with glyph outlines. DrawGlyphPath leaves drawn
    // alone, so it is set below for both branches.
    font->DrawText(this, run);
  } else {
    TestTextBox(*origin, length);
  }
  drawn_ = true;
}

// The line's box: along the baseline for its length, a text height to either side of it.
void ZODClipCollector::TestTextBox(const DLPoint& origin, float length) {
  const double angle = state_.textOrientation;
  const double h = std::fabs(state_.textHeight);
  const double dx = std::cos(angle), dy = std::sin(angle);
  DLRect box(origin);
  // Takes all four corners, so the box also holds for turned text. Origin (1, 1), length 3, height
  // 0.2 and angle 0 give x from 1 to 4 and y from 0.8 to 1.2.
  for (double along : {0.0, static_cast<double>(length)}) {
    for (double across : {-h, h}) {
      box.AddPoint({static_cast<float>(origin.x + along * dx - across * dy),
                    static_cast<float>(origin.y + along * dy + across * dx)});
    }
  }
  if (IsOutsideClipRect(box)) needsClip_ = true;
}

void ZODClipCollector::DrawGlyphPath(const DLPoint* points, const uint8_t*, int count, bool) {
  if (effectiveRegion_.IsUnlimited() || needsClip_) return;
  if (effectiveRegion_.IsComplex()) {
    needsClip_ = true;
    return;
  }
  if (!points || count <= 0) return;
  // With no matrix pushed, the points are measured as page units just as they come.
  if (pushed_.empty()) {
    if (IsOutsideClipRect(BoxOf(points, count))) needsClip_ = true;
    return;
  }
  std::vector<DLPoint> onPage;
  // The last matrix is enough, because PushMatrix has already combined it with those below it.
  for (int i = 0; i < count; ++i) onPage.push_back(pushed_.back().TransformPoint(points[i]));
  if (IsOutsideClipRect(BoxOf(onPage.data(), count))) needsClip_ = true;
}

void ZODClipCollector::PushMatrix(const DLMatrix* m, int replace, int keepScale) {
  ZODRenderer::PushMatrix(m, replace, keepScale);
  const DLMatrix next = m ? *m : DLMatrix();
  // A nonzero replace starts afresh instead of building on the matrix below, but still adds an
  // entry, so each push is matched by one pop.
  if (pushed_.empty() || replace != 0) {
    pushed_.push_back(next);
  } else {
    DLMatrix combined;
    DLMatrix::Multiply(combined, next, pushed_.back());
    pushed_.push_back(combined);
  }
}

void ZODClipCollector::PopMatrix() {
  ZODRenderer::PopMatrix();
  if (!pushed_.empty()) pushed_.pop_back();
}

void ZODClipCollector::DrawRaster(CRasterImage* image, const DLMatrix* placement, const DLColor*, float, uint32_t,
                                  const DLString*) {
  // Without an image or a placement there is nothing to place: drawn, whatever the clip.
  if (!image || !placement) {
    drawn_ = true;
    return;
  }
  // The corners are mapped one by one so that a rotated or skewed placement is boxed correctly; a
  // 200 by 100 image maps (0, 0), (200, 0), (200, 100) and (0, 100).
  const float w = static_cast<float>(image->GetWidth());
  const float h = static_cast<float>(image->GetHeight());
  const DLPoint corners[4] = {placement->TransformPoint({0, 0}), placement->TransformPoint({w, 0}),
                              placement->TransformPoint({w, h}), placement->TransformPoint({0, h})};
  TestPoints(corners, 4);
}

void ZODClipCollector::FillWithRasterTile(CRasterImage* image, const DLMatrix* placement, const DLPoint* quad,
                                          const DLPoint*) {
  if (!image || !placement || !quad) {
    drawn_ = true;
    return;
  }
  // The quad being filled is measured, not the tile; it has to hold four points.
  TestPoints(quad, 4);
}

void ZODClipCollector::ModifyClipRegion(int operation, int count, const DLPoint* points) {
  // Null points give an unlimited region, whatever the count says; setting that removes the
  // current clip, while AND with it keeps a rectangle as it is.
  currentRegion_.Combine(ZODClipRegion::FromPoints(points, points ? count : 0), operation);
  ClipChanged();
}

void ZODClipCollector::PushClipRegion() {
  regionStack_.push_back(currentRegion_);
  // The clip itself stays the same, yet the flags start again, so what was drawn before the push
  // has to be read before it.
  needsClip_ = drawn_ = false;
}

void ZODClipCollector::PopClipRegion() {
  if (regionStack_.empty()) return;
  // Only the current region is restored; the global one is not on the stack, so the effective clip
  // is worked out anew with today's global region.
  currentRegion_ = regionStack_.back();
  regionStack_.pop_back();
  ClipChanged();
}

void ZODClipCollector::SaveGlobalClip() {
  globalRegion_ = currentRegion_;
  ClipChanged();
}

void ZODClipCollector::ReleaseGlobalClip() {
  // The effective clip falls back to the current region alone.
  globalRegion_.SetUnlimited();
  ClipChanged();
}

void ZODClipCollector::EndClipPath(const std::vector<std::vector<DLPoint>>& figures, int operation) {
  // Clearing needs no outline, so the figures are ignored.
  if (operation == kClearOperation) {
    ModifyClipRegion(kClearOperation, 0, nullptr);
    return;
  }
  // A single figure may come with the empty one that EndFigure opened behind it. Two or more real
  // figures make the clip complex whatever the operation.
  if (figures.size() == 1 || (figures.size() == 2 && figures[1].empty()))
    currentRegion_.Combine(ZODClipRegion::FromFigure(figures[0]), operation);
  else
    currentRegion_ = ZODClipRegion::Complex();
  ClipChanged();
}

void ZODClipCollector::EndDrawnPath(const std::vector<std::vector<DLPoint>>& figures) {
  drawn_ = true;
  if (effectiveRegion_.IsUnlimited() || needsClip_) return;
  if (effectiveRegion_.IsComplex()) {
    needsClip_ = true;
    return;
  }
  bool any = false;
  // One box spans all figures; the first point seeds it, and a path without points is drawn but
  // never outside.
  DLRect box;
  for (const std::vector<DLPoint>& figure : figures) {
    for (const DLPoint& p : figure) {
      if (any) box.AddPoint(p);
      else box = DLRect(p);
      any = true;
    }
  }
  if (any && IsOutsideClipRect(box)) needsClip_ = true;
}

}  // namespace OXU
