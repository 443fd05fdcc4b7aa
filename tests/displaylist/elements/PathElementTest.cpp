/*
 * Runs path elements through their whole life: made from a loader record, rendered, written and
 * read back, hit-tested, cut and dumped. Small builders turn points into segments, segments into
 * loops and loops into the byte form that the loader record carries, so nearly every path enters
 * through Initialize. Rendering is observed in two places: the pathifier logs path operations as
 * text, and the renderer keeps the clip regions it is handed. The cutting tests place the path in
 * a page and look at which elements appear beside it.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ElementTestSupport.h"
#include "displaylist/elements/CEvaluatableElement.h"
#include "displaylist/elements/CreateDLElement.h"
#include "displaylist/elements/ZODEnd.h"
#include "displaylist/elements/StoredLoops.h"
#include "foundation/BinaryFile.h"
#include "foundation/VirtualFile.h"
#include "geometry/CEvaluatableElipticalArcSegment.h"
#include "geometry/CEvaluatableLineSegment.h"
#include "geometry/CEvaluatablePolyLineSegment.h"
#include "geometry/CPathifier.h"
#include "geometry/CPointList.h"
#include "render/RecordingRenderer.h"
#include "render/ZODClipCollector.h"
#include "displaylist/elements/ZODDrawLineSegment.h"

namespace OXU::testing {
namespace {

// A pathifier that notes the path operations and the points between them.
class NotingPathifier : public CPathifier {
 public:
  void AddPoint(const DLPoint& p) override { points.push_back(p); }
  // Each operation leaves one word in the log, so a single string comparison checks kind, flags
  // and order together.
  void BeginPath(const DLMatrix*, bool clip) override { log += clip ? "begin-clip " : "begin "; }
  void EndFigure(bool close) override { log += close ? "close " : "open "; }
  void EndPath(bool filled, bool stroked, bool clip, ClipOperation operation) override {
    // Three flags and the operation follow as digits: "end0010" means not filled, not stroked,
    // clip, operation 0.
    log += "end" + std::to_string(filled) + std::to_string(stroked) + std::to_string(clip) +
           std::to_string(static_cast<int>(operation));
  }
  std::string log;
  std::vector<DLPoint> points;
};

class PathRenderer : public RecordingRenderer {
 public:
  PathRenderer() { SetCullingDisabled(true); }
  // Hands out the noting pathifier, so paths drawn through this renderer end up in its log.
  CPathifier* GetPathifier() override { return &pathifier; }
  void ModifyClipRegion(int mode, int count, const DLPoint* points) override {
    // The points are copied because the array belongs to the caller; a count of zero leaves an
    // empty vector.
    clips.push_back({mode, std::vector<DLPoint>(points, points + count)});
  }
  NotingPathifier pathifier;
  std::vector<std::pair<int, std::vector<DLPoint>>> clips;
};

std::unique_ptr<CEvaluatableSegment> Polyline(std::vector<float> xy) {
  auto polyline = std::make_unique<CEvaluatablePolyLineSegment>();
  // The vector holds x and y in turn, so the count of points is half its length, and an odd length
  // would lose the last value.
  polyline->SetPoints(xy.data(), static_cast<int32_t>(xy.size() / 2), 0.0f);
  return polyline;
}

std::unique_ptr<CEvaluatableSegment> Line(DLPoint a, DLPoint b) {
  auto line = std::make_unique<CEvaluatableLineSegment>();
  line->SetEndPoints(a, b);
  return line;
}

CEvaluatableLoop Loop(bool closed, std::vector<std::unique_ptr<CEvaluatableSegment>> segments) {
  CEvaluatableLoop loop;
  loop.SetClosed(closed);
  for (auto& s : segments) loop.AddSegment(std::move(s));
  return loop;
}

// Needed because a braced vector list copies its items, and a unique_ptr can only be moved.
std::vector<std::unique_ptr<CEvaluatableSegment>> One(std::unique_ptr<CEvaluatableSegment> s) {
  std::vector<std::unique_ptr<CEvaluatableSegment>> v;
  v.push_back(std::move(s));
  return v;
}

// Packs the loop as stored bytes and lets Initialize unpack it, so the tests also cover the
// decoding and the transformation that a loaded path goes through.
std::unique_ptr<CEvaluatableElement> MakePath(CEvaluatableLoop loop, bool filled, bool stroked, bool clip,
                                              int32_t operation, const DLMatrix& matrix = DLMatrix()) {
  CEvaluatableLoopList loops;
  loops.GetLoops().push_back(std::move(loop));
  const std::vector<uint8_t> bytes = StoredLoops(loops);
  // The record only points into bytes, so that vector must stay alive until Initialize has
  // returned.
  const PathLoaderRecord record{bytes.data(), static_cast<int32_t>(bytes.size()), filled, stroked, clip, operation};
  auto path = std::make_unique<CEvaluatableElement>();
  path->Initialize(&record, matrix, nullptr);
  return path;
}

CEvaluatableLoop Rectangle(float x0, float y0, float x1, float y1) {
  // Four corners are enough, because the closed flag supplies the side back to the first one.
  return Loop(true, One(Polyline({x0, y0, x1, y0, x1, y1, x0, y1})));
}

TEST(CEvaluatableElement, LoaderRecordIsTransformedAndRectangularClipsAreNoted) {
  DLMatrix shift;
  // Maps x to 2x + 10 and y to 2y, so 0..5 by 0..3 becomes 10..20 by 0..6.
  shift.SetAffine(2, 0, 0, 2, 10, 0);
  auto path = MakePath(Rectangle(0, 0, 5, 3), false, true, true, 2, shift);
  EXPECT_TRUE(path->GetStoredExtents().IsEqual(DLRect::FromBounds(10, 0, 20, 6)));
  EXPECT_TRUE(path->IsRectangle());
  EXPECT_TRUE(path->IsClipPath());
  // The outline is the same rectangle; only the operation differs, and with 0 it is not noted as
  // one.
  EXPECT_FALSE(MakePath(Rectangle(0, 0, 5, 3), false, true, true, 0)->IsRectangle());
}

TEST(CEvaluatableElement, ClipsRenderAsCornersClearsOrPaths) {
  PathRenderer renderer;
  // Operation 2 on a rectangle takes the short way: four corners go to ModifyClipRegion and the
  // pathifier is left alone.
  MakePath(Rectangle(0, 0, 5, 3), false, false, true, 2)->Render(renderer, nullptr);
  ASSERT_EQ(renderer.clips.size(), 1u);
  EXPECT_EQ(renderer.clips[0].first, 2);
  EXPECT_EQ(renderer.clips[0].second.size(), 4u);
  EXPECT_TRUE(renderer.pathifier.log.empty());

  // With operation 0 the same rectangle is sent through the pathifier as a clip path.
  MakePath(Rectangle(0, 0, 5, 3), false, false, true, 0)->Render(renderer, nullptr);
  EXPECT_EQ(renderer.pathifier.log, "begin-clip close end0010");

  auto cleared = MakePath(Rectangle(0, 0, 5, 3), false, false, true, 0);
  // Setting the clear operation also empties the loops, so rendering sends mode 1 with no points.
  cleared->SetClipOperation(CEvaluatableElement::kClipClear);
  EXPECT_TRUE(cleared->GetLoops().GetLoops().empty());
  cleared->Render(renderer, nullptr);
  EXPECT_EQ(renderer.clips.back().first, 1);
  EXPECT_TRUE(renderer.clips.back().second.empty());
}

TEST(CEvaluatableElement, DrawsOpenAndClosedFiguresWithItsFlags) {
  PathRenderer renderer;
  // The fill flag does not close the figure: it is logged as open, with just the two ends of the
  // line as points.
  MakePath(Loop(false, One(Line({0, 0}, {4, 4}))), true, false, false, 0)->Render(renderer, nullptr);
  EXPECT_EQ(renderer.pathifier.log, "begin open end1000");
  EXPECT_EQ(renderer.pathifier.points.size(), 2u);
}

TEST(CEvaluatableElement, WritesAndReadsBackItsLoops) {
  auto path = MakePath(Rectangle(1, 2, 30, 40), true, false, false, 0);
  EXPECT_EQ(path->ComputeRecordSize(CDLIOSizes()), 10 + path->GetLoops().GetRecordSize());
  ZODDisplayList copy;
  ZODEnd end;
  // The closing record comes after the path, so it is found only if reading the loops consumes
  // exactly what was written.
  ASSERT_TRUE(ReadStream(WriteStream({path.get(), &end}, 3), copy));
  ASSERT_EQ(copy.GetCount(), 2);
  auto* back = static_cast<CEvaluatableElement*>(copy.GetFirst());
  EXPECT_TRUE(back->IsEqual(path.get()));
  EXPECT_TRUE(back->IsFilled());
  EXPECT_FALSE(back->IsStroked());
  ASSERT_EQ(back->GetLoops().GetLoops().size(), 1u);
  EXPECT_EQ(back->GetLoops().GetRecordSize(), path->GetLoops().GetRecordSize());
}

TEST(CEvaluatableElement, ClipPolygonsAndOpaqueRectanglesNeedRectilinearOutlines) {
  CPointList points;
  // The first side of the triangle is level and the second is slanted, so collection stops there.
  // The two points gathered by then remain in the list, so only the return value tells whether the
  // polygon is usable.
  EXPECT_FALSE(MakePath(Loop(true, One(Polyline({0, 0, 10, 0, 0, 10}))), false, false, true, 0)
                   ->GetClipPolygon(points));
  EXPECT_EQ(points.GetCount(), 2);
  DLRect rect;
  EXPECT_TRUE(MakePath(Rectangle(0, 0, 5, 3), false, false, true, 3)->GetClipRectangle(rect));
  EXPECT_TRUE(rect.IsEqual(DLRect::FromBounds(0, 0, 5, 3)));

  std::vector<std::unique_ptr<CEvaluatableSegment>> square;
  // The same kind of outline as a polyline gives, but built from four separate segments, which
  // must be joined to be seen as a rectangle.
  square.push_back(Line({0, 0}, {4, 0}));
  square.push_back(Line({4, 0}, {4, 4}));
  square.push_back(Line({4, 4}, {0, 4}));
  square.push_back(Line({0, 4}, {0, 0}));
  EXPECT_TRUE(MakePath(Loop(true, std::move(square)), true, false, false, 0)->GetOpaqueRectangle(rect));
  EXPECT_TRUE(rect.IsEqual(DLRect::FromBounds(0, 0, 4, 4)));
  // A closed loop is not enough: a single line encloses nothing, and the arc below has no straight
  // sides.
  EXPECT_FALSE(MakePath(Loop(true, One(Line({0, 0}, {4, 4}))), true, false, false, 0)->GetOpaqueRectangle(rect));
  auto arc = std::make_unique<CEvaluatableElipticalArcSegment>();
  arc->SetArc(2, 2, 0, 0, 1, false, 0, 0);
  EXPECT_FALSE(MakePath(Loop(true, One(std::move(arc))), true, false, false, 0)->GetOpaqueRectangle(rect));
}

TEST(CEvaluatableElement, SnapsToSegmentPoints) {
  auto path = MakePath(Loop(false, One(Line({0, 0}, {10, 0}))), false, true, false, 0);
  // Goes in as the reach of the search and comes back as the offset from the tested point to the
  // point found.
  DLVector tolerance{2.0f, 0.0f};
  int kind = 0;
  EXPECT_TRUE(path->HitTest({5.5f, 0.5f}, tolerance, DLRect::FromBounds(-1, -1, 11, 1), kind));
  // The line's middle (5, 0) minus (5.5, 0.5) gives (-0.5, -0.5). The ends are more than 2 away,
  // and the nearest spot on the line would have given an x of 0.
  EXPECT_FLOAT_EQ(tolerance.x, -0.5f);
  EXPECT_FLOAT_EQ(tolerance.y, -0.5f);
}

std::vector<DLPoint> Box(float x0, float y0, float x1, float y1) { return {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}}; }

struct Inserted {
  std::vector<uint32_t> types;
};

// Collects the type codes of all elements except the path itself, in list order. It moves the
// list's cursor, so it may run only after the cut is done.
Inserted InsertedBefore(TestPage& page, const ZODElement* path) {
  Inserted out;
  page.displayList.Rewind();
  while (page.displayList.Next())
    if (page.displayList.Current() != path) out.types.push_back(page.displayList.Current()->GetTypeCode());
  return out;
}

int CutInPage(std::unique_ptr<CEvaluatableElement> path, const std::vector<DLPoint>& areas, TestPage& page,
              Inserted& inserted) {
  // Ownership is given up here because the element goes into the page's list; the raw pointer
  // serves for the call and the comparison.
  CEvaluatableElement* raw = path.release();
  page.displayList.Append(raw);
  // On a page that was empty, this puts the cursor on the path, so the cut runs as it would during
  // a walk through the list.
  page.displayList.Rewind();
  page.displayList.Next();
  // Starts from the first point rather than an empty rectangle, so areas must hold at least one
  // point.
  DLRect bounds(areas.front());
  for (const DLPoint& p : areas) bounds.AddPoint(p);
  bool changed = false;
  const int answer = raw->ClipOutRectangles(areas.data(), static_cast<int>(areas.size()), 0, bounds, &page, changed, 0, 0);
  inserted = InsertedBefore(page, raw);
  return answer;
}

TEST(CEvaluatableElement, OutlinesAreCutAsLinesAndAreasAsRectangles) {
  {
    TestPage page;
    Inserted inserted;
    // The box takes everything right of x = 50. The left side and the left halves of top and
    // bottom remain, which makes three lines.
    EXPECT_EQ(CutInPage(MakePath(Rectangle(0, 0, 100, 50), false, true, false, 0), Box(50, -10, 120, 60), page,
                        inserted),
              1);
    EXPECT_EQ(inserted.types, (std::vector<uint32_t>{0x1001, 0x1001, 0x1001}));
  }
  {
    TestPage page;
    Inserted inserted;
    // A filled path leaves an area instead: the part from x = 0 to 5 comes back as one rectangle
    // record.
    EXPECT_EQ(CutInPage(MakePath(Rectangle(0, 0, 10, 10), true, false, false, 0), Box(5, -1, 12, 11), page, inserted),
              2);
    EXPECT_EQ(inserted.types, (std::vector<uint32_t>{0x1008}));
  }
  {
    TestPage page;
    Inserted inserted;
    EXPECT_EQ(CutInPage(MakePath(Rectangle(0, 0, 10, 10), true, true, false, 0), Box(5, -1, 12, 11), page, inserted),
              2);
    // With both flags the area comes before its three lines, so the lines are drawn on top of the
    // fill.
    EXPECT_EQ(inserted.types, (std::vector<uint32_t>{0x1008, 0x1001, 0x1001, 0x1001}));
  }
  {
    TestPage page;
    Inserted inserted;
    // Fully covered, the path is answered with 1, but the same path as a clip gives 0 and is left
    // as it is.
    EXPECT_EQ(CutInPage(MakePath(Rectangle(0, 0, 10, 10), true, true, false, 0), Box(-1, -1, 12, 11), page, inserted),
              1);
    EXPECT_EQ(CutInPage(MakePath(Rectangle(0, 0, 10, 10), true, true, true, 0), Box(-1, -1, 12, 11), page, inserted),
              0);
  }
}

TEST(CEvaluatableElement, ClipCollectionLearnsItsClipAndFlagsLinesReachingOut) {
  ZODClipCollector collector;
  collector.SetCullingDisabled(true);
  // Drawing has to be begun before the first Render; the clip path then sets the region without
  // counting as something drawn.
  collector.BeginDraw(nullptr);
  MakePath(Rectangle(0, 0, 10, 10), false, false, true, 0)->Render(collector, nullptr);
  ASSERT_TRUE(collector.GetCurrentRegion().IsRect());
  EXPECT_FALSE(collector.IsDrawn());
  const DLInsertLineSegment inside{{1, 1}, {9, 9}};
  const DLInsertLineSegment across{{1, 1}, {19, 9}};
  // The inner line goes first, as the collector is not reset in between. Only the second, which
  // runs to x = 19, leaves the clip of 0 to 10.
  for (const auto* record : {&inside, &across}) {
    ZODDrawLineSegment line;
    line.Initialize(record, DLMatrix(), nullptr);
    line.Render(collector, nullptr);
    EXPECT_TRUE(collector.IsDrawn());
    EXPECT_EQ(collector.NeedsClip(), record == &across);
  }
}

TEST(CEvaluatableElement, DumpsItsFlagsAndLoops) {
  ZODDumpList dump;
  MakePath(Rectangle(0, 0, 10, 5), true, false, false, 0)->Dump(dump);
  const std::string text = dump.ToText().ToMultiByte(false, DLString::EncUTF8, false);
  // Searching backwards from position 0 can match only at the start, so this checks that the dump
  // begins with the title.
  EXPECT_EQ(text.rfind("Draw Path\n", 0), 0u) << text;
  EXPECT_NE(text.find("Loops = 1"), std::string::npos) << text;
  EXPECT_NE(text.find("Segments = 1"), std::string::npos) << text;
}

}  // namespace
}  // namespace OXU::testing
