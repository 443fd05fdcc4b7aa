/*
 * Plays metafile records one at a time into display-list records handed to a sink. Play either
 * changes the drawing state (mapping, pen, brush, font, clip, current point) or draws with it.
 * Path points stay in logical units until they are drawn or clipped to, when ToPage converts them
 * by the mapping then in force. path_ and closedFigures_ run in parallel and must grow and empty
 * together. Saving and restoring copies the state as a whole, while the object table, brush
 * handles and last fill mode sent stay outside it. Records must arrive in file order, since each
 * can depend on state left by earlier ones.
 */
#include "loader/metafile/MetafilePlayer.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>

#include "displaylist/elements/ZODDrawPointArrays.h"
#include "displaylist/elements/ZODDrawTruetypeText.h"
#include "displaylist/elements/ZODPropSetModifyClipRegion.h"
#include "displaylist/elements/ZODRasterInsertRecords.h"
#include "displaylist/elements/ZODRasterPlacement.h"
#include "displaylist/elements/ZODTableDefineBrush.h"
#include "displaylist/elements/ZODTypeCodes.h"
#include "foundation/SystemFonts.h"
#include "generator/DLInsertRecords.h"
#include "loader/metafile/MetafileBitmap.h"
#include "loader/metafile/MetafileGlyphs.h"
#include "render/ZODRendererFonts.h"

