// The anti-aliased renderer's primitives, pens, brushes and the switches between anti-aliased
// and GDI drawing, checked on the pixels they leave.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <vector>

#include "geometry/CEvaluatableElipticalArcSegment.h"
#include "geometry/DLLinestyle.h"
#include "platform/gdi/Gdi.h"
#include "render/GDIPlusRendererFixture.h"
#include "render/HitRegion.h"
#include "render/RasterInk.h"

namespace OXU {
namespace {

using testing::GDIPlusRendererFixture;

constexpr DLColor kBlack{0, 0, 0};
constexpr DLColor kWhite{255, 255, 255};
constexpr DLColor kBlue{0, 0, 200};
constexpr double kPi = 3.141592653589793;

class GDIPlusRendererTest : public GDIPlusRendererFixture {
 protected:
  // Pixels of a rectangle whose every channel lies strictly between ink and paper.
  int BlendedIn(int left, int top, int right, int bottom, const DLColor& ink) const {
    // A pixel counts when it differs from both pure colours, so the area should hold one ink on
    // white: a second ink would count as blended.
    int blended = 0;
    for (int y = top; y < bottom; ++y)
      for (int x = left; x < right; ++x) blended += Pixel(x, y) != kWhite && Pixel(x, y) != ink;
    return blended;
  }
};

// A slanted line, a triangle and a disc: the shapes with edges that GDI draws in steps.
void DrawEdges(ZODRenderer& r) {
  // Pen and brush share one ink, because the blend count takes only black and white as pure
  // colours.
  r.SetPenColor(&kBlack);
  r.SetBrushColor(&kBlack);
  const DLPoint line[2] = {GDIPlusRendererFixture::Page(10, 10), GDIPlusRendererFixture::Page(90, 40)};
  r.DrawPolyLine(line, 2, false, nullptr);
  const DLPoint triangle[3] = {GDIPlusRendererFixture::Page(100, 90), GDIPlusRendererFixture::Page(140, 20),
                               GDIPlusRendererFixture::Page(190, 80)};
  r.DrawPolygon(triangle, 3, true, nullptr);
  CEvaluatableElipticalArcSegment disc;
  const DLPoint centre = GDIPlusRendererFixture::Page(40, 70);
  // A full sweep with equal radii makes a circle, which DrawEllipse draws itself. Radius 15 about
  // row 70 spans rows 55 to 85, clear of the line above, which ends at row 40.
  disc.SetArc(15, 15, 0.0, 0.0, 2 * kPi, false, centre.x, centre.y);
  r.DrawEllipse(&disc, true, true);
}

TEST_F(GDIPlusRendererTest, EdgesBlendWhereGdiStepsAndInkStaysInPlace) {
  CColorRasterImageDC gdi;
  CColorRasterImageDC smooth;
  DrawWithGdi(gdi, DrawEdges);
  DrawSmooth(smooth, [](CDLGDIPlusRenderer& r) { DrawEdges(r); });
  // Both limits are needed: if the two renderers drew alike, one of these checks would fail.
  EXPECT_EQ(CountBlended(gdi, 0, 0, kWidth, kHeight, kBlack), 0);
  EXPECT_GT(CountBlended(smooth, 0, 0, kWidth, kHeight, kBlack), 150);
  // Both argument orders are checked, each with its own limit, as the distance from one raster to
  // the other need not equal the distance back.
  EXPECT_LE(InkDistance(gdi, smooth, 3), 1);
  EXPECT_LE(InkDistance(smooth, gdi, 3), 2);
}

// Kind and quality are not fixed for the class: read through the base interface, they follow
// whatever is drawing at the moment. Quality is 50 while GDI+ draws and 100 once a raster
// operation other than copy has handed over to GDI.
TEST_F(GDIPlusRendererTest, RendererKindAndQualityFollowTheActiveSwitch) {
  EXPECT_TRUE(Smooth().IsGdiPlusActive());
  EXPECT_NE(Smooth().GetGraphics(), nullptr);
  EXPECT_EQ(renderer.GetRendererKind(), ZODRenderer::kGdiPlusRenderer);
  EXPECT_EQ(renderer.GetQuality(), 50);
  renderer.SetROPCode(R2_NOTXORPEN);
  EXPECT_FALSE(Smooth().IsGdiPlusActive());
  EXPECT_EQ(renderer.GetRendererKind(), ZODRenderer::kGdiRenderer);
  EXPECT_EQ(renderer.GetQuality(), 100);
}

TEST_F(GDIPlusRendererTest, NonCopyRasterOperationDrawsWithGdiUntilCopyIsBack) {
  renderer.SetPenColor(&kBlack);
  renderer.SetROPCode(R2_NOTXORPEN);
  const DLPoint slanted[2] = {Page(10, 10), Page(90, 40)};
  renderer.DrawLineSegment(&slanted[0], &slanted[1], nullptr);
  EXPECT_EQ(BlendedIn(0, 0, 100, 50, kBlack), 0);  // not-xor of black on white: black, no grey
  // The line runs from column 10 to 90, so more than 70 inked pixels means that nearly all of its
  // 80 columns were drawn.
  EXPECT_GT(InkIn(0, 0, 100, 50), 70);
  // Rasters drawn inside the long section, and the stipple mode switched on and off, leave it
  // open.
  renderer.DrawRaster(nullptr, nullptr, nullptr, 1.0f, 0, nullptr);
  renderer.SetStippleMode(true);
  // Leaving stipple mode otherwise brings GDI+ back, but the not-xor operation is still set here,
  // so GDI has to stay in charge.
  renderer.SetStippleMode(false);
  EXPECT_FALSE(Smooth().IsGdiPlusActive());

  renderer.SetROPCode(R2_COPYPEN);
  EXPECT_TRUE(Smooth().IsGdiPlusActive());
  // The second line lies wholly in the right half, apart from the first, so the blended pixels
  // counted there come from drawing after the switch back.
  const DLPoint again[2] = {Page(110, 10), Page(190, 40)};
  renderer.DrawLineSegment(&again[0], &again[1], nullptr);
  EXPECT_GT(BlendedIn(100, 0, 200, 50, kBlack), 20);
}

TEST_F(GDIPlusRendererTest, SegmentShorterThanAPixelLeavesAMarkToTheRight) {
  renderer.SetPenColor(&kBlack);
  // The segment measures only 0.3 by 0.2 pixels. The dashed style is tried as well, since a mark
  // this short must not get lost in a gap of the pattern.
  for (int index : {kLinestyleSolid, kLinestyleBuiltInDash}) {
    SCOPED_TRACE(index);
    target.Fill(0xFFFFFF);
    renderer.SetLinestyleIndex(index);
    const DLPoint from(50.2f, 50.2f);
    const DLPoint to(50.5f, 50.4f);
    DLRect box;
    renderer.DrawLineSegment(&from, &to, &box);
    EXPECT_GT(InkIn(49, 48, 53, 52), 0);
    // Equal counts for the whole raster and for the 6 x 6 window around the segment mean that no
    // ink strays elsewhere.
    EXPECT_EQ(InkIn(0, 0, kWidth, kHeight), InkIn(48, 47, 54, 53));
    EXPECT_EQ(box.minX, 50);
    EXPECT_EQ(box.maxX, 51);  // the mark's end, one to the right
  }
}

TEST_F(GDIPlusRendererTest, LongPointListsDrawAsOnePathLikeShortOnes) {
  // A half disc of 1000 points, whose closing edge is its diameter, and the same shape with one
  // more point in the middle of that edge.
  std::vector<DLPoint> shape;
  for (int i = 0; i < 1000; ++i) {
    // Dividing by 999 puts the last of the 1000 points at the angle pi, so the arc runs from (140,
    // 20) over about (100, 60) to (60, 20).
    const double a = kPi * i / 999;
    shape.emplace_back(static_cast<float>(100 + 40 * std::cos(a)), static_cast<float>(20 + 40 * std::sin(a)));
  }
  std::vector<DLPoint> longer = shape;
  // The extra point is the midpoint of the diameter, about (100, 20). It leaves the outline alone
  // and only raises the count from 1000 to 1001.
  longer.emplace_back((shape.back().x + shape.front().x) / 2, (shape.back().y + shape.front().y) / 2);
  auto draw = [](const std::vector<DLPoint>& points) {
    // The points are captured by reference, which holds because both vectors outlive the
    // DrawSmooth calls that run the callback.
    return [&points](CDLGDIPlusRenderer& r) {
      r.SetPenColor(&kBlack);
      r.SetBrushColor(&kBlue);
      r.DrawPolygon(points.data(), static_cast<int>(points.size()), true, nullptr);
    };
  };
  CColorRasterImageDC polygon;
  CColorRasterImageDC path;
  DrawSmooth(polygon, draw(shape));
  DrawSmooth(path, draw(longer));
  int differing = 0;
  int worst = 0;
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x) {
      const DLColor a = PixelAt(polygon, x, y);
      const DLColor b = PixelAt(path, x, y);
      // The difference of two pixels is that of their worst channel. The rasters need not be
      // identical: fewer than 10 pixels may differ, and none by more than 8 levels.
      const int d = std::max({std::abs(a.red - b.red), std::abs(a.green - b.green), std::abs(a.blue - b.blue)});
      differing += d > 0;
      worst = std::max(worst, d);
    }
  }
  EXPECT_LE(worst, 8);
  EXPECT_LT(differing, 10);
  // Page y runs upwards and rows run downwards, so the diameter at y 20 lies on row 80 and the arc
  // rises to row 40. The point (100, 60) is therefore well inside the half disc.
  EXPECT_EQ(PixelAt(path, 100, 60), kBlue);
  EXPECT_NE(PixelAt(path, 80, 80), kWhite);  // the diameter is outlined
}

