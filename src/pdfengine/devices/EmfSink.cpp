/*
 * Writes a page's paths, clips and drawing state as EMF records, in whole units of a device space
 * with y downward. Opaque fills and strokes become path records; paints under transparency, groups
 * or masks are mostly noted as areas with their place in the record stream, and Finish has
 * pictures of them made from a rendered page and put in at those places. Waiting text is flushed
 * before other output so that the painting order holds. Selected objects and modes are remembered
 * to write them only on a change, and SetClip has to forget them because it restores the device
 * context.
 */
#include "pdfengine/devices/EmfSink.h"

#include <algorithm>
#include <cmath>

#include "pdfengine/devices/EmfFaces.h"
#include "pdfengine/devices/EmfOutlineFonts.h"
#include "pdfengine/gfx/clr.h"
#include "pdfengine/gfx/fnt.h"
#include "pdfengine/gfx/matrix.h"
#include "pdfengine/gfx/pth.h"

namespace pdfengine {

GCO_DEFINE_CLASS(EmfSink, GfxSink);

namespace {

constexpr uint32_t kNullPen = 0x80000008;
constexpr uint32_t kAlternate = 1, kWinding = 2;
constexpr uint32_t kRgnAnd = 1, kRgnCopy = 5;
// Geometric pens with their ends and joins.
constexpr uint32_t kGeometricPen = 0x10000;
constexpr uint32_t kEndFlat = 0x200, kEndSquare = 0x100, kEndRound = 0;
constexpr uint32_t kJoinMiter = 0x2000, kJoinBevel = 0x1000, kJoinRound = 0;

// A mask group's result: the sink only needs to know that paints are masked.
class EmfSoftMask : public Generic {
  GCO_CLASS(EmfSoftMask)

 public:
  EmfSoftMask() = default;

