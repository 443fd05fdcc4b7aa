/*
 * Checks how paths are built, flattened, reversed, measured and hit-tested, mostly by comparing
 * the resulting list of elements. Curves occupy three elements each, so flattening shrinks or
 * grows the list, and several cases place that change at the edge of a storage block. Elements
 * copies a path into plain values for comparison, and RaisedBy turns a refused call into the name
 * of its error.
 */
#include <gtest/gtest.h>

#include <vector>

#include "pdfengine/gco/errmgr.h"
#include "pdfengine/gfx/pth.h"
#include "pdfengine/gfx/rgn.h"
#include "support/pdfengine/EngineFixture.h"

namespace pdfengine {
namespace {

using PathTest = testsupport::EngineFixture;

struct Element {
  int32_t kind;
  double x, y;
  // Coordinates are compared exactly, so the expected lists hold values that the path must keep
  // without rounding.
  bool operator==(const Element&) const = default;
};

std::vector<Element> Elements(const Pth* path) {
  std::vector<Element> out;
  for (int32_t i = 0; i < path->GetCount(); ++i) out.push_back({path->At(i).kind, path->At(i).x, path->At(i).y});
  return out;
}

template <class Call>
const char* RaisedBy(Call&& call) {
  rt_ErrorValues error;
  return rt_Protect(error, call) ? nullptr : error.name;
}

TEST_F(PathTest, FlatteningFollowsTheCurvesBend) {
  Pth* chord = Pth::New();
  chord->MoveTo(0, 0);
  // Both control points lie on the straight line between the ends, so a single line replaces the
  // curve.
  chord->CurveTo(10, 0, 20, 0, 30, 0);
  chord->FlattenDefault();
  EXPECT_EQ(Elements(chord), (std::vector<Element>{{kPthMove, 0, 0}, {kPthLine, 30, 0}}));
  chord->Release();

  Pth* steep = Pth::New();
  steep->MoveTo(0, 0);
  steep->CurveTo(0, 100000, 100000, -100000, 100000, 0);
  steep->FlattenDefault();
  ASSERT_EQ(steep->GetCount(), 500);  // the move and exactly 499 lines
  EXPECT_EQ(steep->At(499).kind, kPthLine);
  // The last line has to end exactly on the curve's end point, with no error gathered along the
  // steps.
  EXPECT_EQ(steep->At(499).x, 100000);
  steep->Release();
}

TEST_F(PathTest, ElementsAcrossTheFirstBlockBoundary) {
  // Elements 0-255 fill the first block; 256 is the first of the second.
  Pth* path = Pth::New();
  path->MoveTo(0, 0);
  for (int i = 1; i < 256; ++i) path->LineTo(i, 0);
  path->CurveTo(256, 0, 257, 0, 258, 0);  // on its chord: three elements become one (removal)
  path->LineTo(300, 50);
  path->FlattenDefault();
  ASSERT_EQ(path->GetCount(), 258);
  PointRecord p;
  EXPECT_EQ(path->GetElement(256, &p), kPthLine);
  EXPECT_EQ(p.x, 258);
  EXPECT_EQ(path->GetElement(257, &p), kPthLine);
  EXPECT_EQ(p.x, 300);

  path->CloseSubpaths();  // inserts a line back to the start as element 258
  double points[4];
  uint8_t kinds[2];
  // Five elements are asked for, but just 257 and 258 are left, so the answer is 2 and the small
  // arrays suffice.
  ASSERT_EQ(path->Export(257, 5, points, kinds), 2);
  EXPECT_EQ((std::vector<double>{points[0], points[1], points[2], points[3]}), (std::vector<double>{300, 50, 0, 0}));

  Pth* bent = Pth::New();
  bent->MoveTo(0, 0);
  for (int i = 1; i < 256; ++i) bent->LineTo(i, 0);
  bent->CurveTo(255, 200, 400, 200, 400, 0);  // many lines in place of three (insertion)
  bent->FlattenDefault();
  EXPECT_GT(bent->GetCount(), 260);
  EXPECT_EQ(bent->GetElement(256, &p), kPthLine);
  EXPECT_GT(p.y, 0);
  GxIPoint ints[1];
  ASSERT_EQ(bent->ExportInt(256, 1, kinds, ints), 1);
  // The integer export adds 0.001 before cutting off the fraction, so a value a hair below a whole
  // number does not drop by one.
  EXPECT_EQ(ints[0].y, static_cast<int32_t>(p.y + 0.001));
  // The index equal to the count is already out of range, and it is refused before the null output
  // pointer is used.
  EXPECT_EQ(RaisedBy([&] { bent->GetElement(bent->GetCount(), nullptr); }), ErrorCode<GXE>(GXE::RangeCheck));
  bent->Release();
  path->Release();
}

TEST_F(PathTest, ReverseKeepsEachSegmentsKind) {
  Pth* path = Pth::New();
  path->MoveTo(0, 0);     // A
  path->LineTo(1, 0);     // B
  path->CurveTo(2, 1, 3, 1, 4, 0);  // C1 C2 D
  // The walk runs from D back to A. The curve keeps its kind with its control points in opposite
  // order, C2 before C1, and now ends at B, from where the line leads to A.
  path->Reverse();
  EXPECT_EQ(Elements(path), (std::vector<Element>{{kPthMove, 4, 0},
                                                  {kPthCurve, 3, 1},
                                                  {kPthCurve, 2, 1},
                                                  {kPthCurve, 1, 0},
                                                  {kPthLine, 0, 0}}));
  path->Release();
}

TEST_F(PathTest, BuildingRules) {
  Pth* path = Pth::New();
  EXPECT_EQ(RaisedBy([&] { path->LineTo(1, 1); }), ErrorCode<GXE>(GXE::nocurrentpoint));
  EXPECT_EQ(RaisedBy([&] {
              RectRecord r;
              path->GetBBox(&r);
            }),
            ErrorCode<GXE>(GXE::nocurrentpoint));
  // Closing needs no current point, unlike LineTo, and a second close directly after the first
  // adds nothing.
  path->ClosePath();
  path->ClosePath();
  EXPECT_EQ(Elements(path), (std::vector<Element>{{kPthClose, 0, 0}}));
  path->Reset();
  path->MoveTo(1, 1);
  // A move straight after a move replaces it, so one element is left.
  path->MoveTo(2, 3);
  EXPECT_EQ(Elements(path), (std::vector<Element>{{kPthMove, 2, 3}}));
  RectRecord box;
  path->GetBBox(&box);
  EXPECT_EQ((std::vector<double>{box.x0, box.y0, box.x1, box.y1}), (std::vector<double>{2, 3, 2, 3}));
  path->LineTo(5, -1);
  path->MoveTo(100, 100);  // a trailing move is not part of the bounds
  path->GetBBox(&box);
  EXPECT_EQ((std::vector<double>{box.x0, box.y0, box.x1, box.y1}), (std::vector<double>{2, -1, 5, 3}));
  path->Reset();
  // A declared box limits what may be added: x = 11 lies outside 0 to 10, so the line is refused
  // and the move remains the sole element.
  path->DeclareBBox(0, 0, 10, 10);
  path->MoveTo(5, 5);
  EXPECT_EQ(RaisedBy([&] { path->LineTo(11, 5); }), ErrorCode<GXE>(GXE::RangeCheck));
  EXPECT_EQ(path->GetCount(), 1);
  path->Release();
}

TEST_F(PathTest, RectangleRecognition) {
  // Kinds are written as numbers in the table: 0 is a move, 1 a line, 2 a curve and 3 a close. The
  // last case shows that a gap of 0.001 at the start point is not tolerated.
  struct Case {
    std::vector<Element> elements;
    int isRect;
  } cases[] = {
      {{{0, 0, 0}, {1, 0, 5}, {1, 4, 5}, {1, 4, 0}, {1, 0, 0}}, 1},        // counter-clockwise
      {{{0, 0, 0}, {1, 4, 0}, {1, 4, 5}, {1, 0, 5}, {3, 0, 0}}, 1},        // closed by a close
      {{{0, 0, 0}, {2, 4, 0}, {2, 4, 5}, {2, 0, 5}, {1, 0, 0}}, 0},        // curve points
      {{{0, 0, 0}, {1, 4, 0}, {1, 4, 5}, {1, 0, 5}, {1, 0.001, 0}}, 0},    // open by 0.001
  };
  for (const Case& c : cases) {
    Pth* path = Pth::New();
    for (const Element& e : c.elements) {
      if (e.kind == kPthMove) path->MoveTo(e.x, e.y);
      if (e.kind == kPthLine) path->LineTo(e.x, e.y);
      if (e.kind == kPthClose) path->ClosePath();
      // A curve entry in the table becomes a whole curve with three equal points, so that path has
      // more elements than its list.
      if (e.kind == kPthCurve) path->CurveTo(e.x, e.y, e.x, e.y, e.x, e.y);
    }
    RectRecord r;
    EXPECT_EQ(path->IsRect(&r), c.isRect);
    if (c.isRect) {
      EXPECT_EQ((std::vector<double>{r.x0, r.y0, r.x1, r.y1}), (std::vector<double>{0, 0, 4, 5}));
    }
    EXPECT_EQ(path->Classify(), c.isRect ? 1 : 2);
    path->Release();
  }
}

TEST_F(PathTest, HitTests) {
  Pth* square = Pth::New();
  square->Rect(0, 0, 10, 10);
  const PointRecord centre{5, 5}, outside{15, 5}, onEdge{10, 3};
  EXPECT_TRUE(square->PointInFill(&centre, 1));
  EXPECT_FALSE(square->PointInFill(&outside, 1));
  // The point lies on the side x = 10, while the centre is 5 units away from each side and so
  // misses the stroke.
  EXPECT_TRUE(square->PointOnStroke(&onEdge, 1));
  EXPECT_FALSE(square->PointOnStroke(&centre, 1));
  Pth* inner = Pth::New();
  inner->MoveTo(2, 2);
  inner->LineTo(7, 7);
  Pth* crossing = Pth::New();
  crossing->MoveTo(2, 2);
  crossing->LineTo(30, 7);
  Pth* triangle = Pth::New();
  triangle->MoveTo(0, 0);
  triangle->LineTo(20, 0);
  triangle->LineTo(0, 20);
  triangle->ClosePath();
  // The slanted side is x + y = 20. The inner line ends at 7 + 7 = 14, inside it, while the
  // crossing line ends at 30 + 7 = 37, beyond it.
  EXPECT_FALSE(triangle->ExtendsOutside(inner, 1));
  EXPECT_TRUE(triangle->ExtendsOutside(crossing, 1));
  for (Pth* p : {square, inner, crossing, triangle}) p->Release();
}

TEST_F(PathTest, ChecksumWrapsAtSixteenBits) {
  Pth* path = Pth::New();
  path->MoveTo(40000, 30000);
  path->LineTo(-1.5, 0.9);
  // Coordinates are cut towards zero before they are added: 40000 + 30000 - 1 + 0 = 69999, which
  // wraps to 4463.
  EXPECT_EQ(path->Checksum(), (70000 - 1) % 65536);
  path->Release();
}

}  // namespace
}  // namespace pdfengine
