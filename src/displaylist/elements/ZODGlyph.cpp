/*
 * Turns a glyph's outline into the packed bytes of a fonts block and back, and builds outlines
 * from path points or from loops. points_ and types_ run in parallel, and the bounds are derived
 * from them, so whatever replaces the outline must end in UpdateBounds, directly or through
 * Simplify. Version 1 glyphs are stored as loops and go through SetOutlineFromLoops, while later
 * versions are unpacked straight into the points. The bounds in turn feed GetAdvance and the size
 * of the glyph's pictures.
 */
#include "displaylist/elements/ZODGlyph.h"

#include <algorithm>
#include <cstring>

#include "displaylist/elements/CEvaluatableElement.h"
#include "displaylist/elements/FontsBlockBytes.h"
#include "displaylist/elements/GlyphOutlineSimplifier.h"
#include "foundation/BinaryFile.h"
#include "foundation/ByteOrder.h"
#include "geometry/CEvaluatableLoop.h"
#include "platform/gdi/GdiTypes.h"
#include "render/ZODRenderer.h"

namespace OXU {

namespace {

constexpr int kSteps = 1023;
// One step is 1/128 em: an advance of 0.5 is stored as 64, and a byte reaches just under 2 em.
constexpr float kAdvanceUnit = 128.0f;

// Loops as path points: each loop starts with a move-to unless it starts where the last one
// ended, and its last point closes the figure.
class LoopOutline : public CPointCollector {
 public:
  std::vector<DLPoint> points;
  std::vector<uint8_t> types;

  void BeginLoop() { loopStart_ = points.size(); }
  void EndLoop() {
    // The check keeps a loop that added nothing from touching the last type, which does not even
    // exist before the first point.
    if (points.size() > loopStart_) types.back() |= PT_CLOSEFIGURE;
  }
  void SetWantsPoints(bool wants) { wantsPoints_ = wants; }
  bool WantsPoints() const override { return wantsPoints_; }

  void AddPoint(const DLPoint& p) override {
    if (!At(p)) Add(p, points.size() == loopStart_ ? PT_MOVETO : PT_LINETO);
  }
  void AddCubicBezier(const DLPoint& start, const DLPoint& c1, const DLPoint& c2, const DLPoint& end) override {
    if (!At(start)) Add(start, PT_MOVETO);
    Add(c1, PT_BEZIERTO);
    Add(c2, PT_BEZIERTO);
    Add(end, PT_BEZIERTO);
  }

 private:
  // A closed last point never matches, so a loop starting exactly where the previous one ended
  // still gets its own move-to. Within a loop, a match drops the repeated joint between two
  // segments.
  bool At(const DLPoint& p) const {
    return !points.empty() && !(types.back() & PT_CLOSEFIGURE) && points.back().x == p.x && points.back().y == p.y;
  }
  void Add(const DLPoint& p, uint8_t type) {
    points.push_back(p);
    types.push_back(type);
  }

