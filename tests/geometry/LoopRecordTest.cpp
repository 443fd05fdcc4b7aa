/*
 * Checks the binary record of loop lists by writing lists to a memory file, reading bytes back,
 * and comparing both with byte strings built by hand. A record holds the loop count, then for each
 * loop a closed byte, a segment count, all the kind bytes together and then all the payloads in
 * the same order. Reading also spends a memory budget, which the caller passes by reference and
 * can inspect afterwards. Damaged or oversized records must fail the read while leaving a
 * predictable number of loops and segments.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "foundation/BinaryFile.h"
#include "foundation/VirtualFile.h"
#include "geometry/CEvaluatableBezierSegment.h"
#include "geometry/CEvaluatableCubicBezierSegment.h"
#include "geometry/CEvaluatableElipticalArcSegment.h"
#include "geometry/CEvaluatableLineSegment.h"
#include "geometry/CEvaluatableLoop.h"
#include "geometry/CEvaluatablePolyCubicBezierSegment.h"
#include "geometry/CEvaluatablePolyLineSegment.h"

namespace OXU {
namespace {

// A memory file of the calling thread, removed afterwards.
class MemoryRecord : public ::testing::Test {
 protected:
  // name_ is already zeroed here, since member initialisers run before the constructor body. The
  // 64 is the length of that array and must change with it.
  MemoryRecord() { VFileMakeTempMemoryName(name_, 64, u"bin"); }
  // The fixture is destroyed after each test, also when an ASSERT has cut the body short, so the
  // file is removed in either case.
  ~MemoryRecord() override { VFileRemove(name_); }

  std::vector<uint8_t> Written(const CEvaluatableLoopList& list) {
    DLBinaryOutFile out(name_, false);
    list.Write(out);
    out.Close();
    return Bytes();
  }
  std::vector<uint8_t> Bytes() {
    uint32_t length = 0;
    const uint8_t* data = VFileGetMemoryFileBuffer(name_, &length);
    // The bytes are copied out, so the result stays valid after the file is written again or
    // removed.
    return data == nullptr ? std::vector<uint8_t>() : std::vector<uint8_t>(data, data + length);
  }
  // Reads a loop list from the bytes within a memory budget; answers whether the file came
  // through undamaged.
  bool Read(const std::vector<uint8_t>& bytes, CEvaluatableLoopList& list, int64_t& memoryBudget) {
    {
      DLBinaryOutFile out(name_, false);
      out.Write(bytes.data(), static_cast<uint32_t>(bytes.size()));
      out.Close();
    }
    DLBinaryInFile in(name_, false);
    list.Read(in, memoryBudget);
    // The end-of-file flag doubles as the sign of damage: besides short data, the tests expect it
    // after an unknown kind, a negative count or an overspent budget. It is taken before the file
    // is closed.
    const bool intact = !in.eof;
    in.Close();
    return intact;
  }
  bool Read(const std::vector<uint8_t>& bytes, CEvaluatableLoopList& list) {
    // The budget is taken by reference, so even a read without a limit needs a variable to spend
    // from.
    int64_t unbounded = INT64_MAX;
    return Read(bytes, list, unbounded);
  }

  char16_t name_[64] = {};
};

// Low byte first: 1 becomes 01 00 00 00. Going through unsigned keeps the shift well defined for
// negative values, so -1 becomes four bytes of FF.
void PutInt(std::vector<uint8_t>& bytes, int32_t v) {
  for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<uint8_t>(static_cast<uint32_t>(v) >> (8 * i)));
}
// Copies the bit pattern instead of converting the value: 1.0f is stored as 00 00 80 3F.
void PutFloat(std::vector<uint8_t>& bytes, float f) {
  int32_t v;
  std::memcpy(&v, &f, 4);
  PutInt(bytes, v);
}

TEST_F(MemoryRecord, LineLoopHasTheStoredLayout) {
  CEvaluatableLoopList list;
  CEvaluatableLoop loop;
  loop.SetClosed(true);
  loop.AddSegment(std::make_unique<CEvaluatableLineSegment>(DLPoint(1, 2), DLPoint(3.5f, -4)));
  list.GetLoops().push_back(std::move(loop));
  std::vector<uint8_t> expected;
  PutInt(expected, 1);      // loops
  expected.push_back(1);    // closed
  PutInt(expected, 1);      // segments
  expected.push_back(0);    // kind: line
  for (float f : {1.0f, 2.0f, 3.5f, -4.0f}) PutFloat(expected, f);
  EXPECT_EQ(Written(list), expected);
  // The size computed without writing must agree with the bytes: 4 + 1 + 4 + 1 + 16 = 26.
  EXPECT_EQ(static_cast<size_t>(list.GetRecordSize()), expected.size());
}

// One segment of every kind used in these tests goes into a single loop, so a payload of the wrong
// length would also shift whatever follows it.
TEST_F(MemoryRecord, EveryKindReadsBackAsWritten) {
  CEvaluatableLoop loop;
  loop.AddSegment(std::make_unique<CEvaluatableLineSegment>(DLPoint(0, 0), DLPoint(1, 0)));
  auto polyline = std::make_unique<CEvaluatablePolyLineSegment>();
  polyline->SetPointVector({{1, 0}, {2, 1}, {3, 0}});
  loop.AddSegment(std::move(polyline));
  auto cubic = std::make_unique<CEvaluatableCubicBezierSegment>();
  const float xy[] = {3, 0, 4, 2, 5, 2, 6, 0};
  cubic->SetControlPoints(xy);
  loop.AddSegment(std::move(cubic));
  auto chain = std::make_unique<CEvaluatablePolyCubicBezierSegment>();
  chain->SetPointVector({{6, 0}, {7, 1}, {8, 1}, {9, 0}, {10, -1}, {11, -1}, {12, 0}});
  loop.AddSegment(std::move(chain));
  auto bezier = std::make_unique<CEvaluatableBezierSegment>();
  const DLPoint controls[] = {{12, 0}, {13, 3}, {14, -3}, {15, 3}, {16, 0}};
  bezier->SetPoints(controls, 5);
  loop.AddSegment(std::move(bezier));
  auto arc = std::make_unique<CEvaluatableElipticalArcSegment>();
  arc->SetArc(2, 1, 0.5, 0, 3, true, 18, 0);
  loop.AddSegment(std::move(arc));
  CEvaluatableLoopList list;
  list.GetLoops().push_back(loop);

  const std::vector<uint8_t> bytes = Written(list);
  EXPECT_EQ(static_cast<int32_t>(bytes.size()), list.GetRecordSize());
  CEvaluatableLoopList back;
  ASSERT_TRUE(Read(bytes, back));
  ASSERT_EQ(back.GetLoops().size(), 1u);
  const auto& original = list.GetLoops()[0].GetSegments();
  const auto& copy = back.GetLoops()[0].GetSegments();
  ASSERT_EQ(copy.size(), original.size());
  for (size_t i = 0; i < copy.size(); ++i) {
    EXPECT_EQ(copy[i]->GetKind(), original[i]->GetKind());
    for (float t : {0.0f, 0.3f, 0.5f, 1.0f}) {
      DLPoint a, b;
      original[i]->Evaluate(a, t);
      copy[i]->Evaluate(b, t);
      EXPECT_NEAR(a.x, b.x, 1e-5) << i << " at " << t;
      EXPECT_NEAR(a.y, b.y, 1e-5) << i << " at " << t;
    }
  }
  // The arc was added sixth, hence index 5. The cast is unchecked and relies on the kinds having
  // matched in the loop above.
  EXPECT_TRUE(static_cast<const CEvaluatableElipticalArcSegment&>(*copy[5]).IsClockwise());
  // Writing the copy again must give the same bytes, which catches differences too small for the
  // 1e-5 allowed above.
  EXPECT_EQ(Written(back), bytes);
}

TEST_F(MemoryRecord, StoredArcDirectionFollowsItsAngles) {
  // The record has no direction of its own: an arc is clockwise when its start angle is not below
  // its end angle, so equal angles count as clockwise too.
  for (const auto& [start, end, clockwise] : {std::tuple{1.0f, 1.0f, true}, std::tuple{2.0f, 1.0f, true},
                                              std::tuple{1.0f, 2.0f, false}}) {
    std::vector<uint8_t> bytes;
    PutInt(bytes, 1);
    bytes.push_back(0);
    PutInt(bytes, 1);
    bytes.push_back(5);
    // Six matrix values come first, here the identity and hence a scale of 1, followed by the
    // start and end angles.
    for (float f : {1.0f, 0.0f, 0.0f, 1.0f, 0.0f, 0.0f, start, end}) PutFloat(bytes, f);
    CEvaluatableLoopList list;
    ASSERT_TRUE(Read(bytes, list));
    const auto& arc = static_cast<const CEvaluatableElipticalArcSegment&>(*list.GetLoops()[0].GetSegments()[0]);
    EXPECT_EQ(arc.IsClockwise(), clockwise);
    EXPECT_FLOAT_EQ(arc.GetScale(), 1.0f);
  }
}

TEST_F(MemoryRecord, EachSegmentSpendsTheMemoryItTakesOfTheBudget) {
  // A hundred lines, then a hundred arcs (an arc object is several times a line's): each list
  // reads within exactly the memory it takes and is cut off one byte short of it.
  const struct {
    int32_t kind;
    int floats;
    size_t objectSize;
  } kCases[] = {{kLineSegment, 4, sizeof(CEvaluatableLineSegment)},
                {kEllipticalArcSegment, 8, sizeof(CEvaluatableElipticalArcSegment)}};
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.kind);
    constexpr int kSegments = 100;
    std::vector<uint8_t> bytes;
    PutInt(bytes, 1);
    bytes.push_back(0);
    PutInt(bytes, kSegments);
    // All the kinds stand together ahead of the first payload.
    bytes.insert(bytes.end(), kSegments, static_cast<uint8_t>(c.kind));
    // In groups of eight the seventh float is an arc's start angle, so each arc runs from 0 to 1.
    // For lines it is just another coordinate.
    for (int i = 0; i < kSegments * c.floats; ++i) PutFloat(bytes, i % 8 == 6 ? 0.0f : 1.0f);
    int64_t footprint = 0;
    ASSERT_NE(CreateSegment(c.kind, &footprint), nullptr);
    // What is charged for a segment is more than the size of its object alone.
    EXPECT_GT(footprint, static_cast<int64_t>(c.objectSize));
    // The loop object is paid for as well, once, on top of its hundred segments.
    const int64_t needed = static_cast<int64_t>(sizeof(CEvaluatableLoop)) + kSegments * footprint;

    int64_t budget = needed;
    CEvaluatableLoopList whole;
    EXPECT_TRUE(Read(bytes, whole, budget));
    // Spending the budget down to exactly zero is still a success; only going below zero fails the
    // read.
    EXPECT_EQ(budget, 0);
    ASSERT_EQ(whole.GetLoops().size(), 1u);
    EXPECT_EQ(whole.GetLoops()[0].GetSegments().size(), static_cast<size_t>(kSegments));

    budget = needed - 1;
    CEvaluatableLoopList cut;
    EXPECT_FALSE(Read(bytes, cut, budget));
    EXPECT_LT(budget, 0);
  }
}

TEST_F(MemoryRecord, ACountTheBudgetCannotHoldIsRefusedBeforeAnySegmentIsMade) {
  // 2^31 - 1 segments announced, a thousand line kinds and payloads following: no segment is
  // made and the budget reads as spent, as it would be after making as many as it holds.
  std::vector<uint8_t> bytes;
  PutInt(bytes, 1);
  bytes.push_back(0);
  PutInt(bytes, 0x7FFFFFFF);
  bytes.insert(bytes.end(), 1000, static_cast<uint8_t>(kLineSegment));
  for (int i = 0; i < 4000; ++i) PutFloat(bytes, 1.0f);
  // About a million bytes, far too little for 2^31 - 1 segments of any size.
  int64_t budget = 1 << 20;
  CEvaluatableLoopList list;
  EXPECT_FALSE(Read(bytes, list, budget));
  EXPECT_LT(budget, 0);
  // The loop was added before its segment count was refused, so it remains in the list, empty.
  ASSERT_EQ(list.GetLoops().size(), 1u);
  EXPECT_TRUE(list.GetLoops()[0].GetSegments().empty());
}

TEST_F(MemoryRecord, AStoredArcOfManyTurnsDrawsOneTurnAndTheRemainder) {
  // Radius 10, a thousand turns and a half: the coarsest step (32 to a half turn) over one turn
  // and a half, ending where the arc ends.
  std::vector<uint8_t> bytes;
  PutInt(bytes, 1);
  bytes.push_back(0);
  PutInt(bytes, 1);
  bytes.push_back(kEllipticalArcSegment);
  for (float f : {10.0f, 0.0f, 0.0f, 10.0f, 0.0f, 0.0f, 0.0f, static_cast<float>(1000 * 2 * M_PI + M_PI)})
    PutFloat(bytes, f);
  CEvaluatableLoopList list;
  ASSERT_TRUE(Read(bytes, list));
  // Asking for points makes the arc arrive flattened through AddPoint. The two curve callbacks are
  // therefore left empty.
  struct Points : CPointCollector {
    void AddPoint(const DLPoint& p) override { points.push_back(p); }
    void AddCubicBezier(const DLPoint&, const DLPoint&, const DLPoint&, const DLPoint&) override {}
    void AddEllipticalArc(const DLMatrix&, float, float, bool) override {}
    bool WantsPoints() const override { return true; }
    std::vector<DLPoint> points;
  } emitted;
  list.GetLoops()[0].Emit(emitted, 0.1f);
  // Three half turns of 32 steps make 96 steps and so 97 points.
  ASSERT_NEAR(static_cast<double>(emitted.points.size()), 97, 1);  // the float end angle rounds the remainder
  EXPECT_NEAR(emitted.points.front().x, 10, 1e-4);
  // The end angle is about 6286, where neighbouring floats are about 0.0005 apart. At radius 10
  // that shifts the end by a few thousandths, hence the wider tolerance than at the start.
  EXPECT_NEAR(emitted.points.back().x, -10, 1e-2);
  EXPECT_NEAR(emitted.points.back().y, 0, 1e-2);
}

TEST_F(MemoryRecord, DamagedRecordsStopWithoutReadingPastThem) {
  {
    // A loop without segments reads its closed byte and count only.
    std::vector<uint8_t> bytes;
    PutInt(bytes, 1);
    // Any non-zero byte is meant to read as closed; 7 stands in for values other than 1.
    bytes.push_back(7);
    PutInt(bytes, 0);
    CEvaluatableLoopList list;
    ASSERT_TRUE(Read(bytes, list));
    EXPECT_TRUE(list.GetLoops()[0].IsClosed());
    EXPECT_TRUE(list.GetLoops()[0].GetSegments().empty());
  }
  {
    // An unknown kind: the line before it keeps its payload, nothing after it is read.
    std::vector<uint8_t> bytes;
    PutInt(bytes, 1);
    bytes.push_back(0);
    PutInt(bytes, 3);
    // Three kinds but a single payload: the line before the unknown 9 takes the four floats, and
    // its end x is the third of them.
    bytes.insert(bytes.end(), {0, 9, 0});
    for (float f : {1.0f, 2.0f, 3.0f, 4.0f}) PutFloat(bytes, f);
    CEvaluatableLoopList list;
    EXPECT_FALSE(Read(bytes, list));
    ASSERT_EQ(list.GetLoops()[0].GetSegments().size(), 1u);
    DLPoint end;
    list.GetLoops()[0].GetSegments()[0]->Evaluate(end, 1.0f);
    EXPECT_EQ(end.x, 3.0f);
  }
  // The last field is the number of loops still in the list after the failed read.
  struct Case { const char* label; std::vector<uint8_t> bytes; size_t loops; };
  std::vector<Case> cases;
  {
    std::vector<uint8_t> bytes;
    PutInt(bytes, -1);
    cases.push_back({"negative loop count", bytes, 0});
  }
  {
    std::vector<uint8_t> bytes;
    PutInt(bytes, 0x7fffffff);
    bytes.push_back(0);
    PutInt(bytes, 0);
    // The first loop is complete with no segments. The second is added before the data runs out,
    // which leaves 2.
    cases.push_back({"huge loop count", bytes, 2});
  }
  {
    std::vector<uint8_t> bytes;
    PutInt(bytes, 1);
    bytes.push_back(0);
    PutInt(bytes, -5);
    cases.push_back({"negative segment count", bytes, 1});
  }
  {
    std::vector<uint8_t> bytes;
    PutInt(bytes, 1);
    bytes.push_back(0);
    PutInt(bytes, 1);
    bytes.push_back(1);
    // At eight bytes a point, this count makes 2^33 bytes, a size that would wrap to 0 in 32 bits.
    PutInt(bytes, 0x40000000);  // points far beyond the data
    PutFloat(bytes, 1);
    PutFloat(bytes, 2);
    cases.push_back({"huge point count", bytes, 1});
  }
  {
    std::vector<uint8_t> bytes;
    PutInt(bytes, 1);
    bytes.push_back(0);
    PutInt(bytes, 1);
    bytes.push_back(2);
    // One float is all that follows, too little for the cubic's control points.
    PutFloat(bytes, 1);
    cases.push_back({"cubic cut short", bytes, 1});
  }
  for (const Case& c : cases) {
    CEvaluatableLoopList list;
    EXPECT_FALSE(Read(c.bytes, list)) << c.label;
    EXPECT_EQ(list.GetLoops().size(), c.loops) << c.label;
  }
}

}  // namespace
}  // namespace OXU
