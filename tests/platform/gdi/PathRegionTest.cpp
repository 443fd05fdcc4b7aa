/*
 * Tests regions, paths and clipping, partly as data and partly as pixels on a DibCanvas. RectsOf
 * reads a region back as rectangles and Area adds them up, so results can be compared by size
 * whatever way the region is split. A path is recorded between BeginPath and EndPath, where
 * drawing calls add points instead of painting, and has to be ended before it is read, filled,
 * stroked or turned into a region or clip.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/gdi/DibCanvas.h"

using oxu::test::DibCanvas;

namespace {

constexpr uint32_t kWhite = 0xFFFFFF;

std::vector<RECT> RectsOf(HRGN region) {
  // With no buffer the call answers the number of bytes needed; the second call fills a buffer of
  // that size.
  DWORD size = GetRegionData(region, 0, nullptr);
  std::vector<uint8_t> buffer(size);
  auto* data = reinterpret_cast<RGNDATA*>(buffer.data());
  EXPECT_EQ(GetRegionData(region, size, data), size);
  // The rectangles follow the header directly, nCount of them. They are copied into the result
  // because the buffer ends with this function.
  const RECT* rects = reinterpret_cast<const RECT*>(data->Buffer);
  return std::vector<RECT>(rects, rects + data->rdh.nCount);
}

long Area(HRGN region) {
  long area = 0;
  // A region's rectangles do not overlap, so their sizes add up to its area.
  for (const RECT& r : RectsOf(region)) area += long(r.right - r.left) * (r.bottom - r.top);
  return area;
}

TEST(Regions, RegionDataIsAHeaderAndRectanglesWithRightAndBottomExcluded) {
  // The corners are given the wrong way round and come back in order: left 3, bottom 20.
  HRGN one = CreateRectRgn(10, 20, 3, 4);
  // A 32 byte header and 16 bytes for each rectangle: 48 for one, 64 for two.
  EXPECT_EQ(GetRegionData(one, 0, nullptr), 48u);
  std::vector<RECT> rects = RectsOf(one);
  ASSERT_EQ(rects.size(), 1u);
  EXPECT_EQ(rects[0].left, 3);
  EXPECT_EQ(rects[0].bottom, 20);
  uint8_t small[40];
  // 40 bytes cannot hold the 48 needed, and the answer is 0.
  EXPECT_EQ(GetRegionData(one, sizeof(small), reinterpret_cast<RGNDATA*>(small)), 0u);

  HRGN two = CreateRectRgn(0, 0, 1, 1);
  EXPECT_EQ(CombineRgn(two, one, CreateRectRgn(20, 20, 22, 22), RGN_OR), COMPLEXREGION);
  EXPECT_EQ(GetRegionData(two, 0, nullptr), 64u);
  DeleteObject(one);
  DeleteObject(two);
}

TEST(Regions, CombineModes) {
  // a and b cover 16 pixels each and share 4. So OR is 16 + 16 - 4 = 28, XOR 28 - 4 = 24 and DIFF
  // 16 - 4 = 12. CombineRgn writes into an existing region, so out is made first.
  HRGN a = CreateRectRgn(0, 0, 4, 4), b = CreateRectRgn(2, 2, 6, 6), out = CreateRectRgn(0, 0, 0, 0);
  struct Case {
    int mode;
    long area;
    int kind;
  } cases[] = {{RGN_AND, 4, SIMPLEREGION}, {RGN_OR, 28, COMPLEXREGION}, {RGN_XOR, 24, COMPLEXREGION},
               {RGN_DIFF, 12, COMPLEXREGION}, {RGN_COPY, 16, SIMPLEREGION}};
  for (const Case& c : cases) {
    EXPECT_EQ(CombineRgn(out, a, b, c.mode), c.kind) << c.mode;
    EXPECT_EQ(Area(out), c.area) << c.mode;
  }
  // An empty result is NULLREGION, a success; RGN_ERROR is for failure, here a mode that does not
  // exist.
  EXPECT_EQ(CombineRgn(out, a, CreateRectRgn(9, 9, 10, 10), RGN_AND), NULLREGION);
  EXPECT_EQ(CombineRgn(out, a, b, 9), RGN_ERROR);
}

TEST(Regions, PolygonRegionsHoldThePixelsPolygonsFill) {
  // The points go round the star by crossing its middle, so the outline cuts itself and the two
  // fill modes differ.
  POINT star[] = {{10, 0}, {16, 19}, {0, 7}, {20, 7}, {4, 19}};
  for (int mode : {ALTERNATE, WINDING}) {
    DibCanvas drawn(21, 21, 24), filled(21, 21, 24);
    drawn.Clear(kWhite);
    filled.Clear(kWhite);
    SetPolyFillMode(drawn.dc(), mode);
    SelectObject(drawn.dc(), GetStockObject(NULL_PEN));
    SelectObject(drawn.dc(), GetStockObject(BLACK_BRUSH));
    Polygon(drawn.dc(), star, 5);
    // A region takes its fill mode when it is made; the mode set on a dc plays no part in FillRgn.
    HRGN region = CreatePolygonRgn(star, 5, mode);
    FillRgn(filled.dc(), region, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    EXPECT_EQ(filled.Bytes(), drawn.Bytes()) << mode;
    // The pentagon in the middle is inside only under the winding rule.
    EXPECT_EQ(filled.At(10, 10) == 0, mode == WINDING);
    DeleteObject(region);
  }
}

TEST(Regions, FrameRgnPaintsTheInnerBand) {
  DibCanvas canvas(8, 6, 24);
  canvas.Clear(kWhite);
  HRGN region = CreateRectRgn(1, 1, 7, 5);
  // The upright sides are 2 wide and the level ones 1 high, both inside the region. Of columns 1
  // to 6 and rows 1 to 4 that leaves columns 3 and 4 of rows 2 and 3 empty.
  FrameRgn(canvas.dc(), region, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)), 2, 1);
  EXPECT_EQ(canvas.Picture(kWhite), "........\n.######.\n.##..##.\n.##..##.\n.######.\n........\n");
  DeleteObject(region);
}

TEST(Paths, GetPathAnswersLogicalPointsAndTypes) {
  HDC dc = CreateCompatibleDC(nullptr);
  SetMapMode(dc, MM_HIMETRIC);
  // Without a finished path the answer is -1, not a count of 0.
  EXPECT_EQ(GetPath(dc, nullptr, nullptr, 0), -1);
  BeginPath(dc);
  MoveToEx(dc, 0, 0, nullptr);
  LineTo(dc, 2540, 0);
  LineTo(dc, 2540, -2540);
  CloseFigure(dc);
  MoveToEx(dc, 100, -100, nullptr);
  POINT curve[] = {{200, -100}, {300, -200}, {300, -300}};
  PolyBezierTo(dc, curve, 3);
  EndPath(dc);
  // Three points, one move and three Bezier points. CloseFigure adds no point but sets a flag on
  // the last one, as the expected types show.
  ASSERT_EQ(GetPath(dc, nullptr, nullptr, 0), 7);
  POINT points[7];
  BYTE types[7];
  ASSERT_EQ(GetPath(dc, points, types, 7), 7);
  BYTE expected[] = {PT_MOVETO, PT_LINETO, PT_LINETO | PT_CLOSEFIGURE, PT_MOVETO, PT_BEZIERTO, PT_BEZIERTO, PT_BEZIERTO};
  for (int i = 0; i < 7; ++i) EXPECT_EQ(types[i], expected[i]) << i;
  EXPECT_EQ(points[2].x, 2540);
  EXPECT_EQ(points[2].y, -2540);
  // Room for three of seven points is an error rather than a partial copy.
  EXPECT_EQ(GetPath(dc, points, types, 3), -1);

  EXPECT_TRUE(FlattenPath(dc));
  int flat = GetPath(dc, nullptr, nullptr, 0);
  std::vector<POINT> fp(flat);
  std::vector<BYTE> ft(flat);
  GetPath(dc, fp.data(), ft.data(), flat);
  // The first four points, up to the second move, have no curve and stay. From there on the curve
  // has become lines that still end at its last point.
  for (int i = 4; i < flat; ++i) EXPECT_EQ(ft[i], PT_LINETO);
  EXPECT_EQ(fp.back().x, 300);
  EXPECT_EQ(fp.back().y, -300);
  EXPECT_TRUE(AbortPath(dc));
  EXPECT_EQ(GetPath(dc, nullptr, nullptr, 0), -1);
  DeleteDC(dc);
}

TEST(Paths, PathsBecomeRegionsClipsAndPaint) {
  DibCanvas canvas(10, 10, 24);
  canvas.Clear(kWhite);
  HDC dc = canvas.dc();
  BeginPath(dc);
  Rectangle(dc, 2, 2, 8, 8);
  EndPath(dc);
  HRGN region = PathToRegion(dc);
  std::vector<RECT> rects = RectsOf(region);
  ASSERT_EQ(rects.size(), 1u);
  EXPECT_EQ(rects[0].left, 2);
  // In a path the rectangle also loses its last column, so the box from 2 to 8 gives a region
  // whose right edge is 7.
  EXPECT_EQ(rects[0].right, 7);
  EXPECT_FALSE(FillPath(dc));  // the path was used up

  BeginPath(dc);
  // The long side runs along x + y = 9: (1, 1) is inside it and (8, 8) far outside.
  POINT triangle[] = {{0, 0}, {9, 0}, {0, 9}};
  Polygon(dc, triangle, 3);
  EndPath(dc);
  SelectObject(dc, GetStockObject(BLACK_BRUSH));
  EXPECT_TRUE(FillPath(dc));
  EXPECT_EQ(canvas.At(1, 1), 0u);
  EXPECT_EQ(canvas.At(8, 8), kWhite);
  DeleteObject(region);
}

TEST(Paths, PolyDrawRecordsItsPointTypesAndStrokePathDrawsOnlyTheOutline) {
  DibCanvas canvas(12, 12, 24);
  canvas.Clear(kWhite);
  HDC dc = canvas.dc();
  POINT points[] = {{1, 1}, {10, 1}, {10, 10}, {1, 10}, {4, 4}, {6, 4}, {6, 7}, {4, 7}};
  BYTE types[] = {PT_MOVETO, PT_LINETO, PT_BEZIERTO, PT_BEZIERTO, PT_BEZIERTO | PT_CLOSEFIGURE,
                  PT_MOVETO, PT_LINETO, PT_LINETO | PT_CLOSEFIGURE};
  // Points of a Bezier come in threes.
  EXPECT_FALSE(PolyDraw(dc, points, types, 4));
  BeginPath(dc);
  EXPECT_TRUE(PolyDraw(dc, points, types, 8));
  EndPath(dc);
  BYTE back[8];
  POINT where[8];
  ASSERT_EQ(GetPath(dc, where, back, 8), 8);
  for (int i = 0; i < 8; ++i) EXPECT_EQ(back[i], types[i]) << i;
  EXPECT_TRUE(StrokePath(dc));
  EXPECT_EQ(canvas.At(1, 1), 0u);
  // StrokePath uses the pen alone. (6, 5) is on the right side of the inner square, which runs
  // down x = 6 from 4 to 7.
  EXPECT_EQ(canvas.At(2, 6), kWhite);  // inside, away from every line
  EXPECT_EQ(canvas.At(6, 5), 0u);
}

TEST(Clipping, EveryOutputStaysInsideTheClip) {
  DibCanvas source(10, 10, 24);
  source.Clear(0);
  DibCanvas canvas(10, 10, 24);
  canvas.Clear(kWhite);
  HDC dc = canvas.dc();
  HRGN clip = CreateRectRgn(2, 2, 5, 5);
  HRGN probe = CreateRectRgn(0, 0, 0, 0);
  // 0 means that no clip is set. Once one is, the answer is 1 and probe receives its shape.
  EXPECT_EQ(GetClipRgn(dc, probe), 0);
  EXPECT_EQ(ExtSelectClipRgn(dc, clip, RGN_COPY), SIMPLEREGION);
  EXPECT_EQ(GetClipRgn(dc, probe), 1);
  EXPECT_EQ(GetRegionData(probe, 0, nullptr), 48u);
  EXPECT_TRUE(PtVisible(dc, 2, 2));
  EXPECT_FALSE(PtVisible(dc, 5, 5));
  // The clip's last pixel is (4, 4). A rectangle that starts at 5 misses it; one that starts at 4
  // shares just that pixel.
  RECT outside{5, 5, 9, 9}, touching{4, 4, 9, 9};
  EXPECT_FALSE(RectVisible(dc, &outside));
  EXPECT_TRUE(RectVisible(dc, &touching));

  BitBlt(dc, 0, 0, 10, 10, source.dc(), 0, 0, SRCCOPY);
  EXPECT_EQ(canvas.Picture(kWhite),
            "..........\n..........\n..###.....\n..###.....\n..###.....\n"
            "..........\n..........\n..........\n..........\n..........\n");
  canvas.Clear(kWhite);
  MoveToEx(dc, 0, 3, nullptr);
  LineTo(dc, 10, 3);
  RECT all{0, 0, 10, 10};
  EXPECT_EQ(canvas.At(1, 3), kWhite);
  EXPECT_EQ(canvas.At(4, 3), 0u);

  // Cutting a hole: outputs avoid it.
  ExtSelectClipRgn(dc, nullptr, RGN_COPY);
  BeginPath(dc);
  Rectangle(dc, 3, 3, 7, 7);
  EndPath(dc);
  SelectClipPath(dc, RGN_DIFF);
  canvas.Clear(kWhite);
  FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
  EXPECT_EQ(canvas.At(4, 4), kWhite);
  EXPECT_EQ(canvas.At(0, 0), 0u);
  EXPECT_EQ(ExtSelectClipRgn(dc, nullptr, RGN_COPY), SIMPLEREGION);
  DeleteObject(clip);
  DeleteObject(probe);
}

}  // namespace
