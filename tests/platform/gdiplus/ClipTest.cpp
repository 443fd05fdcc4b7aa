// Clips, regions, saved states, visibility and the hand-over of the device context to GDI.
#include <cmath>
#include <cstdint>
#include <vector>

#include "platform/gdiplus/GdiPlusFixture.h"

namespace oxu::test {
namespace {

using ClipTest = GdiPlusTest;

// Lets unique_ptr release a flat API handle. A null path never reaches the deleter.
struct PathDeleter {
  void operator()(GpPath* path) const { GdipDeletePath(path); }
};
using PathPtr = std::unique_ptr<GpPath, PathDeleter>;

// Builds one closed figure; `points` must not be empty, since the first and last types are written
// unconditionally. Callers may pass Polygon(...).get() straight to a call, because the temporary
// owner lives until the end of that full expression.
PathPtr Polygon(const std::vector<GpPointF>& points, GpFillMode mode = FillModeAlternate) {
  std::vector<BYTE> types(points.size(), PathPointTypeLine);
  types[0] = PathPointTypeStart;
  // The close flag is added to the last point's type, not put in its place: three points become
  // start, line, line with close.
  types.back() |= PathPointTypeCloseSubpath;
  GpPath* path = nullptr;
  EXPECT_EQ(GdipCreatePath2(points.data(), types.data(), static_cast<INT>(points.size()), mode, &path), Ok);
  return PathPtr(path);
}

// The rectangle runs from -5 to 94 on both axes, beyond every canvas in these tests, so only the
// clips and the surface decide which pixels change.
void FillAll(GpGraphics* graphics) {
  BrushPtr black = SolidBrush(kOpaqueBlack);
  EXPECT_EQ(GdipFillRectangleI(graphics, black.get(), -5, -5, 100, 100), Ok);
}

TEST_F(ClipTest, OutputUnderAClipPathFillsExactlyTheClipPixels) {
  // The outline crosses itself, so the two fill modes differ: alternate leaves the middle of the
  // star empty, winding fills it.
  std::vector<GpPointF> star = {{2, 1}, {27.5f, 9.3f}, {1.2f, 18.7f}, {15, 0.4f}, {22.6f, 21}};
  for (GpFillMode mode : {FillModeAlternate, FillModeWinding}) {
    PlusCanvas plus(30, 24);
    GdipSetSmoothingMode(plus.graphics(), SmoothingModeHighQuality);
    ASSERT_EQ(GdipSetClipPath(plus.graphics(), Polygon(star, mode).get(), CombineModeReplace), Ok);
    FillAll(plus.graphics());

    // The clip handed to GDI as a region and filled there: the anti-aliased fill covered its
    // pixels wholly and nothing else.
    DibCanvas gdi(30, 24, 24);
    gdi.Clear(kWhite);
    HRGN region = nullptr;
    GpRegion* clip = nullptr;
    // GdipGetClip writes into an existing region, so one has to be created first.
    ASSERT_EQ(GdipCreateRegion(&clip), Ok);
    ASSERT_EQ(GdipGetClip(plus.graphics(), clip), Ok);
    ASSERT_EQ(GdipGetRegionHRgn(clip, plus.graphics(), &region), Ok);
    // A null handle stands for an infinite region, which would mean that the clip path had not
    // taken hold.
    ASSERT_NE(region, nullptr);
    FillRgn(gdi.dc(), region, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    EXPECT_EQ(plus.dib().Bytes(), gdi.Bytes()) << mode;
    // Guards against a match between two blank canvases.
    EXPECT_NE(plus.Picture().find('#'), std::string::npos);
    DeleteObject(region);
    GdipDeleteRegion(clip);
  }
}

TEST_F(ClipTest, IntegerPolygonClipMatchesPolygonRegion) {
  std::vector<POINT> points = {{3, 1}, {25, 7}, {9, 20}, {1, 12}};
  std::vector<GpPointF> fpoints;
  for (const POINT& p : points) fpoints.push_back({static_cast<REAL>(p.x), static_cast<REAL>(p.y)});
  PlusCanvas plus(30, 24);
  ASSERT_EQ(GdipSetClipPath(plus.graphics(), Polygon(fpoints).get(), CombineModeReplace), Ok);
  FillAll(plus.graphics());
  DibCanvas gdi(30, 24, 24);
  gdi.Clear(kWhite);
  // ALTERNATE corresponds to the default fill mode of Polygon, so both sides use the same rule.
  HRGN region = CreatePolygonRgn(points.data(), static_cast<int>(points.size()), ALTERNATE);
  FillRgn(gdi.dc(), region, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
  DeleteObject(region);
  EXPECT_EQ(plus.Picture(), gdi.Picture(kWhite));
}

TEST_F(ClipTest, FarAndHugeClipsHoldTheWholeSurface) {
  PlusCanvas canvas(12, 8);
  ASSERT_EQ(GdipSetClipPath(canvas.graphics(), Polygon({{-1e9f, -1e9f}, {1e9f, -1e9f}, {1e9f, 1e9f}, {-1e9f, 1e9f}}).get(),
                            CombineModeReplace),
            Ok);
  // The right and bottom edges come to INT32_MIN + INT32_MAX = -1, so the rectangle lies wholly
  // off the surface. Adding it must not disturb the clip that already holds every pixel.
  ASSERT_EQ(GdipSetClipRectI(canvas.graphics(), INT32_MIN, INT32_MIN, INT32_MAX, INT32_MAX, CombineModeUnion), Ok);
  FillAll(canvas.graphics());
  EXPECT_EQ(canvas.Picture().find('.'), std::string::npos);
  // A path whose points are not numbers holds no pixel.
  ASSERT_EQ(GdipSetClipPath(canvas.graphics(), Polygon({{0, 0}, {NAN, 5}, {5, 5}}).get(), CombineModeReplace), Ok);
  GpRegion* clip = nullptr;
  GdipCreateRegion(&clip);
  GdipGetClip(canvas.graphics(), clip);
  BOOL empty = FALSE;
  GdipIsEmptyRegion(clip, canvas.graphics(), &empty);
  EXPECT_TRUE(empty);
  GdipDeleteRegion(clip);
}

TEST_F(ClipTest, CombineModesAndReset) {
  // The first clip holds columns 0 to 3 of rows 0 to 2, the second columns 2 to 4 of rows 1 and 2.
  // Exclude keeps the first without the second; complement keeps the second without the first,
  // which leaves column 4.
  struct Case {
    GpCombineMode mode;
    const char* picture;
  } cases[] = {
      {CombineModeReplace, "......\n..###.\n..###.\n......\n"},
      {CombineModeIntersect, "......\n..##..\n..##..\n......\n"},
      {CombineModeUnion, "####..\n#####.\n#####.\n......\n"},
      {CombineModeXor, "####..\n##..#.\n##..#.\n......\n"},
      {CombineModeExclude, "####..\n##....\n##....\n......\n"},
      {CombineModeComplement, "......\n....#.\n....#.\n......\n"},
  };
  for (const Case& c : cases) {
    PlusCanvas canvas(6, 4);
    ASSERT_EQ(GdipSetClipRectI(canvas.graphics(), 0, 0, 4, 3, CombineModeReplace), Ok);
    ASSERT_EQ(GdipSetClipRectI(canvas.graphics(), 2, 1, 3, 2, c.mode), Ok);
    FillAll(canvas.graphics());
    EXPECT_EQ(canvas.Picture(), c.picture) << c.mode;
  }
  PlusCanvas canvas(6, 4);
  // Starting from a single pixel makes a reset without effect visible.
  GdipSetClipRectI(canvas.graphics(), 0, 0, 1, 1, CombineModeReplace);
  ASSERT_EQ(GdipResetClip(canvas.graphics()), Ok);
  FillAll(canvas.graphics());
  EXPECT_EQ(canvas.Picture(), "######\n######\n######\n######\n");
}

TEST_F(ClipTest, OutputStaysInsideTheDeviceContextClip) {
  PlusCanvas canvas(6, 4);
  // GDI leaves out the right and bottom edges, so this holds columns 1 to 4 of rows 1 and 2.
  // Together with the clip from column 3 on, columns 3 and 4 remain.
  HRGN dcClip = CreateRectRgn(1, 1, 5, 3);
  SelectClipRgn(canvas.dib().dc(), dcClip);
  // SelectClipRgn works with a copy, so the handle can go at once.
  DeleteObject(dcClip);
  GdipSetClipRectI(canvas.graphics(), 3, 0, 3, 4, CombineModeReplace);
  FillAll(canvas.graphics());
  EXPECT_EQ(canvas.Picture(), "......\n...##.\n...##.\n......\n");
}

TEST_F(ClipTest, RestoringAStateBringsItsClipBackAndDropsLaterStates) {
  PlusCanvas canvas(6, 2);
  GpGraphics* g = canvas.graphics();
  GdipSetClipRectI(g, 0, 0, 4, 2, CombineModeReplace);
  GraphicsState outer = 0, inner = 0;
  // This state keeps the four-column clip and no smoothing. The inner one below keeps two columns
  // and anti-aliasing, so the clip and the smoothing mode each tell which state is in force.
  ASSERT_EQ(GdipSaveGraphics(g, &outer), Ok);
  GdipSetClipRectI(g, 0, 0, 2, 2, CombineModeIntersect);
  GdipSetSmoothingMode(g, SmoothingModeAntiAlias);
  ASSERT_EQ(GdipSaveGraphics(g, &inner), Ok);
  GdipSetClipRectI(g, 0, 0, 1, 2, CombineModeIntersect);
  FillAll(g);
  EXPECT_EQ(canvas.Picture(), "#.....\n#.....\n");

  ASSERT_EQ(GdipRestoreGraphics(g, outer), Ok);
  GpSmoothingMode smoothing;
  GdipGetSmoothingMode(g, &smoothing);
  EXPECT_EQ(smoothing, SmoothingModeNone);
  // The earlier fill left only column 0 black. Columns 1 to 3 can turn black only if the wider
  // clip is back.
  FillAll(g);
  EXPECT_EQ(canvas.Picture(), "####..\n####..\n");
  // The inner state went with the outer one: restoring it changes nothing.
  ASSERT_EQ(GdipRestoreGraphics(g, inner), Ok);
  // An inner state still alive would have brought anti-aliasing back.
  GdipGetSmoothingMode(g, &smoothing);
  EXPECT_EQ(smoothing, SmoothingModeNone);
}

TEST_F(ClipTest, VisibilityFollowsSurfaceAndClips) {
  PlusCanvas canvas(10, 8);
  GpGraphics* g = canvas.graphics();
  GdipSetClipRectI(g, 2, 2, 5, 4, CombineModeReplace);
  // The clip holds columns 2 to 6 and rows 2 to 5. A rectangle counts as visible only when it lies
  // wholly inside: {6, 5, 2, 1} starts on a visible point but reaches column 7. One of zero width
  // is not visible, even where its corner is.
  struct Case {
    int x, y, width, height;
    BOOL point, rect;
  } cases[] = {
      {2, 2, 5, 4, TRUE, TRUE},  {3, 3, 2, 2, TRUE, TRUE},   {1, 2, 2, 2, FALSE, FALSE},
      {6, 5, 2, 1, TRUE, FALSE}, {7, 2, 1, 1, FALSE, FALSE}, {3, 3, 0, 2, TRUE, FALSE},
  };
  for (const Case& c : cases) {
    // -1 is neither TRUE nor FALSE, so a result that was never written fails the comparison.
    BOOL point = -1, rect = -1;
    ASSERT_EQ(GdipIsVisiblePointI(g, c.x, c.y, &point), Ok);
    ASSERT_EQ(GdipIsVisibleRectI(g, c.x, c.y, c.width, c.height, &rect), Ok);
    EXPECT_EQ(point, c.point) << c.x << "," << c.y;
    EXPECT_EQ(rect, c.rect) << c.x << "," << c.y << " " << c.width << "x" << c.height;
  }
  GdipResetClip(g);
  BOOL rect = FALSE;
  // Columns 8 to 10 are asked for, and the last surface column is 9.
  GdipIsVisibleRectI(g, 8, 6, 3, 1, &rect);
  EXPECT_FALSE(rect) << "the surface ends at 10";
  GdipIsVisibleRectI(g, 0, 0, 10, 8, &rect);
  EXPECT_TRUE(rect);
}

TEST_F(ClipTest, TheDeviceContextHandedToGdiIsNotDrawnOnMeanwhile) {
  PlusCanvas canvas(4, 2);
  GpGraphics* g = canvas.graphics();
  HDC hdc = nullptr;
  ASSERT_EQ(GdipGetDC(g, &hdc), Ok);
  // The caller gets the surface's own device context, so what GDI draws lands directly on the
  // canvas.
  EXPECT_EQ(hdc, canvas.dib().dc());
  BrushPtr black = SolidBrush(kOpaqueBlack);
  EXPECT_EQ(GdipFillRectangleI(g, black.get(), 0, 0, 4, 2), ObjectBusy);
  EXPECT_EQ(GdipSetClipRectI(g, 0, 0, 1, 1, CombineModeReplace), ObjectBusy);
  HDC again = nullptr;
  // The loan does not nest: a second request is refused until the first is given back.
  EXPECT_EQ(GdipGetDC(g, &again), ObjectBusy);
  EXPECT_EQ(canvas.Picture(), "....\n....\n");
  // GDI draws meanwhile, then gives it back with its clip.
  RECT left{0, 0, 2, 2};
  FillRect(hdc, &left, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
  ASSERT_EQ(GdipReleaseDC(g, hdc), Ok);
  // Each release needs its own GdipGetDC; with nothing on loan the call is refused.
  EXPECT_EQ(GdipReleaseDC(g, hdc), InvalidParameter);
  BrushPtr red = SolidBrush(kOpaqueRed);
  // Column 3 lies outside the one-pixel clip refused above, so painting it also shows that the
  // refused call left the clip alone.
  EXPECT_EQ(GdipFillRectangleI(g, red.get(), 3, 0, 1, 2), Ok);
  EXPECT_EQ(canvas.dib().At(0, 0), 0u);
  EXPECT_EQ(canvas.dib().At(3, 1), 0xFF0000u);
  EXPECT_EQ(GdipFlush(g, FlushIntentionSync), Ok);
}

TEST_F(ClipTest, RegionsCombineAndTravelAsGdiRegions) {
  GpRegion* region = nullptr;
  ASSERT_EQ(GdipCreateRegion(&region), Ok);
  PlusCanvas canvas(8, 8);
  // Both start as the opposite of the result expected first, so a call that writes nothing is
  // noticed.
  BOOL infinite = FALSE, empty = TRUE;
  GdipIsInfiniteRegion(region, canvas.graphics(), &infinite);
  EXPECT_TRUE(infinite);
  // A junk value that is not null, so the null check proves that the call wrote its answer. An
  // infinite region has no GDI counterpart and comes back as null.
  HRGN hrgn = reinterpret_cast<HRGN>(1);
  ASSERT_EQ(GdipGetRegionHRgn(region, canvas.graphics(), &hrgn), Ok);
  EXPECT_EQ(hrgn, nullptr);

  GpRect rect{1, 1, 4, 4};
  ASSERT_EQ(GdipCombineRegionRectI(region, &rect, CombineModeIntersect), Ok);
  // The rectangle holds columns and rows 1 to 4. Taking away everything from x = 3 on leaves
  // columns 1 and 2.
  ASSERT_EQ(GdipCombineRegionPath(region, Polygon({{3, 0}, {8, 0}, {8, 8}, {3, 8}}).get(), CombineModeExclude), Ok);
  GdipIsInfiniteRegion(region, canvas.graphics(), &infinite);
  GdipIsEmptyRegion(region, canvas.graphics(), &empty);
  EXPECT_FALSE(infinite);
  EXPECT_FALSE(empty);
  ASSERT_EQ(GdipGetRegionHRgn(region, canvas.graphics(), &hrgn), Ok);
  // Without a buffer GetRegionData returns the size needed; the second call then fills the vector.
  std::vector<uint8_t> data(GetRegionData(hrgn, 0, nullptr));
  ASSERT_GT(GetRegionData(hrgn, static_cast<DWORD>(data.size()), reinterpret_cast<RGNDATA*>(data.data())), 0u);
  // The bounds leave out their right and bottom edges, hence 3 and 5 for a last column of 2 and a
  // last row of 4.
  RECT box = reinterpret_cast<RGNDATA*>(data.data())->rdh.rcBound;
  EXPECT_EQ(box.left, 1);
  EXPECT_EQ(box.right, 3);
  EXPECT_EQ(box.bottom, 5);

  GpRegion* copy = nullptr;
  ASSERT_EQ(GdipCreateRegionHrgn(hrgn, &copy), Ok);
  ASSERT_EQ(GdipSetClipHrgn(canvas.graphics(), hrgn, CombineModeReplace), Ok);
  // Exclusive or leaves nothing only when both regions cover the same pixels, so an empty result
  // proves the round trip through GDI.
  ASSERT_EQ(GdipCombineRegionRegion(copy, region, CombineModeXor), Ok);
  GdipIsEmptyRegion(copy, canvas.graphics(), &empty);
  EXPECT_TRUE(empty);
  FillAll(canvas.graphics());
  EXPECT_EQ(canvas.Picture(), "........\n.##.....\n.##.....\n.##.....\n.##.....\n........\n........\n........\n");
  // The region is still the caller's after both calls that read it, so it is deleted here.
  DeleteObject(hrgn);
  GdipDeleteRegion(copy);
  GdipDeleteRegion(region);
}

}  // namespace
}  // namespace oxu::test
