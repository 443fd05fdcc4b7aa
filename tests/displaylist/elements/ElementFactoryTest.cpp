#include <gtest/gtest.h>

#include <memory>
#include <thread>
#include <vector>

#include "ElementTestSupport.h"
#include "displaylist/elements/CreateDLElement.h"
#include "displaylist/elements/ZODBlocks.h"
#include "displaylist/elements/ZODClipRecords.h"
#include "displaylist/elements/ZODHeader.h"
#include "displaylist/elements/ZODTableDefineString.h"
#include "displaylist/elements/ZODTypeCodes.h"

namespace OXU::testing {
namespace {

// Takes ownership at once, so elements from a sweep are freed without further care. The result is
// empty for a code the factory doesn't know.
std::unique_ptr<ZODElement> Make(uint32_t code) {
  return std::unique_ptr<ZODElement>(CreateDLElement(code));
}

TEST(ElementFactory, EveryAssignedCodeYieldsItsElementOnItsBase) {
  // D is a drawable, V a property set by value, R a property set by reference, T a table entry,
  // and E an element on none of these four bases.
  enum Base { D, V, R, T, E };
  const std::pair<uint32_t, Base> table[] = {
      {0x0004, E}, {0x1001, D}, {0x1002, D}, {0x1003, D}, {0x1004, D}, {0x1007, D},
      {0x1008, D}, {0x100B, D}, {0x100C, D}, {0x100D, D}, {0x100F, D}, {0x1011, E},
      {0x1012, E}, {0x1013, D}, {0x1014, D}, {0x1015, D}, {0x1016, D}, {0x1017, D},
      {0x1018, D}, {0x1019, D}, {0x101A, E}, {0x101B, E}, {0x101D, D}, {0x101E, E},
      {0x101F, D}, {0x1021, E}, {0x1024, E}, {0x1026, D}, {0x1027, D}, {0x1029, E},
      {0x2001, R}, {0x2004, R}, {0x200B, R}, {0x2018, R}, {0x4001, T}, {0x4004, T},
      {0x4005, T}, {0x4006, E}, {0x4007, T}, {0x8001, E}, {0x8002, E}, {0x8003, E},
      {0x8005, V}, {0x8006, E}, {0x8007, E}};
  int count = 0;
  for (uint32_t code = 0; code <= 0xFFFF; ++code)
    if (Make(code)) ++count;
  // 45 table rows plus the 47 codes 0x2001 to 0x202F, less the 4 of those already in the table,
  // gives 88. A newly assigned code has to be added to the table or this total no longer fits.
  EXPECT_EQ(count, 45 + 0x2F - 4);  // the table above plus every other property set
  for (uint32_t code = 0x2001; code <= 0x202F; ++code) {
    SCOPED_TRACE(code);
    auto element = Make(code);
    ASSERT_TRUE(element);
    EXPECT_EQ(element->GetTypeCode(), code);
    EXPECT_TRUE(element->IsPropertySet());
  }
  for (const auto& [code, base] : table) {
    SCOPED_TRACE(code);
    auto element = Make(code);
    ASSERT_TRUE(element);
    ZODElement* e = element.get();
    // Each cast is compared with the expected base in both directions, so an element that gains a
    // second of these bases fails as surely as one that loses its own. The type code is not
    // compared here, because several text codes share one reported code.
    EXPECT_EQ(dynamic_cast<ZODElementDrawable*>(e) != nullptr, base == D);
    EXPECT_EQ(dynamic_cast<ZODPropSetByValue*>(e) != nullptr, base == V);
    EXPECT_EQ(dynamic_cast<ZODPropSetByRef*>(e) != nullptr, base == R);
    EXPECT_EQ(dynamic_cast<ZODElementTableEntry*>(e) != nullptr, base == T);
    EXPECT_EQ(e->GetRecordSize(), 0);
  }
}

TEST(ElementFactory, TextRecordsOfEveryVersionComeBackAsTheNewest) {
  for (uint32_t code : {0x1007u, 0x101Fu, 0x1026u, 0x1027u})
    EXPECT_EQ(Make(code)->GetTypeCode(), 0x1027u);
}

// Elements share one pool of memory: made and freed on several threads at once, each keeps its
// own slot until it is freed.
TEST(ElementFactory, ElementsMadeAndFreedOnSeveralThreadsKeepTheirSlots) {
  auto work = [] {
    bool intact = true;
    for (int round = 0; round < 50; ++round) {
      std::vector<std::pair<std::unique_ptr<ZODElement>, uint32_t>> made;
      for (uint32_t code = 0x0001; code <= 0x8010; ++code) {
        if (auto element = Make(code)) {
          // The element's own code is noted, not the one asked for: a text record made as 0x1007
          // reports 0x1027, and comparing with the loop value would fail on intact memory.
          const uint32_t madeAs = element->GetTypeCode();
          made.emplace_back(std::move(element), madeAs);
        }
      }
      // Freeing every other element while other threads are still allocating lets slots be reused
      // next to live ones. The survivors are then checked for their codes, and go when the vector
      // ends with the round.
      for (size_t i = 0; i < made.size(); i += 2) made[i].first.reset();
      for (const auto& [element, madeAs] : made) intact = intact && (!element || element->GetTypeCode() == madeAs);
    }
    return intact;
  };
  bool results[4] = {};
  std::vector<std::thread> threads;
  // Each thread writes its own array entry and the entries are read only after all joins, so the
  // plain bools need no lock. The expectations stay on the main thread.
  for (bool& result : results) threads.emplace_back([&result, &work] { result = work(); });
  for (std::thread& thread : threads) thread.join();
  for (bool result : results) EXPECT_TRUE(result);
}

// Covers gaps between assigned codes and the two neighbours of the property set range, 0x2000 and
// 0x2030.
TEST(ElementFactory, UnassignedCodesYieldNothing) {
  for (uint32_t code : {0x0000u, 0x1005u, 0x1006u, 0x1009u, 0x100Au, 0x100Eu, 0x1010u, 0x101Cu,
                        0x1020u, 0x1022u, 0x1023u, 0x1025u, 0x1028u, 0x2000u, 0x2030u, 0x4002u,
                        0x4003u, 0x8004u, 0x8008u, 0x8009u, 0x800Au, 0x800Bu})
    EXPECT_FALSE(Make(code)) << std::hex << code;
}

TEST(ElementFactory, ConstructorDefaults) {
  auto header = Make(0x8001);
  // The static casts are unchecked and rely on the factory returning exactly this class for the
  // code. Further down, the element made inside an expression lives until the end of that full
  // expression, long enough for the getter.
  const auto& h = static_cast<ZODHeader&>(*header);
  EXPECT_TRUE(h.IsLoaderSpecifiedBackground());
  EXPECT_EQ(h.GetScale(), 0.0f);
  EXPECT_EQ(h.GetBackgroundColor(), DLColor(0, 0, 0));
  EXPECT_FALSE(h.GetFlag(ZODHeader::kMonochrome));
  for (uint32_t code : {0x101Au, 0x101Eu, 0x1021u, 0x1024u}) {
    auto insert = Make(code);
    const auto& block = static_cast<ZODDrawBlock&>(*insert);
    EXPECT_EQ(block.GetBlockHandle(), -1);
    EXPECT_EQ(block.GetDefinition(), nullptr);
    EXPECT_TRUE(insert->IsPropertySet());
  }
  EXPECT_EQ(static_cast<ZODDrawBlockArray&>(*Make(0x1024)).GetArrayScale(), 1.0f);
  EXPECT_EQ(static_cast<ZODDrawAdvBlockWithName&>(*Make(0x1021)).GetName().GetLength(), 0);
  EXPECT_EQ(static_cast<ZODBlockHeader&>(*Make(0x8005)).GetBlockHandle(), -1);
  EXPECT_TRUE(static_cast<ZODPropSetPushPopClipRegion&>(*Make(0x2026)).IsPush());
  EXPECT_TRUE(static_cast<ZODPropSetGlobalClipRegion&>(*Make(0x202C)).GetFlag());
  EXPECT_EQ(static_cast<ZODTableDefineString&>(*Make(0x4006)).GetIndex(), 0);
  // Records that are never default, and references that are default only for handle -1.
  for (uint32_t code : {0x2026u, 0x202Cu, 0x200Bu, 0x2018u, 0x2001u, 0x2004u})
    EXPECT_FALSE(Make(code)->IsDefaultValue()) << std::hex << code;
  auto layer = Make(0x2001);
  // A new 0x2001 record does not count as default, as the loop above shows; it becomes default
  // once its handle is set to -1.
  static_cast<ZODPropSetByRef&>(*layer).SetHandle(-1);
  EXPECT_TRUE(layer->IsDefaultValue());
}

TEST(ElementBase, CommonAnswers) {
  FakeDrawable a(0x1001), b(0x1002);
  EXPECT_FALSE(a.IsEqual(&b));
  EXPECT_FALSE(a.IsEqual(nullptr));
  EXPECT_TRUE(a.IsEqual(&a));
  // The lower code 0x1001 ranks above 0x1002, the reverse of their numeric order.
  EXPECT_TRUE(a.IsGreaterThan(&b));
  EXPECT_FALSE(a.IsLessThan(&b));
  // The 6 bytes are the 2-byte type and 4-byte length of a record without payload. The handle
  // record below adds 4 for its handle, giving 10.
  EXPECT_EQ(a.ComputeRecordSize(CDLIOSizes()), 6);
  EXPECT_TRUE(a.IsGraphicContent());
  ZODPropSetByRef handleRecord(0x2001);
  EXPECT_EQ(handleRecord.ComputeRecordSize(CDLIOSizes()), 10);
}

TEST(ElementBase, RecomputedSizeFollowsAGrowingString) {
  ZODTableDefineString text;
  text.Set(DLString(u"ab"), 1);
  // The terms are 6 for the header, 3 for the string's flag and 16-bit length, one byte per
  // character and 4 for the index: 15 for two characters, 19 for six.
  EXPECT_EQ(text.ComputeRecordSize(CDLIOSizes()), 6 + 3 + 2 + 4);
  text.Set(DLString(u"abcdef"), 1);
  EXPECT_EQ(text.RecomputeRecordSize(CDLIOSizes()), 6 + 3 + 6 + 4);
}

// Touching an edge from outside counts as disjoint, and filling the view exactly counts as inside.
// An overlap sets neither flag.
TEST(ElementBase, VisibilityOfDrawables) {
  const DLRect view = DLRect::FromBounds(0, 0, 10, 10);
  struct Case {
    DLRect extents;
    bool inside, disjoint;
  } cases[] = {
      {DLRect::FromBounds(10, 2, 12, 4), false, true},   // touches the right edge from outside
      {DLRect::FromBounds(0, 0, 10, 10), true, false},   // equal
      {DLRect::FromBounds(5, 5, 15, 15), false, false},  // overlaps
  };
  for (const Case& c : cases) {
    FakeDrawable element(0x1001, c.extents);
    bool inside = false, disjoint = false;
    element.TestVisibility(view, inside, disjoint);
    EXPECT_EQ(inside, c.inside);
    EXPECT_EQ(disjoint, c.disjoint);
  }
}

// Four corners are accepted with or without the repeated first point, and in either direction of
// travel. A slanted side or too few points is refused.
TEST(ElementBase, AxisAlignedRectangleTest) {
  const DLPoint closed[] = {{0, 0}, {10, 0}, {10, 5}, {0, 5}, {0, 0}};
  const DLPoint open[] = {{0, 0}, {0, 5}, {10, 5}, {10, 0}};
  const DLPoint diagonal[] = {{0, 0}, {10, 0}, {10, 5}, {1, 6}};
  const DLPoint two[] = {{0, 0}, {10, 0}};
  DLRect r;
  EXPECT_TRUE(IsAxisAlignedRectangle(closed, 5, r));
  EXPECT_TRUE(r.IsEqual(DLRect::FromBounds(0, 0, 10, 5)));
  EXPECT_TRUE(IsAxisAlignedRectangle(open, 4, r));
  EXPECT_TRUE(r.IsEqual(DLRect::FromBounds(0, 0, 10, 5)));
  EXPECT_FALSE(IsAxisAlignedRectangle(diagonal, 4, r));
  EXPECT_FALSE(IsAxisAlignedRectangle(two, 2, r));
}

TEST(ElementBase, AccumulatedExtentsStartFromTheFirstCorner) {
  FakeDrawable element(0x1001, DLRect::FromBounds(1, 2, 3, 4));
  std::vector<DLRect> stack(1);
  DLMatrix shift;
  shift.SetAffine(1, 0, 0, 1, 10, 0);
  element.AccumulateExtents(stack, &shift, nullptr);
  // The shift of 10 in x turns 1..3 into 11..13. The stack's fresh rectangle is replaced, not
  // united with; a union with a box at the origin would have pulled the left edge to 0.
  EXPECT_TRUE(stack.back().IsEqual(DLRect::FromBounds(11, 2, 13, 4)));
  std::vector<DLRect> empty;
  element.AccumulateExtents(empty, nullptr, nullptr);
  // An empty stack has no rectangle to grow, and none is pushed.
  EXPECT_TRUE(empty.empty());
}

}  // namespace
}  // namespace OXU::testing
