/*
 * Exercises a bookmark tree that lives in memory: adding and finding nodes, writing them to an XML
 * element and reading them back. The tree takes each bookmark over through a unique_ptr and hands
 * back a plain pointer, which the tests pass as the parent of the next bookmark. The XML tests go
 * through a second, empty tree, so what they compare can only have come from the element.
 */
#include "displaylist/document/ZODBookMarkTree.h"

#include <gtest/gtest.h>

#include <cstring>

#include "foundation/XMLElement.h"

namespace OXU {
namespace {

std::unique_ptr<ZODBookMark> MakeBookmark(const char16_t* name, int page, int action = 1) {
  auto bookmark = std::make_unique<ZODBookMark>();
  // The ampersand in the link and the mask word with its sign bit set are values that careless
  // escaping or number parsing would change on the way through XML.
  bookmark->SetProperties(name, u"meta", u"http://example.org/a?b=1&c", u"Ann", 1700000000, page,
                          {0x0000000F, static_cast<int32_t>(0x80000001)}, 40, 1.5f, -2.25f, 0.5f, 3, 4, 2,
                          action);
  return bookmark;
}

struct CountingListener : IBookMarkTreeListener {
  void OnBookMarkTreeChanged(int operation) override { operations.push_back(operation); }
  std::vector<int> operations;
};

TEST(BookMarkTreeTest, AddsFindsAndHonoursReadOnly) {
  ZODBookMarkTree tree;
  CountingListener listener;
  tree.SetListener(&listener);
  ZODBookMark* chapter = tree.AddChild(nullptr, MakeBookmark(u"Chapter", 0));
  ZODBookMark* section = tree.AddChild(chapter, MakeBookmark(u"Section", 1, 0));
  EXPECT_EQ(tree.FindByGuid(section->guid), section);
  EXPECT_EQ(section->navigable, 0);
  EXPECT_EQ(chapter->navigable, 1);
  // An add at the top and an add below a parent each notify once, both with operation 1.
  EXPECT_EQ(listener.operations, (std::vector<int>{1, 1}));
  EXPECT_EQ(tree.FindByGuid(ZODBookMark().guid), nullptr);
  tree.SetReadOnly(true);
  EXPECT_EQ(tree.AddChild(nullptr, MakeBookmark(u"Late", 2)), nullptr);
  // Section hangs below Chapter, so the top level holds one bookmark, and the refused one left no
  // trace.
  EXPECT_EQ(tree.GetTopLevel().size(), 1u);
}

TEST(BookMarkTreeTest, RoundTripsThroughXml) {
  ZODBookMarkTree tree;
  ZODBookMark* chapter = tree.AddChild(nullptr, MakeBookmark(u"Chapter <1>", 0));
  tree.AddChild(chapter, MakeBookmark(u"Section \"a\"", 2));
  tree.AddChild(nullptr, MakeBookmark(u"Appendix", 1));
  CXMLElement list;
  tree.WriteXml(list, nullptr);

  ZODBookMarkTree read;
  read.ReadXml(list);
  ASSERT_EQ(read.GetTopLevel().size(), 2u);
  const ZODBookMark& first = *read.GetTopLevel()[0];
  EXPECT_EQ(std::memcmp(&first.guid, &chapter->guid, sizeof(GUID)), 0);
  EXPECT_EQ(first.name.Compare(u"Chapter <1>"), 0);
  EXPECT_EQ(first.link.Compare(u"http://example.org/a?b=1&c"), 0);
  EXPECT_EQ(first.time, 1700000000);
  EXPECT_EQ(first.layerCount, 40);
  EXPECT_EQ(first.layerMask, (std::vector<int32_t>{0x0000000F, static_cast<int32_t>(0x80000001)}));
  EXPECT_FLOAT_EQ(first.centreY, -2.25f);
  EXPECT_FLOAT_EQ(first.rotation, 0.5f);
  EXPECT_EQ(first.filter, 2u);
  ASSERT_EQ(first.GetChildren().size(), 1u);
  EXPECT_EQ(first.GetChildren()[0]->page, 2);
  EXPECT_NE(read.FindByGuid(first.GetChildren()[0]->guid), nullptr);
}

// Exporting pages 1 and 2 only: page 2 becomes 0, page 1 becomes 1, bookmarks of page 0 go and
// their children move up.
TEST(BookMarkTreeTest, SubsetExportRenumbersAndLiftsChildren) {
  ZODBookMarkTree tree;
  ZODBookMark* chapter = tree.AddChild(nullptr, MakeBookmark(u"Chapter", 0));
  tree.AddChild(chapter, MakeBookmark(u"On two", 2));
  tree.AddChild(nullptr, MakeBookmark(u"On one", 1));
  const std::map<int, int> map{{2, 0}, {1, 1}};
  CXMLElement list;
  tree.WriteXml(list, &map);
  ZODBookMarkTree read;
  read.ReadXml(list);
  ASSERT_EQ(read.GetTopLevel().size(), 2u);
  // Chapter sits on page 0, which the map lacks. Its child takes its place in the order, ahead of
  // "On one".
  EXPECT_EQ(read.GetTopLevel()[0]->name.Compare(u"On two"), 0);
  EXPECT_EQ(read.GetTopLevel()[0]->page, 0);
  EXPECT_EQ(read.GetTopLevel()[1]->page, 1);
}

}  // namespace
}  // namespace OXU
