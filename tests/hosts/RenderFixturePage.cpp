#include "RenderFixturePage.h"

#include <cstdint>

#include "displaylist/elements/ZODDrawGradient.h"
#include "displaylist/elements/ZODDrawHyperLink.h"
#include "displaylist/elements/ZODDrawPointArrays.h"
#include "displaylist/elements/ZODDrawPointRun.h"
#include "displaylist/elements/ZODPropSetModifyClipRegion.h"
#include "displaylist/elements/ZODRasterInsertRecords.h"
#include "displaylist/elements/ZODTypeCodes.h"
#include "displaylist/document/PageRecordWriter.h"

namespace OXU::testing {
namespace {

using namespace Fixture;

// The page point of a device pixel of the 400-pixel rendering.
DLPoint At(int x, int y) { return DLPoint(x / 2.0f, 100.0f - y / 2.0f); }

}  // namespace

void BuildRenderFixturePage(ZODPage& page) {
  PageRecordWriter w(page);
  w.Header(200.0f, 100.0f, 0.01f);

  // A thin red line.
  w.PenColor(kRed);
  w.PenWidth(0.0f);
  w.Line(At(20, kThinLineRow), At(120, kThinLineRow));

  // A blue line 2 pixels wide in the built-in dash style.
  w.PenColor(kBlue);
  w.PenWidth(2.0f);
  w.Linestyle(-2);
  w.Line(At(20, kDashedRow), At(380, kDashedRow));
  w.Linestyle(-1);

  // A green open polyline: across, then down.
  w.PenColor(kGreen);
  w.PenWidth(0.0f);
  const DLPoint polyline[3] = {At(20, 60), At(kPolylineColumn, 60), At(kPolylineColumn, 90)};
  w.Polyline(polyline, 3, false);

  // A yellow square and a yellow disc.
  w.SolidBrush(kYellow);
  const DLPoint square[4] = {At(140, 60), At(200, 60), At(200, 100), At(140, 100)};
  w.Polygon(square, 4, false);
  w.Circle(At(kCircleCentreX, kCircleCentreY), 10.0f, true, false);

  // A magenta point and a cyan run carry their own colours and widths.
  DLInsertPoint point{At(kPointX, kPointY), {kMagenta.red, kMagenta.green, kMagenta.blue}, 4.0f, 0};
  w.Insert(TypeCode::kPoint, &point);
  DLInsertRun run{At(320, kRunRow), At(380, kRunRow), {kCyan.red, kCyan.green, kCyan.blue}, 1.0f};
  w.Insert(TypeCode::kRun, &run);

  // A triangle strip in the brush colour.
  const DLPoint strip[4] = {At(20, 120), At(80, 120), At(20, 160), At(80, 160)};
  const DLInsertPoints stripRecord{4, strip};
  w.Insert(TypeCode::kTriStrip, &stripRecord);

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
  w.Polygon(under, 4, false);
  const DLInsertModifyClipRegion unclip{ZODPropSetModifyClipRegion::kClear, 0, nullptr};
  w.Insert(TypeCode::kModifyClipRegion, &unclip);

  // TrueType text, laid out by the page with the system's measuring.
  // An embedded colour raster, orange on its left half and purple on its right.
  constexpr int kImageWidth = 16;
  constexpr int kImageHeight = 8;
  uint8_t pixels[kImageWidth * 3 * kImageHeight];
  for (int row = 0; row < kImageHeight; ++row) {
    for (int x = 0; x < kImageWidth; ++x) {
      const DLColor& c = x < kImageWidth / 2 ? kOrange : kPurple;
      uint8_t* p = pixels + (row * kImageWidth + x) * 3;
      p[0] = c.blue;
      p[1] = c.green;
      p[2] = c.red;
    }
  }
  DLInsertEmbeddedRaster raster{};
  const DLPoint corner = At(kRasterLeft, kRasterBottom);
  raster.origin[0] = corner.x;
  raster.origin[1] = corner.y;
  raster.xAxis[0] = (kRasterRight - kRasterLeft) / 2.0f;
  raster.yAxis[1] = (kRasterBottom - kRasterTop) / 2.0f;
  raster.opacity = 1.0f;
  raster.rop = 0x00CC0020;  // copy
  raster.width = kImageWidth;
  raster.height = kImageHeight;
  raster.stride = kImageWidth * 3;
  raster.bytesPerPixel = 3;
  raster.pixels = pixels;
  w.Insert(TypeCode::kEmbeddedRaster, &raster);

  w.TextFont(u"Arial", 10.0f, kDarkRed);
  w.Text(u"Oxu text", At(kTextLeft, kTextBaseline), 40.0f);
  w.End();
}

}  // namespace OXU::testing