TEST_F(GDIPlusRendererTest, OpaqueFillsAreOutlinedInTheirBrushTranslucentOnesAreNot) {
  // An axis-parallel square on whole pixels fills exactly its pixels; the outline in the
  // brush's colour reaches half a pixel beyond.
  const DLPoint square[4] = {Page(20, 20), Page(60, 20), Page(60, 60), Page(20, 60)};
  struct Case {
    uint8_t alpha;
    bool outlined;
  };
  for (const Case c : {Case{255, true}, Case{128, false}}) {
    SCOPED_TRACE(static_cast<int>(c.alpha));
    target.Fill(0xFFFFFF);
    const GdiPlusBrush brush = CDLGDIPlusRenderer::MakeSolidBrush(RGB(0, 0, 200), c.alpha);
    EXPECT_EQ(CDLGDIPlusRenderer::IsTranslucentSolidBrush(brush.get()), !c.outlined);
    // There is no pen, so ink outside the square can come only from the outline made with the
    // brush.
    Smooth().DrawPointList(nullptr, brush.get(), square, 4, true, false, nullptr);
    // The square begins at column 20, so ink in column 19 shows the outline.
    EXPECT_EQ(Pixel(19, 40) != kWhite, c.outlined);
    // At alpha 128 the white paper shows through: the centre is inked but is not the pure blue
    // that an opaque brush leaves.
    EXPECT_EQ(Pixel(40, 40) == kBlue, c.outlined);
    EXPECT_NE(Pixel(40, 40), kWhite);
  }
  // A hatch brush is outlined too.
  target.Fill(0xFFFFFF);
  renderer.SetBrushHatch(&kBlue, 4, false, &kWhite);
  Smooth().DrawPointList(nullptr, Smooth().RealizeGdiPlusBrush(), square, 4, true, false, nullptr);
  EXPECT_GT(InkIn(19, 20, 20, 60), 0);
}