namespace OXU::emf {

namespace {

namespace Record {
constexpr uint32_t kPolyBezier = 2, kPolygon = 3, kPolyline = 4, kPolyBezierTo = 5, kPolylineTo = 6;
constexpr uint32_t kPolyPolyline = 7, kPolyPolygon = 8, kWindowExt = 9, kWindowOrg = 10, kViewportExt = 11;
constexpr uint32_t kViewportOrg = 12, kMapMode = 17, kTextAlign = 22, kTextColor = 24, kMoveTo = 27;
constexpr uint32_t kIntersectClip = 30, kSaveDC = 33, kRestoreDC = 34, kSetWorld = 35, kModifyWorld = 36;
constexpr uint32_t kSelectObject = 37, kCreatePen = 38, kCreateBrush = 39, kDeleteObject = 40, kEllipse = 42;
constexpr uint32_t kRectangle = 43, kLineTo = 54, kBeginPath = 59, kEndPath = 60, kCloseFigure = 61;
constexpr uint32_t kFillPath = 62, kStrokeAndFillPath = 63, kStrokePath = 64, kSelectClipPath = 67;
constexpr uint32_t kAbortPath = 68, kCreateFont = 82, kTextW = 84, kPolyBezier16 = 85, kPolygon16 = 86;
constexpr uint32_t kPolyline16 = 87, kPolyBezierTo16 = 88, kPolylineTo16 = 89, kPolyPolyline16 = 90;
constexpr uint32_t kPolyPolygon16 = 91, kExtCreatePen = 95, kBitBlt = 76, kStretchBlt = 77;
constexpr uint32_t kSetDIBitsToDevice = 80, kStretchDIBits = 81, kSetPolyFillMode = 19, kAlphaBlend = 114;
constexpr uint32_t kComment = 70;
}  // namespace Record

// The top bit of a handle marks a built-in object, which needs no create record: 0x80000005
// selects stock object 5, while 5 is looked up in objects_.
constexpr uint32_t kStockObject = 0x80000000u;
constexpr int32_t kWindingFill = 2;
constexpr uint32_t kNullPenStyle = 5;
constexpr uint32_t kNullBrushStyle = 1;
// Baseline and centre set both bits of their masks, so the masked value has to be compared whole:
// a test of the right-align bit alone would also match centre, as 6 & 2 is not zero.
constexpr uint32_t kTextAlignVertical = 24;
constexpr uint32_t kTextAlignBaseline = 24;
constexpr uint32_t kTextAlignBottom = 8;
constexpr uint32_t kTextAlignHorizontal = 6;
constexpr uint32_t kTextAlignCenter = 6;
constexpr uint32_t kTextAlignRight = 2;
constexpr uint32_t kTextNoRectangle = 0x100;
constexpr uint32_t kTextPairedAdvances = 0x2000;
// Bounds what one record can make the player allocate, and keeps 32-bit offsets such as 32 +
// polygons * 4 from wrapping.
constexpr uint32_t kMaxPoints = 1u << 20;
constexpr uint32_t kRopPatternCopy = 0xF00021;
constexpr uint32_t kRopBlackness = 0x000042;
constexpr uint32_t kRopWhiteness = 0xFF0062;
// Curves and ellipses are sent as straight segments, because the polygon and line records used
// here hold only points.
constexpr int kBezierSteps = 16;
constexpr int kEllipseSteps = 64;
constexpr double kAscent = 0.9;   // of the em height, above the baseline
constexpr double kDescent = 0.21;
// The display list's index of the default character set, and the face weight of normal text:
// the text state a run of an embedded font is drawn in, so that its font is the one the
// glyphs went into.
constexpr int32_t kDefaultCharsetIndex = 3;
constexpr float kNormalWeight = 1.0f;

// Red is in the lowest byte: 0x00FF8000 gives 0, 128, 255.
void Color(uint32_t colorref, uint8_t out[3]) {
  out[0] = static_cast<uint8_t>(colorref & 0xFF);
  out[1] = static_cast<uint8_t>((colorref >> 8) & 0xFF);
  out[2] = static_cast<uint8_t>((colorref >> 16) & 0xFF);
}

// The size of one logical unit of a fixed mapping mode in micrometres; 0 for the others.
double FixedUnit(int mode) {
  switch (mode) {
    case 2: return 100.0;     // tenths of a millimetre
    case 3: return 10.0;      // hundredths of a millimetre
    case 4: return 254.0;     // hundredths of an inch
    case 5: return 25.4;      // thousandths of an inch
    case 6: return 25400.0 / 1440.0;  // twips
    default: return 0.0;
  }
}

// The record a refused bitmap came in, by the name metafile tools know it by.
std::string BlitRecordName(uint32_t type) {
  switch (type) {
    case Record::kBitBlt: return "EMR_BITBLT";
    case Record::kStretchBlt: return "EMR_STRETCHBLT";
    case Record::kSetDIBitsToDevice: return "EMR_SETDIBITSTODEVICE";
    case Record::kAlphaBlend: return "EMR_ALPHABLEND";
    default: return "EMR_STRETCHDIBITS";
  }
}

}  // namespace

MetafilePlayer::MetafilePlayer(const Header& header, RecordSink sink) : header_(header), sink_(std::move(sink)) {}

// Carries a logical point through the world matrix, then the mapping mode to device pixels, then
// the pixel size to page units of a hundredth of a millimetre, measured from the frame's lower
// left corner. A mode that is neither fixed nor 7 or 8 takes the world result as pixels, ignoring
// origins and extents.
DLPoint MetafilePlayer::ToPage(double x, double y) const {
  const Matrix& w = state_.world;
  const double px = w.m11 * x + w.m21 * y + w.dx;
  const double py = w.m12 * x + w.m22 * y + w.dy;
  double dx = px;
  double dy = py;
  const double unit = FixedUnit(state_.mapMode);
  if (unit > 0) {
    // With units of 100 micrometres and pixels of 250, x = 50 lands on pixel 50 * 100 / 250 = 20.
    // The next line negates y, because the fixed modes count it upward and the device downward.
    dx = (px - state_.windowOrg[0]) * unit / header_.micrometresPerPixel[0] + state_.viewportOrg[0];
    dy = -(py - state_.windowOrg[1]) * unit / header_.micrometresPerPixel[1] + state_.viewportOrg[1];
  } else if (state_.mapMode == 7 || state_.mapMode == 8) {
    // Play drops extents of zero, which this division relies on. A window extent of 1000 over a
    // viewport extent of 500 puts x = 200 on pixel 100 when both origins are 0.
    dx = (px - state_.windowOrg[0]) * state_.viewportExt[0] / state_.windowExt[0] + state_.viewportOrg[0];
    dy = (py - state_.windowOrg[1]) * state_.viewportExt[1] / state_.windowExt[1] + state_.viewportOrg[1];
  }
  // Micrometres over ten are the frame's units: pixel 100 at 250 micrometres is 2500, less the
  // frame's left edge.
  const double hx = dx * header_.micrometresPerPixel[0] / 10.0 - header_.frame[0];
  const double hy = dy * header_.micrometresPerPixel[1] / 10.0 - header_.frame[1];
  const double height = header_.frame[3] - header_.frame[1];
  // Page y grows upward from the bottom of the frame, so the distance from the top is turned round
  // here.
  return DLPoint(static_cast<float>(hx), static_cast<float>(height - hy));
}

// Measures the length along both logical axes and averages them, since a pen or a font takes a
// single number. Subtracting the mapped origin cancels all offsets. With a scale of 2 across and 4
// down, length 10 gives (20 + 40) / 2 = 30. The result carries no sign.
double MetafilePlayer::ScaleOf(double length) const {
  const DLPoint a = ToPage(0, 0);
  const DLPoint b = ToPage(length, 0);
  const DLPoint c = ToPage(0, length);
  return (std::hypot(b.x - a.x, b.y - a.y) + std::hypot(c.x - a.x, c.y - a.y)) / 2.0;
}

// Runs before each stroke instead of on selection, because the width is in logical units and the
// mapping may have changed since. A width of 0 stays 0.
void MetafilePlayer::SendPen() {
  uint8_t color[3] = {state_.pen.color[0], state_.pen.color[1], state_.pen.color[2]};
  sink_(TypeCode::kPenColor, color);
  float width = static_cast<float>(ScaleOf(state_.pen.width));
  sink_(TypeCode::kPenWidth, &width);
}

// Each colour is defined once and its handle reused. The definition has to go out before the first
// record that names the handle. The cache belongs to the player and not to the state, so a handle
// stays valid after the state is restored.
void MetafilePlayer::SendBrush() {
  const std::array<uint8_t, 3> color{state_.brush.color[0], state_.brush.color[1], state_.brush.color[2]};
  auto known = brushHandles_.find(color);
  if (known == brushHandles_.end()) {
    DLInsertBrush brush{};
    brush.brushType = ZODTableDefineBrush::kSolid;
    std::copy(color.begin(), color.end(), brush.color);
    brush.handle = nextBrushHandle_++;
    sink_(TypeCode::kDefineBrush, &brush);
    known = brushHandles_.emplace(color, brush.handle).first;
  }
  int32_t handle = known->second;
  sink_(TypeCode::kBrush, &handle);
}

// One polygon record fills and, by its flag, also outlines, so the pen is sent only when the edge
// is wanted. With a hidden brush only the closed outline remains. Fewer than three points draw
// nothing, not even an edge.
void MetafilePlayer::Fill(const std::vector<DLPoint>& points, bool edge) {
  if (points.size() < 3) return;
  const bool stroke = edge && state_.pen.visible;
  if (!state_.brush.visible) {
    if (stroke) Stroke(points, true);
    return;
  }
  SendBrush();
  if (stroke) SendPen();
  DLInsertFlaggedPoints polygon{static_cast<uint8_t>(stroke ? 1 : 0), static_cast<int32_t>(points.size()), points.data()};
  sink_(TypeCode::kPolygon, &polygon);
}

void MetafilePlayer::Stroke(const std::vector<DLPoint>& points, bool closed) {
  if (points.size() < 2 || !state_.pen.visible) return;
  SendPen();
  DLInsertFlaggedPoints line{static_cast<uint8_t>(closed ? 1 : 0), static_cast<int32_t>(points.size()), points.data()};
  sink_(TypeCode::kPolyLine, &line);
}

// An empty result stands for a record that is too short, a count above kMaxPoints or one its bytes
// cannot hold, and callers then draw nothing. Ten small points with their count at 24 need 24 + 4
// + 40 = 68 bytes. The product is taken in 64 bits so that a large count cannot wrap past the
// check.
std::vector<DLPoint> MetafilePlayer::ReadPoints(const uint8_t* record, uint32_t size, uint32_t countAt, bool small) {
  std::vector<DLPoint> points;
  if (countAt + 4 > size) return points;
  const uint32_t count = U32At(record + countAt);
  const uint32_t each = small ? 4 : 8;
  if (count > kMaxPoints || countAt + 4 + static_cast<uint64_t>(count) * each > size) return points;
  const uint8_t* p = record + countAt + 4;
  for (uint32_t i = 0; i < count; ++i, p += each)
    points.emplace_back(small ? DLPoint(I16At(p), I16At(p + 2)) : DLPoint(static_cast<float>(I32At(p)), static_cast<float>(I32At(p + 4))));
  return points;
}

// Appends to the last figure, with curves already flattened. With moveFirst the points open a
// figure of their own; without it they continue the last one, or open one at the current point
// when there is none. The current point ends on the last point added, where a following line or
// curve goes on.
void MetafilePlayer::AddToPath(const std::vector<DLPoint>& logical, bool bezier, bool moveFirst) {
  if (logical.empty()) return;
  if (moveFirst || path_.empty()) {
    path_.emplace_back();
    closedFigures_.push_back(false);
    if (!moveFirst) path_.back().push_back(state_.current);
  }
  std::vector<DLPoint>& figure = path_.back();
  if (!bezier) {
    figure.insert(figure.end(), logical.begin(), logical.end());
    state_.current = logical.back();
    return;
  }
  size_t start = 0;
  if (moveFirst) {
    figure.push_back(logical[0]);
    start = 1;
  }
  // Each curve takes two control points and an end, which is the start of the next curve. Seven
  // points with moveFirst are a start and two curves, adding 32 points; one or two left over are
  // dropped.
  for (size_t i = start; i + 2 < logical.size(); i += 3) {
    // A copy, not a reference: the appends below can reallocate the figure while the start point
    // is still in use.
    const DLPoint p0 = figure.empty() ? state_.current : figure.back();
    const DLPoint& c1 = logical[i];
    const DLPoint& c2 = logical[i + 1];
    const DLPoint& p3 = logical[i + 2];
    // Starts at 1 because the start point is in the figure already; step 16 has t = 1 and lands
    // exactly on the end point.
    for (int step = 1; step <= kBezierSteps; ++step) {
      const float t = static_cast<float>(step) / kBezierSteps;
      const float u = 1 - t;
      figure.emplace_back(u * u * u * p0.x + 3 * u * u * t * c1.x + 3 * u * t * t * c2.x + t * t * t * p3.x,
                          u * u * u * p0.y + 3 * u * u * t * c1.y + 3 * u * t * t * c2.y + t * t * t * p3.y);
    }
  }
  state_.current = figure.back();
}

// The figures of a path are filled as one polygon, so that a figure inside another is a hole
// (or not) by the fill mode: each further figure is reached from the first one's start and left
// back to it along the same line, which encloses nothing.
void MetafilePlayer::DrawPath(bool fill, bool stroke) {
  std::vector<std::vector<DLPoint>> figures;
  for (const std::vector<DLPoint>& figure : path_) {
    std::vector<DLPoint> page;
    for (const DLPoint& point : figure) page.push_back(ToPage(point.x, point.y));
    // A figure is opened with at least one point, so none is dropped here, and the index into
    // figures still matches the one into closedFigures_.
    if (!page.empty()) figures.push_back(std::move(page));
  }
  if (fill && !figures.empty()) {
    SendFillMode();
    // Figures a0 a1 a2 and b0 b1 b2 become a0 a1 a2 a0 b0 b1 b2 b0 a0: the way from a0 to b0 is
    // walked once in each direction.
    std::vector<DLPoint> joined = figures[0];
    for (size_t i = 1; i < figures.size(); ++i) {
      joined.push_back(figures[0][0]);
      joined.insert(joined.end(), figures[i].begin(), figures[i].end());
      joined.push_back(figures[i][0]);
    }
    if (figures.size() > 1) joined.push_back(figures[0][0]);
    // Only a single figure can be outlined by the fill record. With several, the connecting lines
    // would be stroked too, so the outlines follow separately, after the fill so that it does not
    // cover them.
    Fill(joined, stroke && figures.size() == 1);
    if (stroke && figures.size() > 1)
      for (const std::vector<DLPoint>& figure : figures) Stroke(figure, true);
  } else if (stroke) {
    for (size_t i = 0; i < figures.size(); ++i) Stroke(figures[i], closedFigures_[i]);
  }
  // Drawing consumes the path, so a second fill or stroke record finds nothing to draw.
  path_.clear();
  closedFigures_.clear();
}

// Sends the mode only when it differs from the last one sent. That value is kept outside the saved
// state because it mirrors the display list: after a restore, the next path fill compares and
// resends if needed.
void MetafilePlayer::SendFillMode() {
  int32_t winding = state_.fillMode == kWindingFill ? 1 : 0;
  if (winding == sentFillMode_) return;
  sink_(TypeCode::kPolyFillMode, &winding);
  sentFillMode_ = winding;
}

// The first figure sets the clip and later ones intersect with it, so the test for an empty clip
// has to come before the figure is stored. The figure is kept in page units for SendClip to
// replay. The counter is not rolled back on restore, so its value marks one particular clip, and
// RestoreDC can compare two clips by number.
void MetafilePlayer::ClipWithin(std::vector<DLPoint> figure) {
  DLInsertModifyClipRegion clip{state_.clip.empty() ? ZODPropSetModifyClipRegion::kSet : ZODPropSetModifyClipRegion::kAnd,
                                static_cast<int32_t>(figure.size()), figure.data()};
  sink_(TypeCode::kModifyClipRegion, &clip);
  state_.clip.push_back(std::move(figure));
  state_.clipChange = ++clipChanges_;
}

// Rebuilds the display list's clip from the state. Intersecting can only make it smaller, so a
// wider clip has to be cleared, or set anew and narrowed figure by figure.
void MetafilePlayer::SendClip() {
  if (state_.clip.empty()) {
    DLInsertModifyClipRegion clear{ZODPropSetModifyClipRegion::kClear, 0, nullptr};
    sink_(TypeCode::kModifyClipRegion, &clear);
  }
  for (size_t i = 0; i < state_.clip.size(); ++i) {
    std::vector<DLPoint>& figure = state_.clip[i];
    DLInsertModifyClipRegion clip{i == 0 ? ZODPropSetModifyClipRegion::kSet : ZODPropSetModifyClipRegion::kAnd,
                                  static_cast<int32_t>(figure.size()), figure.data()};
    sink_(TypeCode::kModifyClipRegion, &clip);
  }
}

// In mode 5 the old clip is dropped first, so that the path's first usable figure sets the clip
// instead of narrowing it. The path is used up, as it is by drawing.
void MetafilePlayer::ClipToPath(uint32_t mode) {
  constexpr uint32_t kCopy = 5;
  if (mode == kCopy && !state_.clip.empty()) {
    state_.clip.clear();
    state_.clipChange = ++clipChanges_;
    SendClip();
  }
  for (const std::vector<DLPoint>& figure : path_) {
    if (figure.size() < 3) continue;
    std::vector<DLPoint> page;
    for (const DLPoint& point : figure) page.push_back(ToPage(point.x, point.y));
    ClipWithin(std::move(page));
  }
  path_.clear();
  closedFigures_.clear();
}

// The corners are mapped one by one, so under a rotated world matrix the clip is the turned
// rectangle and not its bounding box.
void MetafilePlayer::ClipToRectangle(const int32_t* box) {
  ClipWithin({ToPage(box[0], box[1]), ToPage(box[2], box[1]), ToPage(box[2], box[3]), ToPage(box[0], box[3])});
}

// The record holds the number of figures at 24, the total of points at 28, a count for each figure
// from 32, and then the points of all figures in one run. Inside a path the figures are only
// collected; outside they are drawn at once.
void MetafilePlayer::PolyPoly(const uint8_t* record, uint32_t size, bool small, bool closed) {
  if (size < 32) return;
  const uint32_t polygons = U32At(record + 24);
  const uint32_t total = U32At(record + 28);
  const uint32_t each = small ? 4 : 8;
  if (polygons > kMaxPoints || total > kMaxPoints ||
      32 + static_cast<uint64_t>(polygons) * 4 + static_cast<uint64_t>(total) * each > size)
    return;
  const uint8_t* p = record + 32 + polygons * 4;
  uint32_t used = 0;
  for (uint32_t k = 0; k < polygons; ++k) {
    const uint32_t count = U32At(record + 32 + 4 * k);
    // The counts may add up to more than the total the size check covered. With a total of 10 and
    // 7 used, a count of 4 stops here; figures before it are already drawn. The subtraction cannot
    // wrap, as used never passes total.
    if (count > total - used) return;
    std::vector<DLPoint> logical;
    for (uint32_t i = 0; i < count; ++i, p += each)
      logical.emplace_back(small ? DLPoint(I16At(p), I16At(p + 2)) : DLPoint(static_cast<float>(I32At(p)), static_cast<float>(I32At(p + 4))));
    used += count;
    if (inPath_) {
      AddToPath(logical, false, true);
      if (closed) closedFigures_.back() = true;
      continue;
    }
    std::vector<DLPoint> page;
    for (const DLPoint& point : logical) page.push_back(ToPage(point.x, point.y));
    if (closed) {
      Fill(page, true);
    } else {
      Stroke(page, false);
    }
  }
}

// The state gets a copy, so deleting the object or reusing its handle later does not change what
// is selected.
void MetafilePlayer::Apply(const Object& object) {
  switch (object.kind) {
    case Object::kPen: state_.pen = object.pen; break;
    case Object::kBrush: state_.brush = object.brush; break;
    case Object::kFont: state_.font = object.font; break;
  }
}

// 0 to 4 are solid brushes from white to black, 5 hides the brush, 6 and 7 are the white and the
// black pen, and 8 hides the pen. Any other index leaves the state as it is.
void MetafilePlayer::SelectStock(uint32_t index) {
  switch (index) {
    case 0: case 1: case 2: case 3: case 4: {
      static constexpr uint8_t kGrays[5] = {255, 192, 128, 64, 0};
      state_.brush.visible = true;
      std::fill(std::begin(state_.brush.color), std::end(state_.brush.color), kGrays[index]);
      break;
    }
    case 5: state_.brush.visible = false; break;
    case 6: case 7:
      state_.pen.visible = true;
      std::fill(std::begin(state_.pen.color), std::end(state_.pen.color), index == 6 ? 255 : 0);
      state_.pen.width = 0;
      break;
    case 8: state_.pen.visible = false; break;
    default: break;
  }
}

// Works out the baseline start of the run in page units, then sends face, height, weight, slant
// and colour ahead of the run itself, which carries none of them. The fixed part of the record is
// 76 bytes, so fields up to there are read without further checks; the string and the advances are
// found by offset and checked separately.
void MetafilePlayer::Text(const uint8_t* record, uint32_t size) {
  if (size < 76) return;
  const DLPoint reference(static_cast<float>(I32At(record + 36)), static_cast<float>(I32At(record + 40)));
  const uint32_t count = U32At(record + 44);
  const uint32_t stringAt = U32At(record + 48);
  const uint32_t options = U32At(record + 52);
  // The rectangle takes 16 bytes when present, which moves this offset from 56 to 72.
  const uint32_t dxAt = U32At(record + ((options & kTextNoRectangle) ? 56 : 72));
  if (count == 0 || count > kMaxPoints || stringAt + static_cast<uint64_t>(count) * 2 > size) return;
  std::u16string text;
  for (uint32_t i = 0; i < count; ++i) text += static_cast<char16_t>(record[stringAt + 2 * i] | (record[stringAt + 2 * i + 1] << 8));
  const uint32_t dxStep = (options & kTextPairedAdvances) ? 8 : 4;
  std::vector<float> advances;
  // All advances or none: a table that does not fit leaves the list empty, which the comparison
  // with count below detects. Paired advances are 8 bytes apart, and only the first number of each
  // pair is taken.
  if (dxAt != 0 && dxAt + static_cast<uint64_t>(count) * dxStep <= size) {
    for (uint32_t i = 0; i < count; ++i)
      advances.push_back(static_cast<float>(ScaleOf(I32At(record + dxAt + i * dxStep))));
  }
  float length = 0;
  for (float advance : advances) length += advance;

  // Text a glyph comment led in is drawn with its embedded font at its exact em.
  const std::optional<OutlineText> outline = std::exchange(outlineText_, std::nullopt);
  // The exchange above empties outlineText_, so a glyph comment serves one text. Its em is negated
  // to follow the rule for font heights, where a negative number is the em: -12 gives 12, while a
  // cell height of 100 gives an em of 87.
  const double fontHeight = outline ? -outline->em : state_.font.height;
  const double em = fontHeight < 0 ? -fontHeight : fontHeight * 0.87;
  const float height = static_cast<float>(ScaleOf(em));
  const DLPoint logical = (state_.textAlign & 1) ? state_.current : reference;
  DLPoint origin = ToPage(logical.x, logical.y);
  const uint32_t vertical = state_.textAlign & kTextAlignVertical;
  // The run starts on the baseline and page y grows upward. At a height of 1000, top-aligned text
  // goes down by 900 and bottom-aligned text up by 210.
  if (vertical != kTextAlignBaseline) origin.y -= vertical == kTextAlignBottom ? -static_cast<float>(kDescent * height)
                                                                           : static_cast<float>(kAscent * height);
  const uint32_t horizontal = state_.textAlign & kTextAlignHorizontal;
  if (horizontal == kTextAlignCenter) origin.x -= length / 2;
  if (horizontal == kTextAlignRight) origin.x -= length;

  std::u16string face = outline ? outline->font : state_.font.face;
  sink_(TypeCode::kTextFontName, face.data());
  float textHeight = static_cast<float>(ScaleOf(std::fabs(fontHeight)));
  sink_(TypeCode::kTextHeight, &textHeight);
  // A negative height is the em, the characters' height; a positive one the cell's.
  uint8_t byCharacters = fontHeight < 0 ? 1 : 0;
  sink_(TypeCode::kTextHeightByCharHeight, &byCharacters);
  // The renderer's weight w asks its fonts for 300 w + 100: normal (400) is 1, bold (700) 2. An
  // embedded font's glyphs have their weight and slant in them.
  float weight = outline ? kNormalWeight
                         : static_cast<float>(state_.font.weight <= 0 ? 1.0 : (state_.font.weight - 100) / 300.0);
  sink_(TypeCode::kTextWeight, &weight);
  uint8_t italic = !outline && state_.font.italic ? 1 : 0;
  sink_(TypeCode::kTextItalic, &italic);
  uint8_t color[3] = {state_.textColor[0], state_.textColor[1], state_.textColor[2]};
  sink_(TypeCode::kTextColor, color);
  const bool given = advances.size() == count;
  // The run points into local strings and vectors, so these pointers hold only while the sink is
  // being called.
  DLInsertTruetypeText run{static_cast<int32_t>(count), text.c_str(), origin.x, origin.y, given ? length : 0.0f, 0,
                                {255, 255, 255}, static_cast<uint8_t>(given ? 1 : 0), given ? advances.data() : nullptr};
  sink_(TypeCode::kTruetypeText, &run);
}

// Gives the factor between the em units of a glyph comment and the units the font's glyphs are
// sent in. It is measured once per name and kept, even when it is not usable, which the caller
// tests. The name must begin with the prefix, since its length is cut off unchecked; after that,
// ABCDEF+Name is measured as Name.
float MetafilePlayer::GlyphUnit(const std::u16string& font) {
  const auto known = glyphUnits_.find(font);
  if (known != glyphUnits_.end()) return known->second;
  // The face of a display-list font is its name without the prefix, after a subset tag when
  // it has one, measured as the font measures it in the text state its runs are drawn in.
  std::u16string face = font.substr(std::char_traits<char16_t>::length(kEmbeddedFontPrefix));
  if (const size_t plus = face.find(u'+'); plus != std::u16string::npos) face.erase(0, plus + 1);
  const float unit = System::MeasureFaceMetrics(
      System::DescribeMeasuredFace(face.c_str(), kNormalWeight, false, false, false, DEFAULT_CHARSET, 0)).charHeightFactor;
  glyphUnits_.emplace(font, unit);
  return unit;
}

void MetafilePlayer::GlyphComment(const uint8_t* record, uint32_t size) {
  // The emf:: is needed: inside the class, GlyphComment names this method and hides the struct.
  emf::GlyphComment comment;
  switch (ReadGlyphComment(record, size, comment)) {
    case GlyphCommentRead::kOther: return;
    case GlyphCommentRead::kDamaged:
      Report("has a damaged glyph comment: the text after it is drawn in an installed face");
      return;
    case GlyphCommentRead::kRead: break;
  }
  const std::u16string name = kEmbeddedFontPrefix + comment.font;
  const float unit = GlyphUnit(name);
  // Written so that NaN is refused too. Without a usable unit the comment is dropped and the text
  // keeps the selected font.
  if (!(unit > 0)) return;
  DLFontSelectionRecord font{name.c_str(), kDefaultCharsetIndex, 0, kNormalWeight, {0, 0, 0, 0}};
  // The font is selected first because the query and path records below name only a character. A
  // query answered with anything but 0 skips that glyph's outline.
  sink_(InsertCode::kFontSelection, &font);
  std::vector<float> points;
  for (const CommentGlyph& glyph : comment.glyphs) {
    DLGlyphQueryRecord query{glyph.character};
    if (sink_(InsertCode::kGlyphQuery, &query) != 0) continue;
    points.assign(glyph.points.begin(), glyph.points.end());
    // With a unit of 0.8, a coordinate of 0.4 em becomes 0.5; the advance is divided likewise so
    // that spacing and shape agree.
    for (float& value : points) value /= unit;
    DLGlyphPathRecord path{glyph.character, points.data(), glyph.types.data(),
                           static_cast<uint32_t>(glyph.types.size()), glyph.advance / unit};
    sink_(InsertCode::kGlyphFromPath, &path);
  }
  outlineText_ = OutlineText{name, comment.em};
}

// Keeps the first of equal problems, so a file with a thousand refused bitmaps of one kind yields
// one message.
void MetafilePlayer::Report(const std::string& problem) {
  if (std::find(problems_.begin(), problems_.end(), problem) == problems_.end()) problems_.push_back(problem);
}

// A blit without a bitmap paints its rectangle with the brush, or black or white.
void MetafilePlayer::PaintWithoutBitmap(const int32_t* dest, uint32_t rop) {
  const double l = dest[0], t = dest[1], r = l + dest[2], b = t + dest[3];
  if (rop != kRopPatternCopy && rop != kRopBlackness && rop != kRopWhiteness) {
    Report("has a blit without a bitmap in a raster operation that is not drawn");
    return;
  }
  // Black and white are painted by changing the brush for one fill. The state is put back
  // afterwards, or later shapes would take that colour and lose their outline.
  const State kept = state_;
  state_.pen.visible = false;
  if (rop != kRopPatternCopy) {
    state_.brush.visible = true;
    std::fill(std::begin(state_.brush.color), std::end(state_.brush.color), rop == kRopBlackness ? 0 : 255);
  }
  Fill({ToPage(l, t), ToPage(r, t), ToPage(r, b), ToPage(l, b)}, false);
  state_ = kept;
}

// The destination rectangle is logical, its first corner the picture's top left; the raster's
// matrix takes bitmap pixels, the bottom row first, to the page.
void MetafilePlayer::Blit(uint32_t type, const uint8_t* record, uint32_t size) {
  // A field past the end of the record reads as 0, so a short record is not overrun; a missing
  // bitmap header then shows as a size of 0.
  const auto at = [&](uint32_t offset) { return offset + 4 <= size ? I32At(record + offset) : 0; };
  const auto u32 = [&](uint32_t offset) { return static_cast<uint32_t>(at(offset)); };
  int32_t dest[4] = {at(24), at(28), 0, 0};
  BitmapPlace place;
  float opacity = 1;
  uint32_t rop = 0;
  if (type == Record::kBitBlt || type == Record::kStretchBlt || type == Record::kAlphaBlend) {
    dest[2] = at(32), dest[3] = at(36);
    rop = u32(40);
    if (type == Record::kAlphaBlend) {
      // The blend's bytes: operation, flags, the constant alpha, the alpha format. Only a picture
      // laid over the page with one alpha for all its pixels is drawn.
      if ((rop >> 24) != 0) {
        Report("has a bitmap with an alpha of each pixel: not drawn (EMR_ALPHABLEND)");
        return;
      }
      // The constant alpha is the third byte: 128 gives about 0.5. This field holds the blend and
      // not a raster operation, so a plain copy takes its place.
      opacity = static_cast<float>((rop >> 16) & 0xFF) / 255.0f;
      rop = kRopSourceCopy;
    }
    if (u32(88) == 0) {
      if (type != Record::kAlphaBlend) PaintWithoutBitmap(dest, rop);
      return;
    }
    place = {u32(84), u32(88), u32(92), u32(96), u32(80), {at(44), at(48), dest[2], dest[3]}};
    // EMR_BITBLT has no source size of its own and takes the destination's; the stretching records
    // give theirs after the common fields.
    if (type != Record::kBitBlt) place.source[2] = at(100), place.source[3] = at(104);
  } else {
    place = {u32(48), u32(52), u32(56), u32(60), u32(64), {at(32), at(36), at(40), at(44)}};
    dest[2] = type == Record::kStretchDIBits ? at(72) : at(40);
    dest[3] = type == Record::kStretchDIBits ? at(76) : at(44);
    rop = type == Record::kSetDIBitsToDevice ? kRopSourceCopy : u32(68);
    // Bits given a band at a time are drawn only whole.
    if (type == Record::kSetDIBitsToDevice && u32(68) != 0) {
      Report("has a bitmap given in bands: not drawn (EMR_SETDIBITSTODEVICE)");
      return;
    }
  }
  DecodedBitmap bitmap;
  std::string problem;
  if (!DecodeBitmap(record, size, place, bitmap, problem)) {
    Report(problem + " (" + BlitRecordName(type) + ")");
    return;
  }
  // An empty destination would collapse the matrix. Negative sizes pass: they reverse an axis and
  // so mirror the picture.
  if (dest[2] == 0 || dest[3] == 0) return;
  const double left = dest[0], top = dest[1];
  const double right = left + dest[2], bottom = top + dest[3];
  const DLPoint origin = ToPage(left, bottom);
  const DLPoint xEnd = ToPage(right, bottom);
  const DLPoint yEnd = ToPage(left, top);
  DLInsertEmbeddedRaster raster{};
  raster.matrixGiven = 1;
  const float w = static_cast<float>(bitmap.width), h = static_cast<float>(bitmap.height);
  // Each axis is divided by its pixel count to give the step of one pixel: 200 pixels across 5000
  // page units make 25. The translation is the picture's bottom left corner, where the first row
  // lies. DecodeBitmap returns at least one pixel each way, so neither divisor is zero.
  const float matrix[6] = {(xEnd.x - origin.x) / w, (xEnd.y - origin.y) / w, (yEnd.x - origin.x) / h,
                           (yEnd.y - origin.y) / h, origin.x, origin.y};
  std::copy(std::begin(matrix), std::end(matrix), raster.matrix);
  raster.opacity = opacity;
  raster.rop = rop;
  raster.width = bitmap.width;
  raster.height = bitmap.height;
  raster.stride = bitmap.stride;
  raster.bytesPerPixel = 3;
  raster.pixels = bitmap.pixels.data();
  sink_(TypeCode::kEmbeddedRaster, &raster);
}

// Fields beyond the record's end read as 0 here as well; code that reads the record directly
// checks the size first. Types without a case are skipped without a report.
void MetafilePlayer::Play(uint32_t type, const uint8_t* record, uint32_t size) {
  const auto at = [&](uint32_t offset) { return offset + 4 <= size ? I32At(record + offset) : 0; };
  switch (type) {
    case Record::kMapMode: state_.mapMode = at(8); break;
    case Record::kSetPolyFillMode: state_.fillMode = at(8); break;
    case Record::kWindowExt:
    case Record::kViewportExt: {
      // An extent of zero is refused, as the device refuses it.
      if (at(8) == 0 || at(12) == 0) break;
      double* extent = type == Record::kWindowExt ? state_.windowExt : state_.viewportExt;
      extent[0] = at(8);
      extent[1] = at(12);
      break;
    }
    case Record::kWindowOrg: state_.windowOrg[0] = at(8), state_.windowOrg[1] = at(12); break;
    case Record::kViewportOrg: state_.viewportOrg[0] = at(8), state_.viewportOrg[1] = at(12); break;
    case Record::kSetWorld:
    case Record::kModifyWorld: {
      if (size < 32) break;
      Matrix m{F32At(record + 8), F32At(record + 12), F32At(record + 16), F32At(record + 20), F32At(record + 24),
               F32At(record + 28)};
      const int mode = type == Record::kSetWorld ? 4 : at(32);
      const Matrix w = state_.world;
      // The order matters: for m doubling x and w adding 10, product(m, w) takes 3 to 3 * 2 + 10 =
      // 16, product(w, m) to (3 + 10) * 2 = 26.
      const auto product = [](const Matrix& a, const Matrix& b) {  // a then b
        return Matrix{a.m11 * b.m11 + a.m12 * b.m21, a.m11 * b.m12 + a.m12 * b.m22,
                      a.m21 * b.m11 + a.m22 * b.m21, a.m21 * b.m12 + a.m22 * b.m22,
                      a.dx * b.m11 + a.dy * b.m21 + b.dx, a.dx * b.m12 + a.dy * b.m22 + b.dy};
      };
      if (mode == 1) state_.world = Matrix{};
      if (mode == 2) state_.world = product(m, w);
      if (mode == 3) state_.world = product(w, m);
      if (mode == 4) state_.world = m;
      break;
    }
    case Record::kSaveDC: saved_.push_back(state_); break;
    case Record::kRestoreDC: {
      const int32_t relative = at(8);
      if (relative >= 0) break;
      // Counts back from the newest save: with three saved, -1 restores the third and -2 the
      // second. The restored entry and those after it are removed. A count beyond the saves
      // changes nothing.
      const uint64_t back = static_cast<uint64_t>(-static_cast<int64_t>(relative));  // the least number too
      if (back > saved_.size()) break;
      // The clip goes back with the state: the display list's clip holds the figures added since.
      const uint32_t clipChange = state_.clipChange;
      state_ = saved_[saved_.size() - back];
      saved_.resize(saved_.size() - back);
      // Equal numbers mean no clip change since the save, so the display list is already right and
      // nothing is resent.
      if (state_.clipChange != clipChange) SendClip();
      break;
    }
    case Record::kCreatePen:
    case Record::kExtCreatePen: {
      Object object;
      const bool extended = type == Record::kExtCreatePen;
      // The low four bits hold the line style, and only the null style matters here: a pen of
      // another style draws a solid line. The two record types keep the same fields at different
      // offsets.
      const uint32_t style = static_cast<uint32_t>(at(extended ? 28 : 12)) & 0xF;
      object.pen.visible = style != kNullPenStyle;
      object.pen.width = at(extended ? 32 : 16);
      Color(static_cast<uint32_t>(at(extended ? 40 : 24)), object.pen.color);
      objects_[static_cast<uint32_t>(at(8))] = object;
      break;
    }
    case Record::kCreateBrush: {
      Object object;
      object.kind = Object::kBrush;
      // Only the null style hides the brush; others, hatches among them, fill with the plain
      // colour.
      object.brush.visible = static_cast<uint32_t>(at(12)) != kNullBrushStyle;
      Color(static_cast<uint32_t>(at(16)), object.brush.color);
      objects_[static_cast<uint32_t>(at(8))] = object;
      break;
    }
    case Record::kCreateFont: {
      // The face name is 32 units of two bytes from offset 40, so it ends at 104. It may fill them
      // all without a terminating zero, which is why the loop has its own bound.
      if (size < 104) break;
      Object object;
      object.kind = Object::kFont;
      object.font.height = at(12);
      object.font.weight = at(28);
      object.font.italic = record[32] != 0;
      std::u16string face;
      for (int i = 0; i < 32; ++i) {
        const char16_t c = static_cast<char16_t>(record[40 + 2 * i] | (record[41 + 2 * i] << 8));
        if (c == 0) break;
        face += c;
      }
      if (!face.empty()) object.font.face = face;
      objects_[static_cast<uint32_t>(at(8))] = object;
      break;
    }
    case Record::kSelectObject: {
      const auto handle = static_cast<uint32_t>(at(8));
      if (handle & kStockObject) {
        SelectStock(handle & ~kStockObject);
      } else if (const auto found = objects_.find(handle); found != objects_.end()) {
        Apply(found->second);
      }
      break;
    }
    case Record::kDeleteObject: objects_.erase(static_cast<uint32_t>(at(8))); break;
    case Record::kTextColor: Color(static_cast<uint32_t>(at(8)), state_.textColor); break;
    case Record::kTextAlign: state_.textAlign = static_cast<uint32_t>(at(8)); break;
    case Record::kMoveTo:
      state_.current = DLPoint(static_cast<float>(at(8)), static_cast<float>(at(12)));
      if (inPath_) {
        // Opens a figure holding just this point, so that a following line continues from here and
        // not from the previous figure.
        path_.emplace_back(1, state_.current);
        closedFigures_.push_back(false);
      }
      break;
    case Record::kLineTo: {
      const DLPoint to(static_cast<float>(at(8)), static_cast<float>(at(12)));
      if (inPath_) {
        AddToPath({to}, false, false);
      } else {
        // Drawn from the old current point, so the point moves only afterwards. Inside a path
        // AddToPath moves it.
        Stroke({ToPage(state_.current.x, state_.current.y), ToPage(to.x, to.y)}, false);
        state_.current = to;
      }
      break;
    }
    case Record::kPolylineTo:
    case Record::kPolylineTo16:
    case Record::kPolyBezierTo:
    case Record::kPolyBezierTo16: {
      const bool small = type == Record::kPolylineTo16 || type == Record::kPolyBezierTo16;
      const bool bezier = type == Record::kPolyBezierTo || type == Record::kPolyBezierTo16;
      const std::vector<DLPoint> logical = ReadPoints(record, size, 24, small);
      if (inPath_) {
        AddToPath(logical, bezier, false);
        break;
      }
      const bool wasInPath = inPath_;
      inPath_ = true;
      // Outside a path the lists serve as scratch space: once emptied, AddToPath opens the figure
      // at the current point, and DrawPath strokes it and empties them again.
      path_.clear();
      closedFigures_.clear();
      AddToPath(logical, bezier, false);
      inPath_ = wasInPath;
      DrawPath(false, true);
      break;
    }
    case Record::kPolyline:
    case Record::kPolyline16:
    case Record::kPolygon:
    case Record::kPolygon16:
    case Record::kPolyBezier:
    case Record::kPolyBezier16: {
      const bool small = type == Record::kPolyline16 || type == Record::kPolygon16 || type == Record::kPolyBezier16;
      const bool bezier = type == Record::kPolyBezier || type == Record::kPolyBezier16;
      const bool closed = type == Record::kPolygon || type == Record::kPolygon16;
      const std::vector<DLPoint> logical = ReadPoints(record, size, 24, small);
      if (logical.empty()) break;
      const bool wasInPath = inPath_;
      // Inside a path the figure joins those collected so far, which must survive; outside it is
      // drawn alone and at once, filled only when it is a polygon.
      if (!wasInPath) {
        path_.clear();
        closedFigures_.clear();
      }
      AddToPath(logical, bezier, true);
      if (closed) closedFigures_.back() = true;
      if (!wasInPath) DrawPath(closed, true);
      break;
    }
    case Record::kPolyPolyline: PolyPoly(record, size, false, false); break;
    case Record::kPolyPolygon: PolyPoly(record, size, false, true); break;
    case Record::kPolyPolyline16: PolyPoly(record, size, true, false); break;
    case Record::kPolyPolygon16: PolyPoly(record, size, true, true); break;
    case Record::kRectangle:
    case Record::kEllipse: {
      const double l = at(8), t = at(12), r = at(16), b = at(20);
      std::vector<DLPoint> page;
      if (type == Record::kRectangle) {
        page = {ToPage(l, t), ToPage(r, t), ToPage(r, b), ToPage(l, b)};
      } else {
        // Each vertex is mapped on its own, so a rotated or skewed world matrix shapes the ellipse
        // correctly. Step 16 of 64 is a quarter turn and gives the middle of the side at b.
        for (int i = 0; i < kEllipseSteps; ++i) {
          const double angle = 2 * std::numbers::pi * i / kEllipseSteps;
          page.push_back(ToPage((l + r) / 2 + (r - l) / 2 * std::cos(angle), (t + b) / 2 + (b - t) / 2 * std::sin(angle)));
        }
      }
      Fill(page, true);
      break;
    }
    case Record::kBeginPath:
      inPath_ = true;
      path_.clear();
      closedFigures_.clear();
      break;
    // Ends collecting but keeps the figures for the fill, stroke or clip record that follows;
    // aborting discards them.
    case Record::kEndPath: inPath_ = false; break;
    case Record::kAbortPath:
      inPath_ = false;
      path_.clear();
      closedFigures_.clear();
      break;
    case Record::kCloseFigure:
      if (!closedFigures_.empty()) closedFigures_.back() = true;
      break;
    case Record::kFillPath: DrawPath(true, false); break;
    case Record::kStrokeAndFillPath: DrawPath(true, true); break;
    case Record::kStrokePath: DrawPath(false, true); break;
    case Record::kSelectClipPath: ClipToPath(static_cast<uint32_t>(at(8))); break;
    case Record::kIntersectClip: {
      const int32_t box[4] = {at(8), at(12), at(16), at(20)};
      ClipToRectangle(box);
      break;
    }
    case Record::kTextW: Text(record, size); break;
    case Record::kComment: GlyphComment(record, size); break;
    case Record::kBitBlt:
    case Record::kStretchBlt:
    case Record::kSetDIBitsToDevice:
    case Record::kStretchDIBits:
    case Record::kAlphaBlend: Blit(type, record, size); break;
    default: break;
  }
}

}  // namespace OXU::emf
