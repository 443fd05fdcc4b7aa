// Paths, pens, brushes and clipping of the PDF export renderer.
#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "export/CPDFGDIPathifier.h"
#include "export/PdfExportState.h"
#include "export/ZODPdfExportRenderer.h"
#include "geometry/CLoopAnalyzer.h"
#include "pdfengine/pdfdoc/pdftypes.h"
#include "pdfengine/pdfdoc/pdstream.h"
#include "pdfengine/pdfupd/pdfrw.h"
#include "render/CPdfExportLineStroker.h"
#include "render/HatchPatterns.h"
#include "render/LineStrokePattern.h"
#include "render/ZODViewState.h"

namespace OXU {
namespace {

// A pen or brush under this raster operation paints nothing: ApplyPen and ApplyBrush return false
// for it, and their callers then write no path.
constexpr int kRopNop = 11;
constexpr size_t kMaxClipPoints = 200;
// In page units and per axis. A gap of exactly 0.1 still counts as closed.
constexpr double kCloseTolerance = 0.1;

// The stroker's path operations on the writer.
class WriterPath final : public CPdfPathWriter {
 public:
  // Keeps a reference only, so the writer must outlive the adapter. StrokeStyled makes one on the
  // stack for each call.
  explicit WriterPath(pdfengine::PdfRW& writer) : writer_(writer) {}
  void MoveTo(double x, double y) override { writer_.MoveTo(x, y); }
  void LineTo(double x, double y) override { writer_.LineTo(x, y); }
  void Arc(double cx, double cy, double r, double start, double end) override { writer_.Arc(cx, cy, r, start, end); }
  void ArcNegative(double cx, double cy, double r, double start, double end) override {
    writer_.ArcNegative(cx, cy, r, start, end);
  }
  void Stroke() override { writer_.Stroke(); }