// A dotted leader far smaller than the screen: a hundred black squares 0.3 pixels wide, 0.8
// pixels apart, as the dots of a table of contents come out in a thumbnail. Drawn as polygons or
// as path elements, together they leave about the ink they cover, not a bar: the outline that
// closes seams between fills would give every dot a pixel of its own.
TEST_F(GDIPlusRendererTest, SpecksOfFillLeaveTheInkTheyCover) {
  constexpr int kDots = 100;
  constexpr float kSide = 0.3f, kPitch = 0.8f;
  const auto dot = [](int i, DLPoint corners[4]) {
    // The dots run from x 20 to 99.5, and each lies within a single pixel row, so all their ink
    // falls inside the area summed below.
    const float x = 20.0f + i * kPitch, y = 50.35f;
    corners[0] = DLPoint(x, y);
    corners[1] = DLPoint(x + kSide, y);
    corners[2] = DLPoint(x + kSide, y + kSide);
    corners[3] = DLPoint(x, y + kSide);
  };
  const auto asPolygons = [&] {
    for (int i = 0; i < kDots; ++i) {
      DLPoint corners[4];
      dot(i, corners);
      renderer.DrawPolygon(corners, 4, false, nullptr);
    }
  };
  const auto asPaths = [&] {
    CPathifier* pathifier = renderer.GetPathifier();
    for (int i = 0; i < kDots; ++i) {
      DLPoint corners[4];
      dot(i, corners);
      pathifier->BeginPath(static_cast<const DLMatrix*>(nullptr), false);
      for (const DLPoint& corner : corners) pathifier->AddPoint(corner);
      pathifier->EndFigure(true);
      pathifier->EndPath(true, false, false, ClipOperation::Set);
    }
    // GDI+ may still hold drawing back; the synchronous flush finishes it before the pixels are
    // read straight from the raster.
    GdipFlush(Smooth().GetGraphics(), FlushIntentionSync);
  };
  // 100 x 0.3 x 0.3 makes 9 pixels of ink, so the sum must lie between 2.25 and 18. A solid bar
  // one pixel high under all the dots would come to about 80.
  const double covered = kDots * kSide * kSide;
  for (const auto& draw : {std::function<void()>(asPolygons), std::function<void()>(asPaths)}) {
    target.Fill(0xFFFFFF);
    renderer.SetBrushColor(&kBlack);
    draw();
    double ink = 0.0;
    // Each pixel adds its darkness, from 0 for white to 1 for black: a grey of 204 adds 0.2.
    // Merely counting inked pixels would make faint dots look like a bar.
    for (int y = 45; y < 55; ++y)
      for (int x = 15; x < 110; ++x) ink += (255 - Pixel(x, y).red) / 255.0;
    EXPECT_GT(ink, covered * 0.25) << "the dots vanished";
    EXPECT_LT(ink, covered * 2.0) << "the dots spread into a bar";
  }
}