 protected:
  ~EmfSoftMask() override = default;
};

GCO_DEFINE_CLASS(EmfSoftMask, Generic);

// The result has red in its lowest byte: the components 1, 0.5 and 0 round to 255, 128 and 0 and
// give 0x0080FF. A null colour and a pattern both give black, and only the pattern sets isColour
// to false.
uint32_t ColorRef(Clr* color, bool* isColour) {
  double rgb[3] = {0, 0, 0};
  const bool pattern = color && color->Family() == kClrPattern;
  if (isColour) *isColour = !pattern;
  if (color && !pattern) color->GetRgb(rgb);
  uint32_t ref = 0;
  for (int i = 0; i < 3; ++i) {
    const auto byte = static_cast<uint32_t>(std::lround(std::clamp(rgb[i], 0.0, 1.0) * 255));
    ref |= byte << (8 * i);
  }
  return ref;
}

// Clamped before rounding, so that huge coordinates still fit 32 bits.
int32_t Unit(double v) { return static_cast<int32_t>(std::lround(std::clamp(v, -1e8, 1e8))); }

}  // namespace

EmfSink* EmfSink::New(double width, double height, const double pageMatrix[6]) {
  const int32_t w = std::max<int32_t>(1, Unit(width * kUnitsPerPoint));
  const int32_t h = std::max<int32_t>(1, Unit(height * kUnitsPerPoint));
  auto* sink = gco_New<EmfSink>();
  // The last argument is the size of a unit in micrometres: an inch has 25400 of them and 72
  // points.
  sink->fWriter.SetPage(w, h, 25400.0 / 72 / kUnitsPerPoint);
  sink->fFaces = std::make_unique<EmfFaces>();
  sink->fOutlineFonts = std::make_unique<EmfOutlineFonts>();
  sink->fWidth = w, sink->fHeight = h;
  // Default space (y up) onto the page's device space (y down), after the page's own matrix.
  const MatrixRecord page{pageMatrix[0], pageMatrix[1], pageMatrix[2], pageMatrix[3], pageMatrix[4], pageMatrix[5]};
  // Flips the y axis: 0 lands on h, the bottom edge, and the top of the page on 0.
  const MatrixRecord device{kUnitsPerPoint, 0, 0, -kUnitsPerPoint, 0, h * 1.0};
  MatrixRecord initial;
  Matrix_Multiply(&initial, &page, &device);
  const double values[6] = {initial.a, initial.b, initial.c, initial.d, initial.e, initial.f};
  std::copy(values, values + 6, sink->fInitialCTM);
  sink->fClipBox = {0, 0, sink->fWidth, sink->fHeight};
  // A state to go back to whenever the clip is set anew; text is drawn without its background.
  sink->fWriter.Simple(emr::kSaveDC);
  return sink;
}

EmfSink::~EmfSink() {
  gco_Release(fFont);
}

int EmfSink::Query(int code, void* data) {
  switch (code) {
    case kQueryInitialCTM:
      // The caller's buffer must hold six doubles; unlike the clip box below, it is not tested for
      // null.
      std::copy(fInitialCTM, fInitialCTM + 6, static_cast<double*>(data));
      return 1;
    case kQueryThinnestLine:
      return 1;
    case kQueryClipShapes:
      return 2;
    case kQueryButtCap:
    case kQueryRoundCap:
    case kQuerySquareCap:
    case kQueryMiterJoin:
    case kQueryRoundJoin:
    case kQueryBevelJoin:
    case kQueryFillsCurves:
    case kQueryStrokesCurves:
    case kQueryOutlineAsOnePath:
    case kQueryNativeGlyphs:
      return 1;
    case kQueryResolutionX:
    case kQueryResolutionY:
      return static_cast<int>(72 * kUnitsPerPoint);
    case kQueryClipBox:
      if (data) {
        auto* box = static_cast<double*>(data);
        box[0] = 0, box[1] = 0, box[2] = fWidth, box[3] = fHeight;
      }
      return 1;
    default:
      // Dashes, text shown by codes, glyph bitmaps and strokes under uneven matrices are left to
      // the device base, which hands them over as paths and glyphs.
      return 0;
  }
}

void EmfSink::SetParameter(int index, const void* data) {
  // With smooth edges off, fShading makes Flattening true, so fills and strokes are no longer
  // written as plain path records.
  if (index == kParameterSmoothEdges) fShading = *static_cast<const int*>(data) == 0;
}

void EmfSink::SetFillColor(Clr* color) { fFill = ColorRef(color, &fFillIsColour); }
void EmfSink::SetStrokeColor(Clr* color) { fStroke = ColorRef(color, nullptr); }

void EmfSink::SetFont(Fnt* font) {
  // Referenced before the old font is released, so that setting the same font again cannot destroy
  // it.
  if (font) font->AddRef();
  gco_Release(fFont);
  fFont = font;
}

// ---- Flattened areas

bool EmfSink::Flattening(double alpha) const {
  return fGroupDepth > 0 || fMaskDepth > 0 || fSoftMasked || fShading || fBlendMode != 0 || alpha < 1;
}

EmfBounds EmfSink::DeviceBounds(const RectRecord& area) const {
  const double x0 = std::max({area.x0, fClipBox.x0, 0.0}), y0 = std::max({area.y0, fClipBox.y0, 0.0});
  const double x1 = std::min({area.x1, fClipBox.x1, fWidth}), y1 = std::min({area.y1, fClipBox.y1, fHeight});
  EmfBounds bounds;
  if (x1 <= x0 || y1 <= y0) return bounds;
  // The last unit the area reaches into, as the bounds count their right and bottom.
  bounds.Add(static_cast<int32_t>(std::floor(x0)), static_cast<int32_t>(std::floor(y0)));
  bounds.Add(static_cast<int32_t>(std::ceil(x1)) - 1, static_cast<int32_t>(std::ceil(y1)) - 1);
  return bounds;
}

void EmfSink::Flatten(const RectRecord& area) {
  // Inside a group or a mask group only the group's own box counts.
  if (fMaskDepth > 0) return;
  const EmfBounds bounds = DeviceBounds(area);
  if (bounds.IsEmpty()) return;
  // Has to come before the mark is read, so that text shown earlier lies ahead of the picture in
  // the stream.
  FlushText();
  // An unchanged mark means no record came between, so the paints can share one picture. Otherwise
  // a new area starts, which keeps the records in between at their place in the painting order.
  if (!fAreaMarks.empty() && fAreaMarks.back() == fWriter.Mark()) {
    fAreaBounds.back().Add(bounds);
  } else {
    fAreaMarks.push_back(fWriter.Mark());
    fAreaBounds.push_back(bounds);
  }
  fWriter.Drew(bounds);
}

void EmfSink::Flatten(const Pth* path, bool stroked) {
  // Within a group the outermost BeginGroup has already noted the box.
  if (fGroupDepth > 0 || fMaskDepth > 0) return;
  RectRecord box;
  path->GetBBox(&box);
  // Half a line's width around a stroke is still its area; a fill covers no pixel outside its
  // path's box, and a margin around it would bring the paper around its edges into the picture.
  const double margin = stroked ? fLineWidth / 2 + 2 : 0;
  Flatten(RectRecord{box.x0 - margin, box.y0 - margin, box.x1 + margin, box.y1 + margin});
}

int EmfSink::BeginGroup(const RectRecord* box, int, int) {
  // Only the outermost group notes an area; nested ones just count, so that EndGroup knows when
  // the last is closed.
  if (fGroupDepth == 0 && fMaskDepth == 0 && box) Flatten(*box);
  ++fGroupDepth;
  return 1;
}

void EmfSink::EndGroup() {
  if (fGroupDepth > 0) --fGroupDepth;
}

int EmfSink::BeginMaskGroup(const RectRecord*, int, int, int, int) {
  // Text still waiting was shown before the mask group and is written before the depth changes.
  FlushText();
  ++fMaskDepth;
  return 1;
}

Generic* EmfSink::EndMaskGroup(int) {
  if (fMaskDepth > 0) --fMaskDepth;
  return gco_New<EmfSoftMask>();
}

// ---- Objects

uint32_t EmfSink::NextHandle(int kind) {
  // Each kind of object alternates between two handles, 1 and 2 for kind 0, 3 and 4 for kind 1. A
  // new object can thus be created while the old one is still selected.
  const uint32_t first = 1 + 2 * static_cast<uint32_t>(kind);
  const uint32_t old = fHandles[kind];
  fHandles[kind] = old == first ? first + 1 : first;
  return fHandles[kind];
}

void EmfSink::ForgetSelections() {
  // No colour exceeds 0xFFFFFF and no width or mode is negative, so -1 matches nothing and the
  // next use writes its record. The handles are kept, since restoring a device context deselects
  // objects without deleting them.
  fBrushColor = fPenColor = fTextColor = fFillMode = -1;
  fPenWidth = -1;
  fPenCap = fPenJoin = -1;
  fFontSelected = false;
  fTextModesSet = false;
}

void EmfSink::SelectBrush(uint32_t color) {
  if (fBrushColor == color) return;
  // Read before NextHandle replaces it. The old brush is deleted only after the new one is
  // selected, because a selected object cannot be deleted.
  const uint32_t old = fHandles[1];
  const uint32_t handle = NextHandle(1);
  fWriter.Begin(emr::kCreateBrush);
  fWriter.U32(handle);
  fWriter.U32(0);  // solid
  fWriter.U32(color);
  fWriter.U32(0);
  fWriter.End();
  SelectObject(handle);
  fWriter.Simple(emr::kDeleteObject, old);
  fBrushColor = color;
}

void EmfSink::SelectPen(uint32_t color, double width) {
  // Cap and join are part of the comparison, so changing either of them alone also makes a new
  // pen.
  if (fPenColor == color && fPenWidth == width && fPenCap == fCap && fPenJoin == fJoin) return;
  // Indexed by PDF's cap and join numbers: 0 is butt or miter, 1 round, 2 square or bevel.
  static constexpr uint32_t kEnds[] = {kEndFlat, kEndRound, kEndSquare};
  static constexpr uint32_t kJoins[] = {kJoinMiter, kJoinRound, kJoinBevel};
  const uint32_t old = fHandles[0];
  const uint32_t handle = NextHandle(0);
  fWriter.Begin(emr::kExtCreatePen);
  fWriter.U32(handle);
  fWriter.U32(0), fWriter.U32(0), fWriter.U32(0), fWriter.U32(0);  // no pattern bitmap
  // A width of 0 asks for the thinnest line: a cosmetic pen of one unit.
  const bool hairline = width < 1;
  fWriter.U32(hairline ? 0 : kGeometricPen | kEnds[std::clamp(fCap, 0, 2)] | kJoins[std::clamp(fJoin, 0, 2)]);
  fWriter.U32(hairline ? 1 : static_cast<uint32_t>(Unit(width)));
  fWriter.U32(0);  // solid brush
  fWriter.U32(color);
  fWriter.U32(0);  // no hatch
  fWriter.U32(0);  // no dash entries: the device base dashes
  fWriter.End();
  SelectObject(handle);
  fWriter.Simple(emr::kDeleteObject, old);
  fPenColor = color, fPenWidth = width, fPenCap = fCap, fPenJoin = fJoin;
}

void EmfSink::SelectFillMode(int evenOdd) {
  if (fFillMode == evenOdd) return;
  fWriter.Simple(emr::kSetPolyFillMode, evenOdd ? kAlternate : kWinding);
  fFillMode = evenOdd;
}

void EmfSink::SelectTextColor(uint32_t color) {
  if (fTextColor == color) return;
  fWriter.Simple(emr::kSetTextColor, color);
  fTextColor = color;
}

// ---- Paths

void EmfSink::WritePath(const Pth* path, EmfBounds& bounds) {
  fWriter.Simple(emr::kBeginPath);
  const int32_t count = path->GetCount();
  // Consecutive points of one record type gather here and go out as one record, so ten lines in a
  // row make a single polyline.
  std::vector<std::pair<int32_t, int32_t>> run;
  uint32_t runType = 0;
  auto flush = [&] {
    if (run.empty()) return;
    EmfBounds runBounds;
    for (const auto& [x, y] : run) runBounds.Add(x, y);
    fWriter.Begin(runType);
    fWriter.Bounds(runBounds);
    fWriter.U32(static_cast<uint32_t>(run.size()));
    for (const auto& [x, y] : run) fWriter.I32(x), fWriter.I32(y);
    fWriter.End();
    run.clear();
  };
  auto add = [&](uint32_t type, double x, double y) {
    // A change between lines and curves ends the run, as a record holds points of one type.
    if (runType != type) flush();
    runType = type;
    run.emplace_back(Unit(x), Unit(y));
    bounds.Add(Unit(x), Unit(y));
  };
  for (int32_t i = 0; i < count; ++i) {
    const PthElement& e = path->At(i);
    switch (e.kind) {
      case kPthMove:
        // Moves and closes are records of their own, so the points before them must be written
        // first.
        flush();
        fWriter.Begin(emr::kMoveTo);
        fWriter.I32(Unit(e.x)), fWriter.I32(Unit(e.y));
        fWriter.End();
        // The bounds take in control points as well, so they may be wider than a curve but never
        // cut it.
        bounds.Add(Unit(e.x), Unit(e.y));
        break;
      case kPthCurve:
        // A curve takes three elements, two control points and the end. Near the end of the path,
        // where fewer are left, the point is drawn to as a line.
        if (i + 2 < count) {
          for (int k = 0; k < 3; ++k) add(emr::kPolyBezierTo, path->At(i + k).x, path->At(i + k).y);
          i += 2;
          break;
        }
        [[fallthrough]];
      case kPthLine:
        add(emr::kPolylineTo, e.x, e.y);
        break;
      case kPthClose:
        flush();
        fWriter.Simple(emr::kCloseFigure);
        break;
      default:
        break;
    }
  }
  flush();
  // The finished path waits in the device context for the caller's next record, which fills,
  // strokes or clips with it.
  fWriter.Simple(emr::kEndPath);
}

int EmfSink::FillPath(const Pth* path) {
  // An empty path counts as drawn and leaves no record.
  if (!path || path->GetCount() == 0) return 1;
  if (Flattening(fFillAlpha)) {
    // BlendFill gets the first try; only when it declines does the fill become part of a picture.
    if (!BlendFill(path)) Flatten(path, false);
    return 1;
  }
  FlushText();
  SelectBrush(fFill);
  SelectObject(kNullPen);
  // The null pen has displaced the selected one, so the next stroke must select a pen again even
  // if its colour is unchanged.
  fPenColor = -1;
  SelectFillMode(fEvenOdd);
  EmfBounds bounds;
  WritePath(path, bounds);
  fWriter.Begin(emr::kFillPath);
  fWriter.Bounds(bounds);
  fWriter.End();
  fWriter.Drew(bounds);
  return 1;
}

int EmfSink::StrokePath(const Pth* path) {
  if (!path || path->GetCount() == 0) return 1;
  if (Flattening(fStrokeAlpha)) {
    Flatten(path, true);
    return 1;
  }
  FlushText();
  SelectPen(fStroke, fLineWidth);
  EmfBounds bounds;
  WritePath(path, bounds);
  fWriter.Begin(emr::kStrokePath);
  fWriter.Bounds(bounds);
  fWriter.End();
  fWriter.Drew(bounds);
  return 1;
}

void EmfSink::SetClip(Pth* const* paths, const int32_t* rules, int count) {
  // Text waiting from before was shown under the old clip and has to be written while that still
  // holds.
  FlushText();
  // Back to the state without a clip, and so without the objects selected since.
  fWriter.Simple(emr::kRestoreDC, static_cast<uint32_t>(-1));
  fWriter.Simple(emr::kSaveDC);
  ForgetSelections();
  fClipBox = {0, 0, fWidth, fHeight};
  for (int i = 0; i < count; ++i) {
    RectRecord box;
    paths[i]->GetBBox(&box);
    // The intersection of the paths' boxes, which can be larger than the true clip but not
    // smaller. DeviceBounds cuts areas with it.
    fClipBox = {std::max(fClipBox.x0, box.x0), std::max(fClipBox.y0, box.y0), std::min(fClipBox.x1, box.x1),
                std::min(fClipBox.y1, box.y1)};
    // The fill mode must be set before the path is selected as clip, since it decides which parts
    // of the path lie inside.
    SelectFillMode(rules[i]);
    EmfBounds ignored;
    WritePath(paths[i], ignored);
    // The first path replaces the clip and each further one narrows it. With a count of 0 nothing
    // is selected and the whole page stays open.
    fWriter.Simple(emr::kSelectClipPath, i == 0 ? kRgnCopy : kRgnAnd);
  }
}

// ---- Finishing

std::vector<uint8_t> EmfSink::Finish(cairo_surface_t* page, double pixelsPerUnit) {
  FlushText();
  // Closes the one saved state that New opened and that each SetClip closes and opens again.
  fWriter.Simple(emr::kRestoreDC, static_cast<uint32_t>(-1));
  std::vector<std::pair<size_t, std::vector<uint8_t>>> pictures;
  if (page) {
    // fAreaMarks and fAreaBounds run in parallel, one entry an area. Without a page surface, or
    // where Picture gives an empty record, the area is left out.
    for (size_t i = 0; i < fAreaMarks.size(); ++i) {
      std::vector<uint8_t> record = Picture(page, pixelsPerUnit, fAreaBounds[i]);
      if (!record.empty()) pictures.emplace_back(fAreaMarks[i], std::move(record));
    }
  }
  return fWriter.Finish(7, std::move(pictures));
}

}  // namespace pdfengine
