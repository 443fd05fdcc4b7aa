/*
 * Builds three fixed sample pages, a floor plan, a sheet of text and an embedded picture, as
 * records sent to a page through one writer. BuildDemoPage frames the work: header first, then one
 * builder, then the end. Pen, brush, line style and text settings stay in force in the writer
 * until changed, so the order of calls inside a builder matters and temporary settings are put
 * back. Shapes overlap on purpose, with backgrounds written before what lies on them.
 */
#include "hosts/demo/DemoPages.h"

#include <cmath>
#include <cstdint>
#include <vector>

#include "displaylist/elements/ZODDrawGradient.h"
#include "displaylist/elements/ZODRasterInsertRecords.h"
#include "displaylist/elements/ZODTypeCodes.h"
#include "hosts/render/PageRecordWriter.h"

namespace OXU {
namespace {

// At 0.01 inch per unit the page measures 11 by 8.5 inches. Y grows upwards: titles sit at 780 of
// 850.
constexpr float kPageWidth = 1100.0f;
constexpr float kPageHeight = 850.0f;
constexpr float kInchesPerUnit = 0.01f;

constexpr DLColor kInk{30, 30, 60};
constexpr DLColor kWall{60, 60, 60};
constexpr DLColor kAccent{200, 40, 40};
constexpr DLColor kWater{70, 130, 220};
constexpr DLColor kLawn{120, 190, 90};
constexpr DLColor kWood{210, 170, 110};

// Puts the weight back to 1 but leaves the 36-unit font set, so a builder has to choose its own
// font before its next text.
void Title(PageRecordWriter& w, const char16_t* text) {
  w.TextFont(u"Arial", 36.0f, kInk);
  w.TextWeight(2.0f);
  w.Text(text, DLPoint(60.0f, 780.0f), 0.0f);
  w.TextWeight(1.0f);
}

// Takes its look from the current pen, brush and line style; left must be below right and bottom
// below top to keep the corner order.
void Rectangle(PageRecordWriter& w, float left, float bottom, float right, float top, bool filled) {
  const DLPoint corners[4] = {{left, bottom}, {right, bottom}, {right, top}, {left, top}};
  if (filled) {
    w.Polygon(corners, 4, true);
  } else {
    w.Polyline(corners, 4, true);
  }
}

void BuildPlan(PageRecordWriter& w) {
  Title(w, u"Ground floor plan");

  // Lawn and terrace.
  w.PenColor(kWall);
  w.PenWidth(0.0f);
  w.SolidBrush(kLawn);
  Rectangle(w, 60, 60, 1040, 720, true);
  w.HatchBrush(kWood, 2);
  Rectangle(w, 700, 120, 980, 300, true);

  // The house: thick walls around, thinner inner walls.
  w.SolidBrush(DLColor(250, 248, 240));
  w.PenWidth(6.0f);
  // The filled house goes in before the inner walls, which its fill would otherwise cover.
  Rectangle(w, 120, 340, 940, 680, true);
  w.PenWidth(3.0f);
  w.Line(DLPoint(480, 340), DLPoint(480, 680));
  w.Line(DLPoint(120, 520), DLPoint(480, 520));
  w.Line(DLPoint(700, 340), DLPoint(700, 560));

  // Furniture outlines in dashes, a round table and chairs.
  w.PenColor(kAccent);
  w.PenWidth(2.0f);
  w.Linestyle(-2);
  Rectangle(w, 160, 380, 300, 480, false);
  w.Linestyle(-4);
  Rectangle(w, 540, 380, 660, 640, false);
  // Ends the dashes, which would otherwise carry over to the table and chairs.
  w.Linestyle(-1);
  w.SolidBrush(kWood);
  w.Circle(DLPoint(820, 460), 50.0f, true, true);
  // Six chairs, 60 degrees apart, on a circle of 75 around the table's centre. Chair 1 lands near
  // (857.5, 525); table radius 50 and chair radius 14 leave a gap of 11.
  for (int i = 0; i < 6; ++i) {
    const double a = i * 3.14159265 / 3.0;
    w.Circle(DLPoint(820.0f + static_cast<float>(75.0 * std::cos(a)), 460.0f + static_cast<float>(75.0 * std::sin(a))),
             14.0f, true, true);
  }

  // The pool: a shaded gradient with a dotted edge.
  const GradientLoaderVertex pool[4] = {{140, 110, 40, 90, 200, 0},
                                        {540, 110, 120, 200, 250, 0},
                                        {540, 280, 40, 90, 200, 0},
                                        {140, 280, 150, 220, 255, 0}};
  // Two triangles share the diagonal from corner 0 to corner 2 and together cover the pool; the
  // counts passed below must match both arrays.
  const int32_t triangles[6] = {0, 1, 2, 0, 2, 3};
  const GradientLoaderRecord gradient{pool, 4, triangles, 2};
  w.Insert(TypeCode::kGradient, &gradient);
  w.PenColor(kWater);
  w.PenWidth(3.0f);
  w.Linestyle(-3);
  Rectangle(w, 140, 110, 540, 280, false);
  w.Linestyle(-1);

  // A path of stepping stones and a north arrow.
  w.PenColor(kInk);
  w.PenWidth(0.0f);
  w.SolidBrush(DLColor(170, 170, 170));
  // The stones run from (600, 310) to (680, 130), between the pool's right edge at 540 and the
  // terrace's left edge at 700.
  for (int i = 0; i < 5; ++i) w.Circle(DLPoint(600.0f + i * 20.0f, 310.0f - i * 45.0f), 12.0f, true, true);
  // The fourth point lies 15 above the base line and cuts the notch in the arrow's tail.
  const DLPoint arrow[4] = {{1000, 640}, {1020, 700}, {1040, 640}, {1020, 655}};
  w.SolidBrush(kInk);
  w.Polygon(arrow, 4, true);

  w.TextFont(u"Arial", 18.0f, kInk);
  w.Text(u"Living", DLPoint(250, 600), 0.0f);
  w.Text(u"Kitchen", DLPoint(180, 500), 0.0f);
  w.Text(u"Dining", DLPoint(780, 600), 0.0f);
  w.Text(u"Pool", DLPoint(310, 190), 0.0f);
  w.Text(u"N", DLPoint(1012, 710), 0.0f);
}

void BuildText(PageRecordWriter& w) {
  Title(w, u"Text in TrueType faces");
  struct Line {
    const char16_t* face;
    float height;
    float weight;
    DLColor color;
    const char16_t* text;
  };
  const Line lines[] = {
      {u"Times New Roman", 28.0f, 1.0f, kInk, u"A serif face at 28 hundredths of an inch"},
      {u"Arial", 22.0f, 2.0f, kAccent, u"Bold sans-serif in red"},
      {u"Courier New", 20.0f, 1.0f, DLColor(20, 110, 60), u"Monospaced: 0123456789 {}[]()"},
      {u"Arial", 14.0f, 1.0f, kInk, u"Small print keeps its shape at every zoom of the view."},
      {u"Times New Roman", 40.0f, 1.0f, kWater, u"Large display type"},
  };
  // Each step down is the line's own height plus 45, so the lines start at 680, 607, 540, 475 and
  // 416.
  float y = 680.0f;
  for (const Line& line : lines) {
    w.TextFont(line.face, line.height, line.color);
    w.TextWeight(line.weight);
    w.Text(line.text, DLPoint(80.0f, y), 0.0f);
    y -= line.height + 45.0f;
  }
  w.TextWeight(1.0f);

  // Text along other directions.
  w.TextFont(u"Arial", 24.0f, kAccent);
  // Angles are in radians: pi/6 here, pi/2 for the upward text. The return to 0 keeps the caption
  // below level.
  w.TextOrientation(0.5235988f);
  w.Text(u"Rotated thirty degrees", DLPoint(650.0f, 250.0f), 0.0f);
  w.TextOrientation(1.5707963f);
  w.Text(u"Upwards", DLPoint(1020.0f, 200.0f), 0.0f);
  w.TextOrientation(0.0f);

  w.PenColor(kInk);
  w.PenWidth(0.0f);
  w.Line(DLPoint(80, 120), DLPoint(1020, 120));
  w.TextFont(u"Arial", 12.0f, kInk);
  w.Text(u"Each run is laid out by the page with the system's measuring and drawn through the screen renderer.",
         DLPoint(80, 95), 0.0f);
}

void BuildRaster(PageRecordWriter& w) {
  Title(w, u"An embedded raster image");
  // A 160 x 120 picture: colour bands with a sun and a checker floor.
  constexpr int kWidth = 160;
  constexpr int kHeight = 120;
  constexpr int kStride = kWidth * 3;
  std::vector<uint8_t> pixels(static_cast<size_t>(kStride) * kHeight);
  for (int row = 0; row < kHeight; ++row) {
    // Row 0 in memory is y = 119, the picture's lowest line, so y counts down from the top.
    const int y = kHeight - 1 - row;  // memory rows run bottom-up
    for (int x = 0; x < kWidth; ++x) {
      uint8_t r = static_cast<uint8_t>(90 + y);
      uint8_t g = static_cast<uint8_t>(140 + y / 2);
      uint8_t b = 250;
      const int dx = x - 110;
      const int dy = y - 35;
      // A disc of radius 20 around (110, 35); it ends well above the floor, which starts at y =
      // 80.
      if (dx * dx + dy * dy < 400) r = 255, g = 210, b = 40;
      if (y >= 80) {
        // Cells are 10 pixels wide and high: (0, 80) gives 0 + 8, even and dark; (10, 80) gives 1
        // + 8, odd and light.
        const bool dark = ((x / 10) + (y / 10)) % 2 == 0;
        r = dark ? 60 : 200;
        g = dark ? 120 : 230;
        b = dark ? 60 : 180;
      }
      uint8_t* p = &pixels[static_cast<size_t>(row) * kStride + static_cast<size_t>(x) * 3];
      // Bytes are stored blue, green, red.
      p[0] = b;
      p[1] = g;
      p[2] = r;
    }
  }
  DLInsertEmbeddedRaster raster{};
  raster.matrixGiven = 0;
  raster.origin[0] = 150.0f;
  raster.origin[1] = 150.0f;
  // The axis parts not set stay zero from the initializer, so the picture is neither turned nor
  // skewed. Both directions scale by 4 units a pixel: 640 / 160 and 480 / 120.
  raster.xAxis[0] = 640.0f;
  raster.yAxis[1] = 480.0f;
  raster.opacity = 1.0f;
  raster.rop = 0x00CC0020;  // copy
  raster.width = kWidth;
  raster.height = kHeight;
  raster.stride = kStride;
  raster.bytesPerPixel = 3;
  // The record points into the local vector, which must not be resized or released before Insert.
  raster.pixels = pixels.data();
  w.Insert(TypeCode::kEmbeddedRaster, &raster);

  w.PenColor(kInk);
  w.PenWidth(4.0f);
  // The corners follow from the origin and axes above, 150 + 640 = 790 and 150 + 480 = 630; change
  // them together.
  const DLPoint frame[4] = {{150, 150}, {790, 150}, {790, 630}, {150, 630}};
  w.Polyline(frame, 4, true);
  w.TextFont(u"Arial", 18.0f, kInk);
  w.Text(u"160 x 120 pixels, drawn 640 x 480 hundredths of an inch", DLPoint(150, 110), 0.0f);
}

}  // namespace

// Any number other than 1 or 2, zero and negatives included, gives the picture page.
void BuildDemoPage(int pageNumber, ZODPage& page) {
  PageRecordWriter w(page);
  w.Header(kPageWidth, kPageHeight, kInchesPerUnit);
  switch (pageNumber) {
    case 1: BuildPlan(w); break;
    case 2: BuildText(w); break;
    default: BuildRaster(w); break;
  }
  w.End();
}

}  // namespace OXU
