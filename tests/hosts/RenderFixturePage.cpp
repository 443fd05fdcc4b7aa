#include "RenderFixturePage.h"

#include <cstdint>

#include "displaylist/elements/ZODDrawEllipse.h"
#include "displaylist/elements/ZODDrawGradient.h"
#include "displaylist/elements/ZODDrawHyperLink.h"
#include "displaylist/elements/ZODDrawLineSegment.h"
#include "displaylist/elements/ZODDrawPointArrays.h"
#include "displaylist/elements/ZODDrawPointRun.h"
#include "displaylist/elements/ZODHeader.h"
#include "displaylist/elements/ZODPropSetModifyClipRegion.h"
#include "displaylist/elements/ZODTableDefineBrush.h"
#include "displaylist/elements/ZODTypeCodes.h"

namespace OXU::testing {
namespace {

using namespace Fixture;

class PageWriter {
 public:
  explicit PageWriter(ZODPage& page) : page_(page) {}

  void Insert(uint32_t code, const void* record) { page_.InsertRecord(code, const_cast<void*>(record)); }
  void PenColor(const DLColor& c) {
    const uint8_t bytes[3] = {c.red, c.green, c.blue};
    Insert(TypeCode::kPenColor, bytes);
  }
  void PenWidth(float width) { Insert(TypeCode::kPenWidth, &width); }
  void Linestyle(int32_t handle) { Insert(TypeCode::kLinestyle, &handle); }
  void SolidBrush(const DLColor& c) {
    DLInsertBrush brush{};
    brush.brushType = ZODTableDefineBrush::kSolid;
    brush.color[0] = c.red;
    brush.color[1] = c.green;
    brush.color[2] = c.blue;
    brush.handle = nextBrush_++;
    Insert(TypeCode::kDefineBrush, &brush);
    Insert(TypeCode::kBrush, &brush.handle);
  }
  void Points(uint32_t code, const DLPoint* points, int32_t count) {
    const DLInsertPoints record{count, points};
    Insert(code, &record);
  }
  void Flagged(uint32_t code, uint8_t flag, const DLPoint* points, int32_t count) {
    const DLInsertFlaggedPoints record{flag, count, points};
    Insert(code, &record);
  }

 private:
  ZODPage& page_;
  int32_t nextBrush_ = 1;
};

// The page point of a device pixel of the 400-pixel rendering.
DLPoint At(int x, int y) { return DLPoint(x / 2.0f, 100.0f - y / 2.0f); }

}  // namespace

void BuildRenderFixturePage(ZODPage& page) {
  PageWriter w(page);
  const float corners[4] = {0, 0, 200, 100};
  DLInsertHeader header{corners, 0.01f, u"in", 1, {255, 255, 255}, {0, 0, 0}, {0, 0, 0, 0, 0, 0, 0, 0}};
  w.Insert(TypeCode::kHeader, &header);

  // A thin red line.
  w.PenColor(kRed);
  w.PenWidth(0.0f);
  const DLInsertLineSegment thin{At(20, kThinLineRow), At(120, kThinLineRow)};
  w.Insert(TypeCode::kLineSegment, &thin);

  // A blue line 2 pixels wide in the built-in dash style.
  w.PenColor(kBlue);
  w.PenWidth(2.0f);
  w.Linestyle(-2);
  const DLInsertLineSegment dashed{At(20, kDashedRow), At(380, kDashedRow)};
  w.Insert(TypeCode::kLineSegment, &dashed);
  w.Linestyle(-1);

  // A green open polyline: across, then down.
  w.PenColor(kGreen);
  w.PenWidth(0.0f);
  const DLPoint polyline[3] = {At(20, 60), At(kPolylineColumn, 60), At(kPolylineColumn, 90)};
  w.Flagged(TypeCode::kPolyLine, 0, polyline, 3);

  // A yellow square and a yellow disc.
  w.SolidBrush(kYellow);
  const DLPoint square[4] = {At(140, 60), At(200, 60), At(200, 100), At(140, 100)};
  w.Flagged(TypeCode::kPolygon, 0, square, 4);
  DLInsertEllipse circle{};
  circle.first = At(kCircleCentreX, kCircleCentreY);
  circle.radiusX = circle.radiusY = 10.0f;
  circle.endAngle = 6.2831853f;
  circle.filled = 1;
  w.Insert(TypeCode::kEllipse, &circle);

  // A magenta point and a cyan run carry their own colours and widths.
  DLInsertPoint point{At(kPointX, kPointY), {kMagenta.red, kMagenta.green, kMagenta.blue}, 4.0f, 0};
  w.Insert(TypeCode::kPoint, &point);
  DLInsertRun run{At(320, kRunRow), At(380, kRunRow), {kCyan.red, kCyan.green, kCyan.blue}, 1.0f};
  w.Insert(TypeCode::kRun, &run);

  // A triangle strip in the brush colour.
  const DLPoint strip[4] = {At(20, 120), At(80, 120), At(20, 160), At(80, 160)};
  w.Points(TypeCode::kTriStrip, strip, 4);

  // A gradient triangle from red through green to blue.
  const DLPoint g0 = At(kGradientLeft, 120);
  const DLPoint g1 = At(kGradientLeft + 80, 120);
  const DLPoint g2 = At(kGradientLeft, 180);
  const GradientLoaderVertex vertices[3] = {
      {g0.x, g0.y, 255, 0, 0, 0}, {g1.x, g1.y, 0, 255, 0, 0}, {g2.x, g2.y, 0, 0, 255, 0}};
  const int32_t triangle[3] = {0, 1, 2};
  const GradientLoaderRecord gradient{vertices, 3, triangle, 1};
  w.Insert(TypeCode::kGradient, &gradient);

  // A hyperlink over the square: only the hit map sees it.
  const DLInsertHyperLink link{4, square, u"Square", u"https://example.com/square", 0};
  w.Insert(TypeCode::kHyperLink, &link);

  // A clip rectangle 2 pixels high (rows 170..172), a grey fill under it, and the clip removed.
  const DLPoint thinClip[4] = {At(220, 170), At(380, 170), At(380, 172), At(220, 172)};
  const DLInsertModifyClipRegion clip{ZODPropSetModifyClipRegion::kSet, 4, thinClip};
  w.Insert(TypeCode::kModifyClipRegion, &clip);
  w.SolidBrush(kGrey);
  const DLPoint under[4] = {At(210, 120), At(390, 120), At(390, 195), At(210, 195)};
  w.Flagged(TypeCode::kPolygon, 0, under, 4);
  const DLInsertModifyClipRegion unclip{ZODPropSetModifyClipRegion::kClear, 0, nullptr};
  w.Insert(TypeCode::kModifyClipRegion, &unclip);

  const char16_t* end = u"";
  w.Insert(TypeCode::kEnd, &end);
}

}  // namespace OXU::testing
