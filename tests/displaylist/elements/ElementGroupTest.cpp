/*
 * Tests the element group as an ordered list with a built-in cursor. The cases cover insertion
 * beside the header and end records, walks in both directions, changes made at the cursor during a
 * walk, searches, removal of empty positions, comparison of groups and the gathering of loader
 * comments. Drawables carry consecutive type codes, so a list of codes shows the resulting order,
 * and the current code shows where the cursor ended up.
 */
#include <gtest/gtest.h>

#include "ElementTestSupport.h"
#include "displaylist/elements/ZODEnd.h"
#include "displaylist/elements/ZODHeader.h"
#include "displaylist/elements/ZODLoaderComment.h"

namespace OXU::testing {
namespace {

// A group of drawables numbered by their type codes 0x1001, 0x1002, ...
class GroupTest : public ::testing::Test {
 protected:
  // Elements are allocated here and never deleted by the tests: the group they are added to takes
  // them over.
  void Fill(int count) {
    for (int i = 1; i <= count; ++i) group.Append(new FakeDrawable(0x1000 + i));
  }
  // Walks by node instead of by cursor, so it can be called in mid-walk. A 0 marks a position
  // without an element.
  std::vector<uint32_t> Codes() {
    std::vector<uint32_t> codes;
    for (auto p = group.GetBeginNode(); p != group.GetEndNode(); ++p)
      codes.push_back(*p ? (*p)->GetTypeCode() : 0);
    return codes;
  }
  uint32_t CurrentCode() { return group.Current() ? group.Current()->GetTypeCode() : 0; }