  size_t loopStart_ = 0;
  bool wantsPoints_ = false;
};

// Arcs become points no further than this from the curve, in em units.
constexpr float kArcTolerance = 0.002f;

// Rounds to the nearest step and clamps to 10 bits, so that a rounding error cannot spill into the
// neighbouring field. With offset 0 and 1023 steps, 0.5 gives 512, which reads back as about
// 0.5005.
uint32_t Quantised(float value, float offset, double steps) {
  const double q = static_cast<double>(value - offset) * steps + 0.5;
  return static_cast<uint32_t>(std::clamp(static_cast<int>(q), 0, kSteps));
}

}  // namespace

bool ZODGlyph::Read(DLBinaryInFile& in, int version) {
  // Version 2 carries no advance; the 0 left here makes GetAdvance fall back to the outline's
  // width.
  advance_ = 0;
  if (version == 1) {
    CEvaluatableLoopList loops;
    loops.Read(in);
    uint8_t advance[4];
    if (in.eof || !ReadExact(in, advance, sizeof advance)) return false;
    SetOutlineFromLoops(loops, FloatFromLE(advance));
    return true;
  }
  if (version >= 3) {
    uint8_t advance = 0;
    if (!ReadExact(in, &advance, 1)) return false;
    advance_ = advance / kAdvanceUnit;
  }
  uint8_t header[14];
  if (!ReadExact(in, header, sizeof header)) return false;
  const uint16_t count = ReadLE16(header);
  const float scale = FloatFromLE(header + 2);
  const float xOffset = FloatFromLE(header + 6);
  const float yOffset = FloatFromLE(header + 10);
  // The count is 16-bit, so at most 64 K points of 3 bytes each are ever asked for.
  std::vector<uint8_t> packed(static_cast<size_t>(count) * 3);
  if (count && !ReadExact(in, packed.data(), static_cast<uint32_t>(packed.size()))) return false;
  // Reached only once all packed bytes have arrived, so a glyph cut short before this keeps its
  // former points.
  points_.resize(count);
  types_.resize(count);
  for (uint16_t i = 0; i < count; ++i) {
    // Little-endian 24 bits: x in bits 14 to 23, y in bits 4 to 13, the type in bits 0 to 2. The
    // bytes 0x26, 0x40, 0x00 make 0x4026: x step 1, y step 2, type 6, a move-to.
    const uint32_t v = packed[3 * i] | (packed[3 * i + 1] << 8) | (packed[3 * i + 2] << 16);
    points_[i] = DLPoint((v >> 14) * scale + xOffset, ((v >> 4) & 0x3FF) * scale + yOffset);
    types_[i] = static_cast<uint8_t>(v & 7);
  }
  UpdateBounds();
  return true;
}

void ZODGlyph::Write(DLBinaryOutFile& out) const {
  std::vector<uint8_t> bytes;
  // Fractions of a step are cut off: 0.6 becomes 76 and reads back as 0.59375. An advance below
  // 1/128 em becomes 0, which reads back as no advance given.
  const uint8_t advance = advance_ >= 2.0f ? 255 : advance_ <= 0.0f ? 0 : static_cast<uint8_t>(advance_ * kAdvanceUnit);
  bytes.push_back(advance);
  // The count has 16 bits, so points past 65535 are not written.
  const uint16_t count = static_cast<uint16_t>(std::min<size_t>(points_.size(), 0xFFFF));
  bytes.push_back(static_cast<uint8_t>(count));
  bytes.push_back(static_cast<uint8_t>(count >> 8));

  // With no points these starting values give a range of -1, which takes the fallback below
  // instead of dividing.
  float lowX = 1, lowY = 1, highX = 0, highY = 0;
  for (uint16_t i = 0; i < count; ++i) {
    lowX = std::min(lowX, points_[i].x);
    lowY = std::min(lowY, points_[i].y);
    highX = std::max(highX, points_[i].x);
    highY = std::max(highY, points_[i].y);
  }
  // Both axes share the larger extent, so one scale serves x and y. A box 0.5 wide and 1 high uses
  // about 512 steps in x and all 1023 in y.
  const float range = std::max(highX - lowX, highY - lowY);
  // An outline without extent (a single point at the offset) keeps a step of one em.
  const double steps = range > 0 ? kSteps / static_cast<double>(range) : kSteps;
  PutFloat(bytes, static_cast<float>(1.0 / steps));
  PutFloat(bytes, lowX);
  PutFloat(bytes, lowY);
  for (uint16_t i = 0; i < count; ++i) {
    const uint32_t v = Quantised(points_[i].x, lowX, steps) << 14 | Quantised(points_[i].y, lowY, steps) << 4 |
                       (types_[i] & 7);
    bytes.push_back(static_cast<uint8_t>(v));
    bytes.push_back(static_cast<uint8_t>(v >> 8));
    bytes.push_back(static_cast<uint8_t>(v >> 16));
  }
  out.Write(bytes.data(), static_cast<uint32_t>(bytes.size()));
}

void ZODGlyph::SetOutline(const DLPoint* points, const uint8_t* types, uint32_t count, float advance) {
  points_.assign(points, points + count);
  types_.assign(types, types + count);
  advance_ = advance;
  Simplify();
}

void ZODGlyph::SetOutlineFromLoopData(const void* loops, int32_t length, float advance) {
  CEvaluatableLoopList list;
  ReadLoopsFromMemory(loops, length, list);
  SetOutlineFromLoops(list, advance);
}

void ZODGlyph::SetOutlineFromLoops(const CEvaluatableLoopList& loops, float advance) {
  LoopOutline outline;
  for (const CEvaluatableLoop& loop : loops.GetLoops()) {
    outline.BeginLoop();
    for (const auto& segment : loop.GetSegments()) {
      // Arcs have no path point form: they arrive as points along the curve.
      outline.SetWantsPoints(segment->GetKind() == kEllipticalArcSegment);
      segment->Emit(outline, kArcTolerance);
    }
    outline.EndLoop();
  }
  points_.swap(outline.points);
  types_.swap(outline.types);
  advance_ = advance;
  Simplify();
}

void ZODGlyph::Simplify() {
  SimplifyGlyphOutline(points_, types_);
  UpdateBounds();
}

void ZODGlyph::EmitOutline(ZODRenderer* collector, bool flag) const {
  if (collector == nullptr || points_.empty()) return;
  // The collector gets pointers into the glyph's own vectors, good only until the outline is next
  // replaced.
  collector->DrawGlyphPath(points_.data(), types_.data(), static_cast<int>(points_.size()), flag);
}

float ZODGlyph::GetAdvance() const {
  // An advance of 0 counts as not given. A glyph without points has no width either and ends up
  // with 0.5.
  if (advance_ != 0) return advance_;
  const float width = maxX_ - minX_;
  return width > 0.01f ? width : 0.5f;
}

void ZODGlyph::UpdateBounds() {
  // An empty outline keeps all four at 0, which RenderBitmap takes as a glyph without ink.
  minX_ = maxX_ = minY_ = maxY_ = 0;
  if (points_.empty()) return;
  minX_ = maxX_ = points_[0].x;
  minY_ = maxY_ = points_[0].y;
  auto take = [this](double x, double y) {
    minX_ = std::min(minX_, static_cast<float>(x));
    maxX_ = std::max(maxX_, static_cast<float>(x));
    minY_ = std::min(minY_, static_cast<float>(y));
    maxY_ = std::max(maxY_, static_cast<float>(y));
  };
  for (size_t i = 0; i < points_.size(); ++i) {
    // On a Bezier segment this is the first control point; the second and the end point are taken
    // below, so the box covers the control points as well as the curve.
    take(points_[i].x, points_[i].y);
    // A Bezier segment: the point before it and three Bezier-to points.
    if (i > 0 && (types_[i] & ~PT_CLOSEFIGURE) == PT_BEZIERTO && i + 2 < points_.size()) {
      const DLPoint& p0 = points_[i - 1];
      const DLPoint& p1 = points_[i];
      const DLPoint& p2 = points_[i + 1];
      const DLPoint& p3 = points_[i + 2];
      for (double t : {0.15, 0.30, 0.45, 0.60, 0.75, 0.90}) {
        const double u = 1 - t;
        const double a = u * u * u, b = 3 * u * u * t, c = 3 * u * t * t, d = t * t * t;
        take(a * p0.x + b * p1.x + c * p2.x + d * p3.x, a * p0.y + b * p1.y + c * p2.y + d * p3.y);
      }
      take(p2.x, p2.y);
      take(p3.x, p3.y);
      // Stops on the segment's end point; the loop's own step then moves past it, so a run of
      // curves is split into threes correctly.
      i += 2;
    }
  }
}

}  // namespace OXU