 private:
  pdfengine::PdfRW& writer_;
};

// Tests each axis on its own, not the distance: points 0.08 apart on both axes are not far apart,
// though about 0.11 from each other.
bool FarApart(const DLDoublePoint& a, const DLDoublePoint& b) {
  return std::fabs(a.x - b.x) > kCloseTolerance || std::fabs(a.y - b.y) > kCloseTolerance;
}

// Liang-Barsky: the part of the segment inside the box; false when none is.
bool ClipSegment(DLDoublePoint& a, DLDoublePoint& b, double width, double height) {
  // The visible part runs from t0 to t1 along a to b. With a = (-10, 5), b = (10, 5) in a 100 by
  // 50 box, the left edge gives t0 = -10 / -20 = 0.5 and the right edge 110 / 20 = 5.5, so t1
  // stays 1 and the result is (0, 5) to (10, 5).
  double t0 = 0.0, t1 = 1.0;
  const double dx = b.x - a.x, dy = b.y - a.y;
  const double p[4] = {-dx, dx, -dy, dy};
  const double q[4] = {a.x, width - a.x, a.y, height - a.y};
  for (int i = 0; i < 4; ++i) {
    // The segment runs parallel to this edge, so there is no crossing to divide for: it is either
    // wholly beyond the edge or not limited by it. A zero-length segment takes this branch four
    // times and survives if it lies in the box.
    if (p[i] == 0.0) {
      if (q[i] < 0.0) return false;
      continue;
    }
    const double t = q[i] / p[i];
    if (p[i] < 0.0) t0 = std::max(t0, t);
    else t1 = std::min(t1, t);
  }
  if (t0 > t1) return false;
  // Both new ends are measured from the old start, which the next line overwrites.
  const DLDoublePoint start = a;
  a = DLDoublePoint(start.x + t0 * dx, start.y + t0 * dy);
  b = DLDoublePoint(start.x + t1 * dx, start.y + t1 * dy);
  return true;
}

// A clip that leaves nothing visible.
PointLoopList NothingVisible() { return {PointLoop{DLDoublePoint(0, 0), DLDoublePoint(0, 0), DLDoublePoint(0, 0)}}; }

// An empty loop counts as coinciding, since the predicate and its front() are then never
// evaluated.
bool AllCoincide(const PointLoop& loop) {
  return std::all_of(loop.begin(), loop.end(), [&](const DLDoublePoint& p) { return p == loop.front(); });
}

}  // namespace

// ---------------------------------------------------------------- colours, pens and brushes

void ZODPdfExportRenderer::ColorToRGB(const DLColor& color, double out[3]) const {
  // White stays the answer in hide mode, where the colour passed in is not resolved at all.
  DLColor drawn(255, 255, 255);
  if (!IsHideMode()) ResolveDrawColor(&drawn, &color);
  out[0] = drawn.red / 255.0;
  out[1] = drawn.green / 255.0;
  out[2] = drawn.blue / 255.0;
}

// A dashed style without a pattern has nothing to dash with and is drawn as a plain line. Polyline
// and StrokeSegments use this to choose between writing the path themselves and handing it to
// StrokeStyled.
bool ZODPdfExportRenderer::IsSolidLine() const {
  return state_.linestyleIndex == kLinestyleSolid ||
         (state_.linestyleIndex == kLinestyleDashed && state_.linestylePattern == nullptr);
}

// Shared by the pen (stroke true) and the brush (stroke false). A pattern or hatch sets a pattern
// paint, and the other kinds that get as far as writing set an RGB colour.
bool ZODPdfExportRenderer::ApplyPaint(bool stroke, int kind, const DLColor& colour, CRasterImage* pattern, int hatch,
                                      bool hatchOpaque, const DLColor& hatchBackground) {
  pdfengine::PdfDictionary* paint = nullptr;
  double rgb[3] = {1, 1, 1};
  switch (kind) {
    case kBrushSolid:
      ColorToRGB(colour, rgb);
      break;
    case kBrushPattern:
      paint = pattern != nullptr ? CreateRasterPattern(pattern) : nullptr;
      if (paint == nullptr) return true;
      break;
    case kBrushHatch:
      paint = CreateHatchPattern(hatchOpaque, hatchBackground, colour, hatch);
      break;
    // Hiding paints in the white that rgb starts with, covering what lies beneath.
    case kBrushHide:
      break;
    default:
      return true;
  }
  if (paint != nullptr) {
    if (stroke) writer_->SetStrokePattern(paint);
    else writer_->SetFillPattern(paint);
  } else if (stroke) {
    writer_->SetStrokeRGB(rgb[0], rgb[1], rgb[2]);
  } else {
    writer_->SetFillRGB(rgb[0], rgb[1], rgb[2]);
  }
  return true;
}

// False means nothing is to be stroked, and the caller must not start a path. Call it before the
// first MoveTo: PDF allows no state operators between building a path and painting it. Cap, join,
// miter limit and width are written only where they differ from writtenPen_, which must therefore
// match what the writer last received; the colour is not compared.
bool ZODPdfExportRenderer::ApplyPen() {
  if (state_.linestyleIndex == kLinestyleInvisible || state_.ropCode == kRopNop) return false;
  PenSettings pen;
  // The results are PDF codes: caps are 0 butt, 1 round, 2 projecting square, and joins are 0
  // miter, 1 round, 2 bevel. So an endcapStart of 1 gives square and 2 gives round, while a
  // joinStyle of 1 gives bevel, 2 miter and the rest round.
  pen.cap = state_.endcapStart == 1 ? 2 : state_.endcapStart == 2 ? 1 : 0;
  pen.join = state_.joinStyle == 1 ? 2 : state_.joinStyle == 2 ? 0 : 1;
  // PDF wants a miter limit of at least 1. The -1 marks a pen without miter joins, for which no
  // limit is written.
  pen.miterLimit = state_.joinStyle == 2 ? std::max(static_cast<double>(state_.miterLimit), 1.0) : -1.0;
  double width = ComputeDevicePenWidth();
  // The line scale can only thin a line, never widen it. A width of 0.3 at scale 0.25 becomes
  // 0.075, which the next line raises to the minimum of 0.1.
  if (state_.linestyleScaleMethod == 0 && fixedPageSize_ && lineScaleSet_ && lineScale_ < 1.0f) width *= lineScale_;
  pen.width = std::max(width, 0.1);
  if (pen.cap != writtenPen_->cap) writer_->SetLineCap(pen.cap);
  if (pen.miterLimit >= 0.0 && pen.miterLimit != writtenPen_->miterLimit) writer_->SetMiterLimit(pen.miterLimit);
  if (pen.join != writtenPen_->join) writer_->SetLineJoin(pen.join);
  if (pen.width != writtenPen_->width) writer_->SetLineWidth(pen.width);
  // The writer still holds the earlier limit, so the cache keeps it in place of the -1. A later
  // miter pen with that same limit then writes nothing.
  if (pen.miterLimit < 0.0) pen.miterLimit = writtenPen_->miterLimit;
  *writtenPen_ = pen;
  if (!state_.penFromBrush) {
    double rgb[3];
    ColorToRGB(state_.penColor, rgb);
    writer_->SetStrokeRGB(rgb[0], rgb[1], rgb[2]);
  } else {
    ApplyPaint(true, state_.penBrushKind, state_.penBrushColor, state_.penPattern, state_.penHatchStyle,
               state_.penHatchOpaque, state_.penHatchBackground);
  }
  return true;
}

bool ZODPdfExportRenderer::ApplyBrush() {
  if (state_.brushKind == kBrushNull || state_.ropCode == kRopNop) return false;
  return ApplyPaint(false, state_.brushKind, state_.brushColor, state_.brushPattern, state_.brushHatchStyle,
                    state_.brushHatchOpaque, state_.brushHatchBackground);
}

// Builds an 8 by 8 tile with the colours already resolved, so it shows the foreground and
// background of this call. The tile sets its own line width and colours without touching
// writtenPen_, which is why the work sits between a push and a pop.
pdfengine::PdfDictionary* ZODPdfExportRenderer::CreateHatchPattern(bool hasBackground, const DLColor& background,
                                                                   const DLColor& colour, int code) {
  double fore[3], back[3];
  ColorToRGB(colour, fore);
  ColorToRGB(background, back);
  PushGraphicsState();
  pdfengine::PdfStream* pattern = writer_->BeginTilingPattern(8, 8, 8, 8);
  if (hasBackground) {
    writer_->SetFillRGB(back[0], back[1], back[2]);
    writer_->Rectangle(0, 0, 8, 8);
    writer_->Fill();
  }
  writer_->SetLineWidth(1);
  writer_->SetStrokeRGB(fore[0], fore[1], fore[2]);
  writer_->SetFillRGB(fore[0], fore[1], fore[2]);
  const auto line = [&](double x0, double y0, double x1, double y1) {
    writer_->MoveTo(x0, y0);
    writer_->LineTo(x1, y1);
    writer_->Stroke();
  };
  switch (code) {
    case 0:
      // The two short strokes cross the corners (0, 8) and (8, 0), where the diagonals of the
      // neighbouring tiles pass. Without them the line would be notched at each tile corner,
      // because a tile shows only what falls inside its own cell.
      line(0, 0, 8, 8), line(-1, 7, 1, 9), line(7, -1, 9, 1);
      break;
    case 1:
      line(0, 0, 8, 0), line(0, 0, 0, 8);
      break;
    case 2:
      line(0, 8, 8, 0), line(0, 0, 8, 8);
      break;
    case 3:
      // The mirrored diagonal, with its stubs across (0, 0) and (8, 8). The crossed hatch of case
      // 2 needs none, as its two lines already reach all four corners.
      line(0, 8, 8, 0), line(-1, 1, 1, -1), line(7, 9, 9, 7);
      break;
    case 4:
      line(0, 0, 8, 0);
      break;
    case 5:
      line(0, 0, 0, 8);
      break;
    default:
      uint8_t cell[64];
      // Other codes come as an 8 by 8 cell, row by row, with non-zero meaning ink. If the code has
      // no cell, the tile holds only the background, if there is one.
      if (GetHatchPattern(cell, code)) {
        // Each inked cell is a short stroke through the middle of its row. The extra 0.01 in width
        // and length makes neighbours overlap, so no hairline gaps show between them.
        writer_->SetLineWidth(1.01);
        for (int r = 0; r < 8; ++r)
          for (int c = 0; c < 8; ++c) {
            if (cell[r * 8 + c] == 0) continue;
            line(c, r + 0.5, c + 1.01, r + 0.5);
            if (r == 0) line(c, 8, c + 1, 8);
          }
      }
      break;
  }
  writer_->EndPattern();
  PopGraphicsState();
  return pattern;
}

// ---------------------------------------------------------------- primitives

float ZODPdfExportRenderer::GetCurveTolerance(const DLRect*) {
  const float scale = ViewScale();
  // The world length that covers a third of a page unit: at scale 2 it is about 0.167. A scale
  // near zero would make the division blow up, so the unscaled third is returned.
  return scale > 1e-6f ? (1.0f / 3.0f) / scale : 1.0f / 3.0f;
}

void ZODPdfExportRenderer::DrawPoint(const DLPoint* point, const DLColor* color, float size, int, DLRect*) {
  if (SuppressesGraphics() || point == nullptr || color == nullptr) return;
  double rgb[3];
  ColorToRGB(*color, rgb);
  writer_->SetFillRGB(rgb[0], rgb[1], rgb[2]);
  // The size is a diameter in world units: size 4 at scale 0.5 gives radius 1. A zero size still
  // shows, as a dot of radius 0.1.
  const double half = std::fabs(size / 2) < 1e-6 ? 0.0 : size / 2 * ViewScale();
  const DLDoublePoint at = TransformPoint(*point);
  writer_->Circle(at.x, at.y, std::max(half, 0.1));
  writer_->ClosePath();
  writer_->Fill();
}

void ZODPdfExportRenderer::DrawRun(const DLPoint* from, const DLPoint* to, const DLColor* color, float width, DLRect*) {
  if (SuppressesGraphics() || from == nullptr || to == nullptr || color == nullptr) return;
  // The width below goes to the writer without updating writtenPen_, so the pop has to undo it
  // before ApplyPen next compares against that cache.
  PushGraphicsState();
  // A zero width means one page unit, and other widths are scaled but never drawn thinner than
  // that.
  const double drawn = std::fabs(width) < 1e-6 ? 1.0 : std::max(width * static_cast<double>(ViewScale()), 1.0);
  writer_->SetLineWidth(drawn);
  double rgb[3];
  ColorToRGB(*color, rgb);
  writer_->SetStrokeRGB(rgb[0], rgb[1], rgb[2]);
  const DLDoublePoint a = TransformPoint(*from), b = TransformPoint(*to);
  writer_->MoveTo(a.x, a.y);
  writer_->LineTo(b.x, b.y);
  writer_->Stroke();
  PopGraphicsState();
}

// Expects points already in page space and a pen already applied. The stroker works out the dashes
// and issues its own strokes through the adapter, so the caller must not stroke again.
void ZODPdfExportRenderer::StrokeStyled(const DLDoublePoint* points, int count) {
  WriterPath path(*writer_);
  static thread_local ZODLineStyleTable table;
  StrokePdfPolyline(&path, points, count, LineStrokeStyle::FromState(state_, markupHint_), state_.penWidth,
                    viewState_ != nullptr ? viewState_->GetZoom() : 1.0f, table);
}

// Takes points two by two, and an odd last point is ignored. Solid segments gather in one path
// that is stroked once at the end, while styled ones are stroked one at a time.
void ZODPdfExportRenderer::StrokeSegments(const DLPoint* pairs, int count) {
  if (SuppressesGraphics() || pairs == nullptr || count < 2 || !ApplyPen()) return;
  const bool solid = IsSolidLine();
  bool any = false;
  for (int i = 0; i + 1 < count; i += 2) {
    DLDoublePoint ends[2] = {TransformPoint(pairs[i]), TransformPoint(pairs[i + 1])};
    // For PDF/A each segment is cut to the page box, and one that lies wholly outside is dropped.
    if (options_.IsPdfA() && !ClipSegment(ends[0], ends[1], pageWidth_, pageHeight_)) continue;
    if (!solid) {
      StrokeStyled(ends, 2);
      continue;
    }
    writer_->MoveTo(ends[0].x, ends[0].y);
    writer_->LineTo(ends[1].x, ends[1].y);
    any = true;
  }
  // With every segment dropped or already stroked by StrokeStyled there is no open path, and so
  // nothing to stroke.
  if (any) writer_->Stroke();
}

void ZODPdfExportRenderer::DrawLineSegment(const DLPoint* from, const DLPoint* to, DLRect*) {
  if (from == nullptr || to == nullptr) return;
  const DLPoint pair[2] = {*from, *to};
  StrokeSegments(pair, 2);
}

void ZODPdfExportRenderer::DrawLineGroup(const DLPoint* pairs, int count, DLRect*) { StrokeSegments(pairs, count); }

// Maps the points to the page and repeats the first one at the end unless the ends already meet.
// The four corners of a square give five points, while a single point stays one. Callers must use
// the returned count, not their own.
int ZODPdfExportRenderer::ClosedPoints(const DLPoint* points, int count, std::vector<DLDoublePoint>& out) const {
  out.resize(static_cast<size_t>(count));
  TransformPoints(points, out.data(), count);
  if (count > 0 && FarApart(out.front(), out.back())) out.push_back(out.front());
  return static_cast<int>(out.size());
}

// Needs at least one point and a pen already applied. StrokeStyled is not told about close, so a
// closed dashed line depends on the repeated first point from ClosedPoints.
void ZODPdfExportRenderer::Polyline(const DLDoublePoint* points, int count, bool close) {
  if (!IsSolidLine()) {
    StrokeStyled(points, count);
    return;
  }
  writer_->MoveTo(points[0].x, points[0].y);
  for (int i = 1; i < count; ++i) writer_->LineTo(points[i].x, points[i].y);
  // Closing joins the last segment to the first with the pen's join instead of leaving two line
  // caps there.
  if (close) writer_->ClosePath();
  writer_->Stroke();
}

void ZODPdfExportRenderer::DrawPolyLine(const DLPoint* points, int count, bool closed, DLRect*) {
  if (SuppressesGraphics() || points == nullptr || count < 1 || !ApplyPen()) return;
  std::vector<DLDoublePoint> mapped;
  if (closed) {
    ClosedPoints(points, count, mapped);
  } else {
    mapped.resize(static_cast<size_t>(count));
    TransformPoints(points, mapped.data(), count);
  }
  Polyline(mapped.data(), static_cast<int>(mapped.size()), closed);
}

void ZODPdfExportRenderer::DrawTriStrip(const DLPoint* points, int count, DLRect*) {
  if (SuppressesGraphics() || points == nullptr || count < 1 || !ApplyBrush()) return;
  std::vector<DLDoublePoint> mapped(static_cast<size_t>(count));
  TransformPoints(points, mapped.data(), count);
  // Each triangle is a path and a fill of its own, so the alternating direction of a strip's
  // triangles and any overlap between them cannot cancel out under the fill rule. Fewer than three
  // points draw nothing.
  for (int i = 0; i + 2 < count; ++i) {
    writer_->MoveTo(mapped[i].x, mapped[i].y);
    writer_->LineTo(mapped[i + 1].x, mapped[i + 1].y);
    writer_->LineTo(mapped[i + 2].x, mapped[i + 2].y);
    writer_->ClosePath();
    writer_->Fill();
  }
}

void ZODPdfExportRenderer::DrawPolygon(const DLPoint* points, int count, bool outline, DLRect*) {
  if (SuppressesGraphics() || points == nullptr || count < 1 || !ApplyBrush()) return;
  std::vector<DLDoublePoint> mapped;
  const int n = ClosedPoints(points, count, mapped);
  writer_->MoveTo(mapped[0].x, mapped[0].y);
  for (int i = 1; i < n; ++i) writer_->LineTo(mapped[i].x, mapped[i].y);
  writer_->Fill();
  // Filling used up the path, so the outline writes it again. The pen comes only now because its
  // state operators may not stand between building the path and filling it.
  if (outline && ApplyPen()) Polyline(mapped.data(), n, true);
}

// The callback must only build the path, since the fill follows here. The pop takes the opacity
// and colour away again, so later drawing is not translucent.
void ZODPdfExportRenderer::FillTranslucentPath(const DLColor& color, float opacity, const std::function<void()>& path) {
  PushGraphicsState();
  double rgb[3];
  ColorToRGB(color, rgb);
  writer_->SetFillRGB(rgb[0], rgb[1], rgb[2]);
  pdfengine::PdfDictionary* state = writer_->NewExtGState();
  writer_->SetOpacity(state, opacity, opacity);
  writer_->SetExtGState(state);
  // Gives up this method's own reference once the state has been set on the page.
  state->Release();
  path();
  writer_->Fill();
  PopGraphicsState();
}

void ZODPdfExportRenderer::FillTranslucent(const DLDoublePoint* points, int count, const DLColor& color,
                                           float opacity, DLRect* bounds) {
  if (count < 1) return;
  DLDoubleRect box(points[0]);
  for (int i = 1; i < count; ++i) box.AddPoint(points[i]);
  // The bounds are in page units and rounded outwards, so 10.2 to 20.1 is reported as 10 to 21.
  // They are left untouched when there are no points.
  if (bounds != nullptr)
    *bounds = DLRect::FromBounds(static_cast<float>(std::floor(box.minX)), static_cast<float>(std::floor(box.minY)),
                                 static_cast<float>(std::ceil(box.maxX)), static_cast<float>(std::ceil(box.maxY)));
  FillTranslucentPath(color, opacity, [&] {
    writer_->MoveTo(points[0].x, points[0].y);
    for (int i = 1; i < count; ++i) writer_->LineTo(points[i].x, points[i].y);
  });
}

void ZODPdfExportRenderer::FillHighlightPolygon(const DLPoint* points, int count, uint8_t red, uint8_t green,
                                                uint8_t blue, DLRect* extents) {
  if (SuppressesGraphics() || points == nullptr || count < 1) return;
  std::vector<DLDoublePoint> mapped;
  const int n = ClosedPoints(points, count, mapped);
  FillTranslucent(mapped.data(), n, DLColor(red, green, blue), 0.5f, extents);
}

bool ZODPdfExportRenderer::DrawEllipse(CEvaluatableElipticalArcSegment*, bool, bool) { return false; }

// Mode 0 is even-odd and other modes are winding. The base class gets the mode too, and
// EmitClipEntry reads it back from state_ to restore the writer's rule.
void ZODPdfExportRenderer::SetPolyFillMode(int mode) {
  if (writer_ != nullptr) writer_->SetEvenOdd(mode == 0 ? 1 : 0);
  ZODRenderer::SetPolyFillMode(mode);
}

CPathifier* ZODPdfExportRenderer::GetPathifier() { return pathifier_.get(); }

// ---------------------------------------------------------------- clipping

void ZODPdfExportRenderer::BeginClipLevel() {
  PushGraphicsState();
  // Counts the graphics states pushed for clipping, and each needs its own pop. The new level
  // starts with an empty list, yet the clip outside it still holds, because a pushed state
  // inherits it.
  ++clipLevels_;
  clipList_.clear();
}

void ZODPdfExportRenderer::EmitClipEntry(const ClipEntry& entry) {
  // The entry is clipped by the rule in force when it was stored, and the current rule is put back
  // at the end for ordinary fills.
  writer_->SetEvenOdd(entry.winding ? 0 : 1);
  bool any = false;
  for (const PointLoop& loop : entry.loops) {
    // A skipped loop clips nothing, and if all are skipped the entry has no effect. That is why
    // NothingVisible uses three equal points: they pass this test and give a clip with no area.
    if (loop.size() < 2) continue;
    writer_->MoveTo(loop[0].x, loop[0].y);
    for (size_t i = 1; i < loop.size(); ++i) writer_->LineTo(loop[i].x, loop[i].y);
    writer_->ClosePath();
    any = true;
  }
  if (any) {
    // In PDF the clip takes hold at the operator that ends the path, so EndPath must follow. It
    // ends the path without painting it.
    writer_->Clip();
    writer_->EndPath();
  }
  writer_->SetEvenOdd(state_.polyFillMode == 0 ? 1 : 0);
}

void ZODPdfExportRenderer::ReapplyClip() {
  // A note's appearance is drawn whole, in a graphics state of its own.
  if (writer_ == nullptr || annotation_ != nullptr) return;
  // A PDF clip can only shrink within one graphics state. To widen or replace it, the state that
  // holds the old clip is dropped and every entry is written again in a fresh one, where they
  // intersect.
  if (clipLevels_ > 0) {
    PopGraphicsState();
    --clipLevels_;
  }
  PushGraphicsState();
  ++clipLevels_;
  for (const ClipEntry& entry : clipList_) EmitClipEntry(entry);
  // The pop also threw away colours and pen settings written since the push, so they cannot be
  // taken as still in force.
  MarkStateUnknown();
}

// Mode 1 removes the clip, 0 replaces it, 2 intersects, 4 is symmetric difference, 5 difference,
// and the rest union. The loops must already be in page space. An empty clipList_ means no
// clipping at all, not an empty region.
void ZODPdfExportRenderer::CombineClip(int mode, PointLoopList loops) {
  ZODRenderer::ModifyClipRegion(mode, 0, nullptr);
  const bool winding = state_.polyFillMode != 0;
  switch (mode) {
    case 1:
      clipList_.clear();
      break;
    case 0:
      clipList_.clear();
      if (!loops.empty()) clipList_.push_back({std::move(loops), winding});
      break;
    case 2:
      // Intersection needs no geometry: entries written one after another intersect in the PDF
      // itself.
      if (!loops.empty()) clipList_.push_back({std::move(loops), winding});
      break;
    default: {
      if (clipList_.empty()) {
        if (!loops.empty()) clipList_.push_back({std::move(loops), winding});
        break;
      }
      if (loops.empty()) {
        clipList_.clear();
        break;
      }
      // This refers into clipList_, so it must not be used once the list has been cleared or
      // assigned.
      const PointLoopList& first = clipList_.front().loops;
      // Large input bypasses the analyser: a front loop of more than 200 points leaves the clip as
      // it is, and more than 200 incoming loops simply take its place.
      if (!first.empty() && first.front().size() > kMaxClipPoints) break;
      if (loops.size() > kMaxClipPoints) {
        clipList_.assign(1, ClipEntry{std::move(loops), winding});
        break;
      }
      PointLoopList result;
      const bool degenerate = (first.size() == 1 && first.front().size() == 1) ||
                              (loops.size() == 1 && AllCoincide(loops.front()));
      if (!degenerate) {
        try {
          CLoopAnalyzer analyzer(first, loops);
          const LoopOperation operation = mode == 4   ? LoopOperation::SymmetricDifference
                                          : mode == 5 ? LoopOperation::Difference
                                                      : LoopOperation::Union;
          if (analyzer.Analyze(operation)) result = analyzer.TakeResultLoops();
        } catch (const std::exception&) {
          // A failed analysis ends like an empty result, with nothing visible.
          result.clear();
        }
      }
      // An empty result must not be stored as an empty list, which would lift the clip and show
      // everything.
      clipList_.assign(1, ClipEntry{result.empty() ? NothingVisible() : std::move(result), winding});
      break;
    }
  }
  ReapplyClip();
}

void ZODPdfExportRenderer::ModifyClipRegion(int mode, int count, const DLPoint* points) {
  PointLoopList loops;
  if (mode != 1 && points != nullptr && count > 0) {
    // The polygon is stored in page space, so a later change of view does not move a clip already
    // set.
    PointLoop loop(static_cast<size_t>(count));
    TransformPoints(points, loop.data(), count);
    loops.push_back(std::move(loop));
  }
  CombineClip(mode, std::move(loops));
}

// Saves only the list and writes nothing to the page. The matching pop brings the list back and
// writes the clip anew.
void ZODPdfExportRenderer::PushClipRegion() { clipStack_.push_back(clipList_); }

void ZODPdfExportRenderer::PopClipRegion() {
  if (!clipStack_.empty()) {
    clipList_ = std::move(clipStack_.back());
    clipStack_.pop_back();
    ReapplyClip();
  } else if (clipLevels_ > 0 && annotation_ == nullptr) {
    // With no saved list, the pop closes a clip level instead. Inside a note it does not, since
    // the level was pushed on the page and not in the appearance.
    PopGraphicsState();
    --clipLevels_;
  }
  MarkStateUnknown();
}

pdfengine::PdfStream* ZODPdfExportRenderer::BeginTilePattern(float cellWidth, float cellHeight, float xStep,
                                                              float yStep) {
  return writer_->BeginTilingPattern(cellWidth, cellHeight, xStep, yStep);
}

void ZODPdfExportRenderer::EndTilePattern() { writer_->EndPattern(); }

void ZODPdfExportRenderer::FillRectWithPattern(pdfengine::PdfDictionary* pattern, const DLPoint& corner1,
                                               const DLPoint& corner2) {
  writer_->SetFillPattern(pattern);
  const DLDoublePoint a = TransformPoint(corner1), b = TransformPoint(corner2);
  // The mapping may flip an axis, so the corners are put in order to give a positive width and
  // height.
  writer_->Rectangle(std::min(a.x, b.x), std::min(a.y, b.y), std::fabs(b.x - a.x), std::fabs(b.y - a.y));
  writer_->Fill();
}

void ZODPdfExportRenderer::ResetPageState() {
  // Each clip level left open is popped here, so that the page's saves and restores balance. The
  // saved clips go too, and none carries over to the next page.
  while (clipLevels_ > 0) {
    PopGraphicsState();
    --clipLevels_;
  }
  MarkStateUnknown();
  clipList_.clear();
  clipStack_.clear();
}

}  // namespace OXU