TEST_F(GDIPlusRendererTest, AlphaSwitchesTheCompositingQuality) {
  auto quality = [this] {
    GpCompositingQuality q = CompositingQualityInvalid;
    GdipGetCompositingQuality(Smooth().GetGraphics(), &q);
    return q;
  };
  EXPECT_EQ(quality(), CompositingQualityHighQuality);
  renderer.SetAlpha(0.5f);
  EXPECT_EQ(quality(), CompositingQualityAssumeLinear);
  // 0.5 x 255 is 127.5, which is cut to 127 and not rounded up.
  EXPECT_EQ(Smooth().GetAlphaByte(), 127);
  renderer.SetAlpha(1.0f);
  EXPECT_EQ(quality(), CompositingQualityHighQuality);

  // The quality switch is set between two draws, and the new setting shows once BeginDraw has run
  // again.
  renderer.EndDraw(dc);
  Smooth().SetHighQuality(false);
  renderer.BeginDraw(dc);
  EXPECT_EQ(quality(), CompositingQualityHighSpeed);
  // An alpha of 1 brings high-quality compositing back even though high quality was switched off,
  // so the last call decides.
  renderer.SetAlpha(1.0f);
  EXPECT_EQ(quality(), CompositingQualityHighQuality);
}

TEST_F(GDIPlusRendererTest, StippleModeHandsOverToGdiAndTheClipSurvives) {
  const DLPoint clip[4] = {Page(20, 20), Page(80, 20), Page(80, 80), Page(20, 80)};
  renderer.ModifyClipRegion(0, 4, clip);
  renderer.SetStippleMode(true);
  EXPECT_FALSE(Smooth().IsGdiPlusEnabled());
  EXPECT_FALSE(Smooth().IsGdiPlusActive());
  renderer.SetBrushColor(&kBlue);
  const DLPoint everything[4] = {Page(0, 0), Page(199, 0), Page(199, 99), Page(0, 99)};
  renderer.DrawPolygon(everything, 4, false, nullptr);
  // Equal counts for the whole view and for the clip box mean that no ink fell outside the box.
  EXPECT_EQ(InkIn(0, 0, kWidth, kHeight), InkIn(20, 20, 80, 80));  // GDI drew inside the clip
  EXPECT_LT(InkIn(20, 20, 80, 80), 60 * 60);                        // a checkerboard

  renderer.SetStippleMode(false);
  EXPECT_TRUE(Smooth().IsGdiPlusActive());
  target.Fill(0xFFFFFF);
  renderer.DrawPolygon(everything, 4, false, nullptr);
  // The clip was set under GDI+, went through the GDI section and must still cut now: column 50 is
  // inside 20 to 80, columns 10 and 90 are not.
  EXPECT_EQ(Pixel(50, 50), kBlue);
  EXPECT_EQ(Pixel(10, 50), kWhite);
  EXPECT_EQ(Pixel(90, 50), kWhite);
}