  ZODElementGroup group;
};

TEST_F(GroupTest, InsertsNextToHeaderAndEnd) {
  // Without an end record, 0x1009 simply goes last. Once header and end are in place, 0x100A lands
  // just before 0x8002 and 0x100B just behind 0x8001.
  Fill(2);
  group.InsertBeforeEnd(new FakeDrawable(0x1009));
  group.Prepend(new ZODHeader());
  group.Append(new ZODEnd());
  group.InsertBeforeEnd(new FakeDrawable(0x100A));
  group.InsertAfterHeader(new FakeDrawable(0x100B));
  EXPECT_EQ(Codes(), (std::vector<uint32_t>{0x8001, 0x100B, 0x1001, 0x1002, 0x1009, 0x100A,
                                            0x8002}));
  ZODElementGroup empty;
  empty.InsertAfterHeader(new FakeDrawable(0x1001));
  EXPECT_EQ(empty.GetCount(), 1);
}

TEST_F(GroupTest, ForwardAndBackwardWalks) {
  Fill(3);
  // Filling a group does not set the cursor, and Rewind places it before the first element, so
  // Next has to succeed before Current can be used.
  EXPECT_EQ(group.Current(), nullptr);
  group.Rewind();
  std::vector<uint32_t> forward;
  while (group.Next()) forward.push_back(CurrentCode());
  EXPECT_EQ(forward, (std::vector<uint32_t>{0x1001, 0x1002, 0x1003}));
  EXPECT_FALSE(group.Next());
  group.RewindToEnd();
  std::vector<uint32_t> backward;
  while (group.Previous()) backward.push_back(CurrentCode());
  EXPECT_EQ(backward, (std::vector<uint32_t>{0x1003, 0x1002, 0x1001}));
}

TEST_F(GroupTest, DeletingTheCurrentElementContinuesTheWalk) {
  Fill(4);
  group.Rewind();
  group.Next();
  group.Next();  // at 0x1002
  group.DeleteAt(group.GetCursorNode());
  // The cursor falls back to the predecessor, so the usual Next continues with 0x1003 and skips
  // nothing.
  EXPECT_EQ(CurrentCode(), 0x1001u);
  ASSERT_TRUE(group.Next());
  EXPECT_EQ(CurrentCode(), 0x1003u);
  // Deleting the first position makes the following element current.
  group.Rewind();
  group.Next();
  group.DeleteAt(group.GetCursorNode());
  EXPECT_EQ(CurrentCode(), 0x1003u);
  // With no predecessor to fall back to, 0x1003 is already current and Next moves on to 0x1004. A
  // loop that deletes the first element must handle Current before calling Next.
  ASSERT_TRUE(group.Next());
  EXPECT_EQ(CurrentCode(), 0x1004u);
  EXPECT_EQ(group.GetCount(), 2);
}

TEST_F(GroupTest, CursorInsertions) {
  Fill(3);
  group.Rewind();
  group.Next();
  group.Next();  // at 0x1002
  group.InsertAtCursor(new FakeDrawable(0x1009));
  // InsertAtCursor puts the new element in front of the current one and makes it current, so Next
  // returns to 0x1002. InsertAfterCursor leaves the cursor alone, and the new element is met by
  // the next step.
  EXPECT_EQ(CurrentCode(), 0x1009u);
  ASSERT_TRUE(group.Next());
  EXPECT_EQ(CurrentCode(), 0x1002u);
  group.InsertAfterCursor(new FakeDrawable(0x100A));
  EXPECT_EQ(CurrentCode(), 0x1002u);
  ASSERT_TRUE(group.Next());
  EXPECT_EQ(CurrentCode(), 0x100Au);
  EXPECT_EQ(Codes(), (std::vector<uint32_t>{0x1001, 0x1009, 0x1002, 0x100A, 0x1003}));
}

TEST_F(GroupTest, SearchesAndMoves) {
  Fill(4);
  group.Rewind();
  ZODElement* third = group.FindNextByType(0x1003);
  ASSERT_TRUE(third);
  EXPECT_EQ(group.Current(), third);
  group.Rewind();
  group.Next();
  ZODElement* before = group.Current();
  // FindNextByType moves the cursor to its match, while the range search only reports one and
  // leaves the cursor where it was.
  EXPECT_EQ(group.FindNextInRange(0x1002, 0x1003)->GetTypeCode(), 0x1002u);
  EXPECT_EQ(group.Current(), before);
  EXPECT_EQ(group.FindNextByType(0x1009), nullptr);
  EXPECT_TRUE(group.MoveTo(third));
  EXPECT_EQ(group.Current(), third);
  FakeDrawable stranger(0x1001);
  // Membership goes by address: the stranger has the same code as the first element and is still
  // not found. A failed move also loses the old position, leaving no current element.
  EXPECT_FALSE(group.MoveTo(&stranger));
  EXPECT_EQ(group.Current(), nullptr);
  EXPECT_FALSE(group.MoveTo(nullptr));
}

TEST_F(GroupTest, EmptyPositionsAreRemoved) {
  Fill(2);
  group.Append(nullptr);
  group.Prepend(nullptr);
  group.RemoveEmptyNodes();
  EXPECT_EQ(Codes(), (std::vector<uint32_t>{0x1001, 0x1002}));
  EXPECT_EQ(CurrentCode(), 0x1001u);
}

TEST_F(GroupTest, GroupsEqualTheirPrefixes) {
  Fill(3);
  ZODElementGroup prefix;
  prefix.Append(new FakeDrawable(0x1001));
  prefix.Append(new FakeDrawable(0x1002));
  // Only the positions both groups have are compared, in either call direction. The third element
  // added below, 0x1007 against 0x1003, falls inside that common part and breaks the equality.
  EXPECT_TRUE(group.IsEqual(&prefix));
  EXPECT_TRUE(prefix.IsEqual(&group));
  prefix.Append(new FakeDrawable(0x1007));
  EXPECT_FALSE(group.IsEqual(&prefix));
  ZODDisplayList other;
  EXPECT_FALSE(group.IsEqual(&other));  // different type codes
}

TEST_F(GroupTest, LoaderCommentsAreCollected) {
  auto* first = new ZODLoaderComment();
  first->SetText(DLString(u"one"));
  auto* second = new ZODLoaderComment();
  second->SetText(DLString(u"two"));
  group.Append(first);
  Fill(1);
  group.Append(second);
  DLString text;
  group.AppendLoaderComments(text);
  // Each text is followed by its own line break, the last one included, and the drawable in
  // between adds nothing.
  EXPECT_EQ(text.Compare(u"one\n\rtwo\n\r"), 0);
  // Equality of loader comments ignores the text: "one" equals "two".
  EXPECT_TRUE(first->IsEqual(second));
}

}  // namespace
}  // namespace OXU::testing
