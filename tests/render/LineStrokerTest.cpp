/*
 * Checks how styled polylines are cut into dashes, dots and cloud arcs, first as pixels drawn
 * through GDI, then as operations sent to a PDF path writer. Both fixtures keep one
 * LineStrokeStyle that a test fills in before calling Stroke, so its settings last from one call
 * to the next within a test. The device tests mostly compare a raster row with expected text,
 * while the PDF tests read recorded operations by index or count them by name. Ink and operations
 * pile up over calls, so tests that compare drawings clear them in between.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "geometry/DLLinestyle.h"
#include "platform/gdi/Gdi.h"
#include "raster/RasterImageDC.h"
#include "render/CLineStroker.h"
#include "render/CPdfExportLineStroker.h"
#include "render/LineStrokePattern.h"
#include "render/RasterPixels.h"

namespace OXU {
namespace {

// A one-pixel black pen on a white raster: the pixels show where the stroker put the pen down.
class DeviceStrokeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(raster.Create(140, 12));
    raster.Fill(RGB(255, 255, 255));
    pen = CreatePen(PS_SOLID, 1, RGB(0, 0, 0));
    // SelectObject returns the pen it displaces, which TearDown needs in order to free this one.
    previousPen = SelectObject(raster.GetMemoryDC(), pen);
  }
  void TearDown() override {
    // GDI does not delete a pen that is still selected into a device context, so the old pen goes
    // back first.
    SelectObject(raster.GetMemoryDC(), previousPen);
    DeleteObject(pen);
  }
  void Stroke(std::vector<POINT> points, float penWidth = 1.0f) {
    StrokeStyledPolylineOnDC(raster.GetMemoryDC(), points.data(), static_cast<int>(points.size()), style, penWidth,
                             1.0f, nullptr, table);
  }
  // Row y as '#' for ink and '.' for paper, up to x = width.
  std::string Row(int y, int width) const {
    std::string row;
    for (int x = 0; x < width; ++x) row += PixelAt(raster, x, y) == DLColor(0, 0, 0) ? '#' : '.';
    return row;
  }
  // Builds the text Row should return. Spans are half-open, so {6, 7} inks only x = 6, and each
  // must end within width, or replace would lengthen the row.
  static std::string Spans(std::initializer_list<std::pair<int, int>> inked, int width) {
    std::string row(width, '.');
    for (auto [from, to] : inked) row.replace(from, to - from, to - from, '#');
    return row;
  }

  CColorRasterImageDC raster;
  HPEN pen = nullptr;
  HGDIOBJ previousPen = nullptr;
  LineStrokeStyle style;
  ZODLineStyleTable table;
};

// At pen width 2 the built-in 12 on, 6 off becomes 24 on, 12 off, so dashes start at 0, 36 and 72.
// The last gap starts at 96 and outlasts the line, which ends at 100.
TEST_F(DeviceStrokeTest, BuiltInDashIsInUnitsOfThePenWidth) {
  style.linestyleIndex = kLinestyleBuiltInDash;
  Stroke({{0, 5}, {100, 5}}, 2.0f);
  EXPECT_EQ(Row(5, 110), Spans({{0, 24}, {36, 60}, {72, 96}}, 110));
}

TEST_F(DeviceStrokeTest, PatternTooFineToShowIsDrawnSolid) {
  const DLLinestyle fine({0.4f, 0.4f, 0.3f, 0.3f});  // 1.4 < 4 / 2
  style.linestyleIndex = 0;
  style.pattern = &fine;
  Stroke({{0, 5}, {100, 5}});
  // One unbroken span. Pixel 100 stays paper because the end point of the line is not inked.
  EXPECT_EQ(Row(5, 110), Spans({{0, 100}}, 110));
}

// The period is 1 + 5 = 6, so dots fall at 0, 6, 12, 18 and 24. The next would start at 30, where
// the line ends, and leaves no ink.
TEST_F(DeviceStrokeTest, DashShorterThanTwoPixelsIsADot) {
  const DLLinestyle dots({1.0f, 5.0f});
  style.linestyleIndex = 0;
  style.pattern = &dots;
  Stroke({{0, 5}, {30, 5}});
  EXPECT_EQ(Row(5, 32), Spans({{0, 1}, {6, 7}, {12, 13}, {18, 19}, {24, 25}}, 32));
}

TEST_F(DeviceStrokeTest, CentredOnSegmentsPutsEqualDashesAtBothEnds) {
  style.linestyleIndex = kLinestyleBuiltInDash;
  style.justification = 1;
  Stroke({{0, 5}, {100, 5}});
  // n = 5 repetitions of 18; each end carries (100 - 90) / 2 + 6 = 11.
  EXPECT_EQ(Row(5, 110), Spans({{0, 11}, {17, 29}, {35, 47}, {53, 65}, {71, 83}, {89, 100}}, 110));
}

TEST_F(DeviceStrokeTest, PatternRunsOnAroundCorners) {
  style.linestyleIndex = kLinestyleBuiltInDash;
  // The second dash starts 2 before the corner and goes on 10 beyond it.
  Stroke({{0, 2}, {20, 2}, {20, 11}});
  // The second dash covers path lengths 18 to 30. The corner pixel x = 20 belongs to the vertical
  // piece, hence the span to 21.
  EXPECT_EQ(Row(2, 24), Spans({{0, 12}, {18, 21}}, 24));
  EXPECT_EQ(PixelAt(raster, 20, 10), DLColor(0, 0, 0));
}

TEST_F(DeviceStrokeTest, CloudKeepsItsShapeForTheSameHint) {
  style.linestyleIndex = kLinestyleCloud;
  const std::vector<POINT> outline{{10, 1}, {130, 1}, {130, 10}, {10, 10}, {10, 1}};
  style.markupHint = 7;
  Stroke(outline);
  // The bits are copied, since the Fill below overwrites the raster's own memory.
  const std::vector<uint8_t> first(raster.GetBits(), raster.GetBits() + raster.GetImageSize());
  raster.Fill(RGB(255, 255, 255));
  Stroke(outline);
  EXPECT_TRUE(std::equal(first.begin(), first.end(), raster.GetBits()));
  raster.Fill(RGB(255, 255, 255));
  style.markupHint = 8;
  Stroke(outline);
  EXPECT_FALSE(std::equal(first.begin(), first.end(), raster.GetBits()));
}

// The box of a bump whose chord spans the integer range lies beyond it: it is clamped, not
// wrapped, and the arc stays far off the raster.
TEST_F(DeviceStrokeTest, CloudBumpOverAChordAcrossTheIntegerRangeStaysFarOff) {
  // The two ends lie further apart than a LONG can hold, so the chord length and the box cannot be
  // worked out in LONG arithmetic.
  const CLineStroker stroker(raster.GetMemoryDC(), true, 1);
  EXPECT_TRUE(stroker.DrawCloudArc(POINT{std::numeric_limits<LONG>::min() + 1, 5},
                                   POINT{std::numeric_limits<LONG>::max(), 5}));
  for (int y = 0; y < 12; ++y) EXPECT_EQ(Row(y, 140), std::string(140, '.'));
}

// Records the writer's operations as content-stream-like text.
class RecordingPdfWriter : public CPdfPathWriter {
 public:
  void MoveTo(double x, double y) override { Add("m", {x, y}); }
  void LineTo(double x, double y) override { Add("l", {x, y}); }
  void Arc(double cx, double cy, double r, double a, double b) override { Add("arc", {cx, cy, r, a, b}); }
  void ArcNegative(double cx, double cy, double r, double a, double b) override { Add("arcn", {cx, cy, r, a, b}); }
  void Stroke() override { Add("S", {}); }

  // For both arc operations args holds centre x, centre y, radius, start angle and end angle, so
  // the tests find the angles at 3 and 4.
  struct Op {
    std::string name;
    std::vector<double> args;
  };
  std::vector<Op> ops;

 private:
  void Add(const char* name, std::vector<double> args) { ops.push_back({name, std::move(args)}); }
};

class PdfStrokeTest : public ::testing::Test {
 protected:
  void Stroke(std::vector<DLDoublePoint> points) {
    StrokePdfPolyline(&writer, points.data(), static_cast<int>(points.size()), style, 1.0f, 1.0f, table);
  }
  // The x where the first run's first segment ends.
  double FirstDashEnd() const {
    // For a line starting at x = 0 this x is also the dash length. The -1 below cannot be mistaken
    // for one, as the expected lengths are positive.
    for (const auto& op : writer.ops) {
      if (op.name == "l") return op.args[0];
    }
    return -1.0;
  }
  int Count(const std::string& name) const {
    int n = 0;
    for (const auto& op : writer.ops) n += op.name == name;
    return n;
  }

  RecordingPdfWriter writer;
  LineStrokeStyle style;
  ZODLineStyleTable table;
};

TEST_F(PdfStrokeTest, CentredOnSegmentsCountsNearlyFittingRepetitions) {
  style.linestyleIndex = kLinestyleBuiltInDash;
  style.justification = 1;
  // The count n does not simply round down. 107 / 18 = 5.94 still gives n = 5 and (107 - 90) / 2 +
  // 6 = 14.5, but 107.2 / 18 = 5.96 gives n = 6 and (107.2 - 108) / 2 + 6 = 5.6, so the end dashes
  // shrink slightly.
  struct Case {
    double length;
    double firstDash;  // (L - n x 18) / 2 + 6
  } cases[] = {{100.0, 11.0}, {107.0, 14.5}, {107.2, 5.6}};
  for (const Case& c : cases) {
    writer.ops.clear();
    Stroke({{0, 0}, {c.length, 0}});
    EXPECT_NEAR(FirstDashEnd(), c.firstDash, 1e-9) << c.length;
  }
}

// Stretching makes the pattern meet itself where the outline closes. 400 / 18 = 22.2 leaves 22
// repetitions of 396 in all, so the dash of 12 grows to about 12.12.
TEST_F(PdfStrokeTest, ClosedOutlineStretchesThePatternToWholeRepetitions) {
  style.linestyleIndex = kLinestyleBuiltInDash;
  style.justification = 2;
  Stroke({{0, 0}, {100, 0}, {100, 100}, {0, 100}, {0, 0}});
  // T = 400, n = 22: every length x 400 / 396.
  EXPECT_NEAR(FirstDashEnd(), 12.0 * 400.0 / 396.0, 1e-5);
  EXPECT_EQ(Count("m"), Count("S"));
}

TEST_F(PdfStrokeTest, EverySegmentIsItsOwnStroke) {
  style.linestyleIndex = kLinestyleBuiltInDash;
  // The dash spends 10 on the first segment and its last 2 on the second, so the second stroke
  // ends at (10, 2).
  Stroke({{0, 0}, {10, 0}, {10, 10}});
  // The first dash (12) crosses the corner: two strokes.
  ASSERT_GE(writer.ops.size(), 6u);
  EXPECT_EQ(writer.ops[0].name, "m");
  EXPECT_EQ(writer.ops[1].name, "l");
  EXPECT_EQ(writer.ops[2].name, "S");
  EXPECT_EQ(writer.ops[3].name, "m");
  EXPECT_DOUBLE_EQ(writer.ops[4].args[1], 2.0);
}

TEST_F(PdfStrokeTest, NothingIsDrawnWithoutPatternOrWithUnknownJustification) {
  style.linestyleIndex = 0;  // no pattern object
  Stroke({{0, 0}, {100, 0}});
  EXPECT_TRUE(writer.ops.empty());
  style.linestyleIndex = kLinestyleBuiltInDash;
  // Nothing was recorded above, so the list needs no clearing before this second call.
  style.justification = 3;
  Stroke({{0, 0}, {100, 0}});
  EXPECT_TRUE(writer.ops.empty());
}

// A solid run of many points is split into two strokes. The joint must be repeated as the start of
// the second, or the segment between them would be missing.
TEST_F(PdfStrokeTest, LongRunContinuesWithoutAGap) {
  const DLLinestyle fine({0.1f, 0.1f});  // drawn solid
  style.linestyleIndex = 0;
  style.pattern = &fine;
  std::vector<DLDoublePoint> points;
  for (int i = 0; i < 4500; ++i) points.emplace_back(i, (i % 2) * 5.0);
  Stroke(points);
  ASSERT_EQ(Count("S"), 2);
  // The second run begins at the first run's last point.
  size_t secondMove = 0;
  for (size_t i = 1; i < writer.ops.size(); ++i) {
    if (writer.ops[i].name == "m") secondMove = i;
  }
  ASSERT_GT(secondMove, 1u);
  // The operation just before the second move is the stroke, so the last line is two back. The
  // assertion above keeps this unsigned subtraction from wrapping.
  const auto& lastOfFirst = writer.ops[secondMove - 2];
  EXPECT_EQ(lastOfFirst.args, writer.ops[secondMove].args);
  // 2 moves and 4499 lines: each point once, and the joint twice.
  EXPECT_EQ(Count("m") + Count("l"), 4500 + 1);
}

// Lengths that are tiny, absent, negative or zero must not stall the walk along the line. Adding
// 1e-30 to a position near 1000 leaves a double unchanged, so stepping by such a length would
// never reach the end.
TEST_F(PdfStrokeTest, DegeneratePatternsFinish) {
  const std::vector<std::vector<float>> patterns{{1e-30f}, {}, {-5.0f, -5.0f}, {0.0f, 10.0f}};
  for (const auto& lengths : patterns) {
    const DLLinestyle pattern(lengths);
    style.linestyleIndex = 0;
    style.pattern = &pattern;
    writer.ops.clear();
    Stroke({{0, 0}, {1000, 0}});
    EXPECT_FALSE(writer.ops.empty());
  }
}

TEST_F(PdfStrokeTest, PatternOnALineLongerThanAnyDeviceIsDrawnSolid) {
  // A page may ask for a two-unit dash on a line a trillion units long: the pieces would never
  // end, so the line is drawn whole.
  const DLLinestyle pattern({1.0f, 1.0f});
  style.linestyleIndex = 0;
  style.pattern = &pattern;
  // Dashing this would take 5e11 repetitions. One move and two lines show that both segments went
  // into a single path.
  Stroke({{0, 0}, {1e12, 0}, {1e12, 10}});
  EXPECT_EQ(Count("m"), 1);
  EXPECT_EQ(Count("l"), 2);
  // The same pattern on a line a device can show is still dashed.
  writer.ops.clear();
  Stroke({{0, 0}, {10000, 0}});
  // 10000 / 2 = 5000 repetitions, each with one dash and so one move.
  EXPECT_EQ(Count("m"), 5000);
}

// The turn of the outline picks the arc operation: this square uses only Arc, and the same square
// walked the other way only ArcNegative. Drawing twice with the same style must also give
// identical arcs.
TEST_F(PdfStrokeTest, CloudBulgesOutwardByTheOutlineTurn) {
  style.linestyleIndex = kLinestyleCloud;
  const std::vector<DLDoublePoint> turningLeft{{0, 0}, {100, 0}, {100, 100}, {0, 100}, {0, 0}};
  Stroke(turningLeft);
  EXPECT_GT(Count("arc"), 0);
  EXPECT_EQ(Count("arcn"), 0);
  const auto firstDrawing = writer.ops;
  writer.ops.clear();
  Stroke(turningLeft);
  ASSERT_EQ(writer.ops.size(), firstDrawing.size());
  for (size_t i = 0; i < firstDrawing.size(); ++i) EXPECT_EQ(writer.ops[i].args, firstDrawing[i].args);

  writer.ops.clear();
  Stroke({{0, 0}, {0, 100}, {100, 100}, {100, 0}, {0, 0}});
  EXPECT_GT(Count("arcn"), 0);
  EXPECT_EQ(Count("arc"), 0);
  // Arcs run from the earlier to the later point of their chord, the end angle not below the start.
  for (const auto& op : writer.ops) {
    if (op.name == "arcn") {
      EXPECT_GE(op.args[4], op.args[3]);
    }
  }
}

TEST(CloudPattern, DirectionAndNormalisation) {
  const DLDoublePoint line[] = {{0, 0}, {10, 0}};
  EXPECT_EQ(ComputeCloudDirection(line, 2), 0);
  const DLDoublePoint clockwise[] = {{0, 0}, {0, 10}, {10, 10}, {10, 0}, {0, 0}};
  EXPECT_EQ(ComputeCloudDirection(clockwise, 5), 1);

  ZODLineStyleTable table;
  LineStrokeStyle style;
  style.linestyleIndex = kLinestyleCloud;
  style.markupHint = 42;
  // NormaliseCloud rescales the six lengths so that their sum depends on the outline length and
  // the point count: 1000 / 4.1 = 243.9 for 5 points, 1000 / 6.1 = 163.9 for 6. It changes the
  // pattern, so each case builds its own.
  for (const auto& [points, divisor] : {std::pair{5, 4.1}, std::pair{6, 6.1}}) {
    ZODStrokePattern pattern;
    ASSERT_TRUE(pattern.Build(style, table, {}));
    ASSERT_EQ(pattern.GetCount(), 6);
    for (int i = 0; i < 6; ++i) {
      EXPECT_GE(pattern.GetLengths()[i], 0.02f);
      EXPECT_LE(pattern.GetLengths()[i], 0.05f);
    }
    pattern.NormaliseCloud(1000.0, points);
    EXPECT_NEAR(pattern.GetSum(), 1000.0 / divisor, 1e-3);
  }
}

}  // namespace
}  // namespace OXU