TEST_F(GDIPlusRendererTest, DashPatternsFollowTheLineStyle) {
  // The scale multiplies the pattern before it is judged. The fine one becomes 2 and 2 at scale 4
  // and counts as dashed; the coarse one shrinks to 1 and 0.5 at scale 0.25 and is drawn solid, as
  // the fine one is at scale 1.
  const DLLinestyle fine({0.5f, 0.5f});
  const DLLinestyle coarse({4.0f, 2.0f});
  struct Case {
    int index;
    const DLLinestyle* pattern;
    float scale;
    bool dashed;
  };
  // Pattern objects go with index 0.
  for (const Case c : {Case{kLinestyleSolid, nullptr, 1, false}, Case{kLinestyleBuiltInDash, nullptr, 1, true},
                       Case{kLinestyleBuiltInDot, nullptr, 1, true}, Case{kLinestyleCloud, nullptr, 1, true},
                       Case{kLinestyleDashed, nullptr, 1, false}, Case{kLinestyleDashed, &coarse, 1, true},
                       Case{kLinestyleDashed, &fine, 1, false}, Case{kLinestyleDashed, &fine, 4, true},
                       Case{kLinestyleDashed, &coarse, 0.25f, false}}) {
    SCOPED_TRACE(::testing::Message() << c.index << " scale " << c.scale);
    renderer.SetLinestyleScale(c.scale);
    if (c.pattern != nullptr) {
      renderer.SetLinestylePattern(c.pattern);
    } else {
      renderer.SetLinestyleIndex(c.index);
    }
    // The pen is realized before the dash state is asked for, so that the answer belongs to the
    // settings just made.
    ASSERT_NE(Smooth().RealizeGdiPlusPen(), nullptr);
    EXPECT_EQ(Smooth().IsDashActive(), c.dashed);
  }
}

TEST_F(GDIPlusRendererTest, LineEndsAreCappedAlikeOrFlat) {
  struct Case {
    int start;
    int end;
    bool beyondStart;
  };
  // Caps of their own kinds, or differing ones, leave flat ends: line-end markers draw them.
  for (const Case c : {Case{0, 0, false}, Case{1, 1, true}, Case{2, 2, true}, Case{1, 2, false}, Case{5, 5, false}}) {
    SCOPED_TRACE(::testing::Message() << c.start << " " << c.end);
    target.Fill(0xFFFFFF);
    renderer.SetPenColor(&kBlack);
    renderer.SetPenWidth(6.0f);
    renderer.SetEndcapStyleStart(c.start);
    renderer.SetEndcapStyleEnd(c.end);
    const DLPoint line[2] = {Page(50, 50), Page(150, 50)};
    renderer.DrawLineSegment(&line[0], &line[1], nullptr);
    EXPECT_EQ(InkIn(45, 45, 49, 56) > 0, c.beyondStart);
    // The middle of the line must be inked, so a missing cap can't simply mean that nothing was
    // drawn.
    EXPECT_EQ(Pixel(100, 50), kBlack);
  }
}

TEST_F(GDIPlusRendererTest, HiddenLineStyleStrokesNothing) {
  renderer.SetPenColor(&kBlack);
  renderer.SetLinestyleIndex(kLinestyleInvisible);
  // A null pen stands for nothing to stroke, so code that uses the realized pen has to allow for
  // it.
  EXPECT_EQ(Smooth().RealizeGdiPlusPen(), nullptr);
  const DLPoint line[3] = {Page(10, 10), Page(90, 40), Page(150, 10)};
  DLRect box;
  renderer.DrawLineSegment(&line[0], &line[1], &box);
  renderer.DrawPolyLine(line, 3, true, nullptr);
  renderer.DrawLineGroup(line, 2, nullptr);
  EXPECT_EQ(InkIn(0, 0, kWidth, kHeight), 0);
  // The box is reported although nothing was drawn: 90 is the far end of the segment. The two
  // later calls pass no box and leave it alone.
  EXPECT_EQ(box.maxX, 90);
}

TEST_F(GDIPlusRendererTest, EllipsesAreDrawnDirectlyOnlyAsSolidCircles) {
  auto arc = [](float rx, float ry, double sweep) {
    CEvaluatableElipticalArcSegment made;
    const DLPoint centre = Page(100, 50);
    made.SetArc(rx, ry, 0.0, 0.0, sweep, false, centre.x, centre.y);
    return made;
  };
  // The first case is the full solid circle, and each case with a false answer changes just one
  // thing in it: the second radius, the sweep, the line style or the brush.
  struct Case {
    float rx;
    float ry;
    double sweep;
    int linestyle;
    int brushKind;
    bool answer;
  };
  for (const Case c : {Case{20, 20, 2 * kPi, kLinestyleSolid, kBrushSolid, true},
                       Case{20, 20, 2 * kPi, kLinestyleSolid, kBrushNull, true},
                       Case{20, 12, 2 * kPi, kLinestyleSolid, kBrushSolid, false},
                       Case{20, 20, kPi, kLinestyleSolid, kBrushSolid, false},
                       Case{20, 20, 2 * kPi, kLinestyleBuiltInDash, kBrushSolid, false},
                       Case{20, 20, 2 * kPi, kLinestyleSolid, kBrushHatch, false}}) {
    SCOPED_TRACE(::testing::Message() << c.rx << " " << c.ry << " " << c.sweep << " " << c.linestyle << " "
                                      << c.brushKind);
    target.Fill(0xFFFFFF);
    // Line style and brush stay set on the renderer from one case to the next, so every pass sets
    // both.
    renderer.SetLinestyleIndex(c.linestyle);
    if (c.brushKind == kBrushHatch) {
      renderer.SetBrushHatch(&kBlue, 1, false, &kWhite);
    } else if (c.brushKind == kBrushNull) {
      renderer.SetBrushNull();
    } else {
      renderer.SetBrushColor(&kBlue);
    }
    CEvaluatableElipticalArcSegment e = arc(c.rx, c.ry, c.sweep);
    EXPECT_EQ(renderer.DrawEllipse(&e, true, true), c.answer);
    // A false answer must also leave the raster untouched; otherwise a caller that then draws the
    // curve another way would draw over a partial one.
    EXPECT_EQ(InkIn(0, 0, kWidth, kHeight) > 0, c.answer);
  }
  // The last true case drew the rim only; a solid brush fills the disc.
  target.Fill(0xFFFFFF);
  renderer.SetLinestyleIndex(kLinestyleSolid);
  renderer.SetBrushColor(&kBlue);
  CEvaluatableElipticalArcSegment e = arc(20, 20, 2 * kPi);
  ASSERT_TRUE(renderer.DrawEllipse(&e, true, true));
  EXPECT_EQ(Pixel(100, 50), kBlue);
  // The radius of 20 about row 50 ends at row 30, so row 25 must still be paper.
  EXPECT_EQ(Pixel(100, 25), kWhite);
}

TEST_F(GDIPlusRendererTest, GradientCornerBeyondThePointsTakesTheFirstPoint) {
  // The fourth point is in no expected triangle. Were the index 7 brought down to the last point
  // instead of the first, the corner would go to (5, 5) and both the picture and the box would
  // change.
  const DLPoint points[4] = {Page(20, 80), Page(180, 80), Page(100, 10), Page(5, 5)};
  const uint8_t red[4] = {255, 0, 0, 9};
  const uint8_t green[4] = {0, 255, 0, 9};
  const uint8_t blue[4] = {0, 0, 255, 9};
  auto draw = [&](const uint32_t* triangle, DLRect* box) {
    // Captured by copy, because triangle and box are parameters of the outer lambda and are gone
    // when the returned one runs.
    return [=](CDLGDIPlusRenderer& r) { r.DrawGradient(points, red, green, blue, 4, triangle, 1, box); };
  };
  const uint32_t named[3] = {1, 2, 0};
  const uint32_t beyond[3] = {1, 2, 7};
  CColorRasterImageDC expected;
  CColorRasterImageDC actual;
  DLRect box;
  DrawSmooth(expected, draw(named, nullptr));
  DrawSmooth(actual, draw(beyond, &box));
  // Both index lists mean the same three corners in the same order, so the rasters must agree byte
  // for byte, with no tolerance.
  EXPECT_EQ(std::memcmp(expected.GetBits(), actual.GetBits(), static_cast<size_t>(expected.GetStride()) * kHeight), 0);
  EXPECT_GT(PixelAt(actual, 100, 60).green, 40);
  EXPECT_EQ(PixelAt(actual, 10, 10), kWhite);
  // The box covers the three corners used and not the fourth point, whose x of 5 would lower the
  // minimum. It is in pixels: the rows 10 and 80, not the page's upward y.
  EXPECT_EQ(box.minX, 20);
  EXPECT_EQ(box.maxX, 180);
  EXPECT_EQ(box.minY, 10);
  EXPECT_EQ(box.maxY, 80);
}

TEST_F(GDIPlusRendererTest, LineGroupsDrawSeparateSegmentsAndReportTheirCommonBox) {
  renderer.SetPenColor(&kBlack);
  const DLPoint pairs[4] = {Page(10, 10), Page(40, 10), Page(120, 70), Page(160, 90)};
  DLRect box;
  // The count is of points, not of segments: 4 points make 2 lines.
  renderer.DrawLineGroup(pairs, 4, &box);
  EXPECT_GT(InkIn(10, 8, 41, 12), 25);
  EXPECT_GT(InkIn(118, 68, 162, 92), 30);
  // Drawn as one polyline, the points would also be joined from (40, 10) to (120, 70), right
  // across these columns.
  EXPECT_EQ(InkIn(50, 0, 110, kHeight), 0);  // nothing joins the two
  EXPECT_EQ(box.minX, 10);
  EXPECT_EQ(box.maxX, 160);
  EXPECT_EQ(box.minY, 10);
  EXPECT_EQ(box.maxY, 90);
}

TEST_F(GDIPlusRendererTest, FiguresInsideAHitRegionArePaintedIntoTheHitMap) {
  HitRegion region;
  renderer.BeginHitRegion(&region);
  renderer.SetBrushColor(&kBlue);
  const DLPoint square[4] = {Page(20, 20), Page(60, 20), Page(60, 60), Page(20, 60)};
  renderer.DrawPolygon(square, 4, false, nullptr);
  const DLPoint line[2] = {Page(100, 30), Page(180, 30)};
  renderer.DrawLineSegment(&line[0], &line[1], nullptr);
  renderer.EndHitRegion();
  EXPECT_EQ(HitAt(40, 40), 0u);
  EXPECT_EQ(HitAt(140, 30), 0u);
  // Column 90 lies between the square, which ends at 60, and the line, which starts at 100, so the
  // map must still hold its white there.
  EXPECT_EQ(HitAt(90, 40), 0xFFFFFFu);
}

// A click on a cloud's visible outline picks the cloud: every pixel its bumps darken lies within
// two pixels of the hit map, also when the cloud reaches past the window, as it does zoomed in.
TEST_F(GDIPlusRendererTest, TheHitMapFollowsTheCloudsDrawnBumps) {
  struct Case {
    const char* name;
    std::vector<DLPoint> outline;
  };
  // In the second case only the right side, at column 170, and the bottom, at row 80, cross the
  // window; the other two sides are far outside it.
  const Case cases[] = {
      {"inside", {Page(20, 15), Page(180, 15), Page(180, 85), Page(20, 85)}},
      {"past the window", {Page(-400, -150), Page(170, -150), Page(170, 80), Page(-400, 80)}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    target.Fill(0xFFFFFF);
    // The hit map is cleared for each case too, or marks left by the first cloud could hide a miss
    // in the second.
    hitMap.Fill(0xFFFFFF);
    HitRegion region;
    renderer.BeginHitRegion(&region);
    renderer.SetPenColor(&kBlack);
    renderer.SetLinestyleIndex(kLinestyleCloud);
    renderer.SetLinestyleJustificationMethod(2);
    renderer.SetMarkupHint(11);
    renderer.DrawPolyLine(c.outline.data(), static_cast<int>(c.outline.size()), true, nullptr);
    renderer.EndHitRegion();
    GdipFlush(Smooth().GetGraphics(), FlushIntentionSync);
    int inked = 0;
    int missed = 0;
    // The margin of two pixels keeps the search around each pixel inside the raster.
    for (int y = 2; y + 2 < kHeight; ++y) {
      for (int x = 2; x + 2 < kWidth; ++x) {
        // Only clearly dark pixels count; the pale edges that anti-aliasing leaves are skipped.
        if (Pixel(x, y).red > 96) continue;
        ++inked;
        bool near = false;
        // Searches the 5 x 5 pixels around this one and stops at the first that is marked in the
        // hit map.
        for (int dy = -2; dy <= 2 && !near; ++dy)
          for (int dx = -2; dx <= 2 && !near; ++dx) near = HitAt(x + dx, y + dy) != 0xFFFFFFu;
        missed += !near;
      }
    }
    // Without this check a cloud that drew nothing would pass, as it would have no misses either.
    EXPECT_GT(inked, 30);
    EXPECT_EQ(missed, 0);
  }
}

TEST_F(GDIPlusRendererTest, HighlightsAndMarkupFillsAreTranslucentOutlinesOpaque) {
  const DLPoint left[4] = {Page(10, 20), Page(60, 20), Page(60, 70), Page(10, 70)};
  // Half red over white leaves red at 255 and takes green down to about 127, so green is the
  // channel that shows the blend; the wide limits leave room for the way it is computed.
  renderer.FillHighlightPolygon(left, 4, 255, 0, 0, nullptr);
  const DLColor highlight = Pixel(35, 45);
  EXPECT_EQ(highlight.red, 255);
  EXPECT_GT(highlight.green, 60);  // half red over white
  EXPECT_LT(highlight.green, 200);

  const DLPoint right[4] = {Page(80, 20), Page(130, 20), Page(130, 70), Page(80, 70)};
  renderer.DrawMarkupPolyline(right, 4, true, true, &kBlack, &kBlue, 3.0f, nullptr);
  const DLColor markupFill = Pixel(105, 45);
  EXPECT_GT(markupFill.red, 150);  // a quarter of blue over white
  EXPECT_LT(markupFill.red, 255);
  // The outline is 3 wide and centred on column 80, so it covers this pixel fully; its pure black
  // shows that only the fill is translucent.
  EXPECT_EQ(Pixel(80, 45), kBlack);

  // In highlight mode the screen renderer's XOR highlight draws instead.
  renderer.BeginHighlightMode();
  const DLPoint third[4] = {Page(150, 20), Page(190, 20), Page(190, 70), Page(150, 70)};
  renderer.FillHighlightPolygon(third, 4, 255, 0, 0, nullptr);
  // The colour at the centre serves as the ink, so every pixel of the inside must match it or be
  // white. The next check rules out a white centre, with which an undrawn highlight would pass.
  EXPECT_EQ(BlendedIn(152, 22, 188, 68, Pixel(170, 45)), 0);
  EXPECT_NE(Pixel(170, 45), kWhite);
}

TEST_F(GDIPlusRendererTest, BackgroundFillsTheRasterAndThePageInPaperColour) {
  const DLRect page = DLRect::FromBounds(50, 20, 150, 80);
  renderer.EraseBackground(true, &page);
  EXPECT_EQ(Pixel(10, 10), DLColor(160, 160, 160));  // the button shadow around the page
  EXPECT_EQ(Pixel(100, 50), kWhite);
  // Without a page rectangle the whole raster takes the paper colour, which also covers the grey
  // left by the first call.
  renderer.EraseBackground(false, nullptr);
  EXPECT_EQ(InkIn(0, 0, kWidth, kHeight), 0);
}

TEST_F(GDIPlusRendererTest, GlyphOutlinesFillOrStroke) {
  renderer.SetTextColor(&kBlack);
  // Move, two lines, and a line that closes the figure.
  const DLPoint square[4] = {Page(20, 20), Page(60, 20), Page(60, 60), Page(20, 60)};
  const uint8_t codes[4] = {6, 2, 2, 3};
  renderer.DrawGlyphPath(square, codes, 4, false);
  EXPECT_EQ(Pixel(40, 40), kBlack);
  const DLPoint outline[4] = {Page(100, 20), Page(140, 20), Page(140, 60), Page(100, 60)};
  // With the last argument true the same codes are stroked instead of filled, so the centre stays
  // white and only the edges carry ink. The left edge, at column 100, is there only if the figure
  // was closed.
  renderer.DrawGlyphPath(outline, codes, 4, true);
  EXPECT_EQ(Pixel(120, 40), kWhite);
  EXPECT_GT(InkIn(98, 38, 102, 42), 0);  // the closing edge
}

TEST_F(GDIPlusRendererTest, TextAndRastersStillDrawThroughGdi) {
  renderer.SetTextColor(&kBlack);
  renderer.SetTextHeight(20.0f);
  const DLString font(u"Arial");
  renderer.SetTextFontName(&font);
  const DLString text(u"Oxu");
  const float advances[3] = {14, 26, 38};
  const DLPoint origin = Page(20, 60);
  renderer.DrawText(&text, &origin, advances, false, 0, false, nullptr, nullptr);
  EXPECT_GT(InkIn(18, 38, 62, 62), 40);
  // GDI+ has to be active again after the text, so that later figures are still anti-aliased.
  EXPECT_TRUE(Smooth().IsGdiPlusActive());
}

}  // namespace
}  // namespace OXU
