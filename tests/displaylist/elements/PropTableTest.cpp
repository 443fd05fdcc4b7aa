/*
 * Checks that the property table folds equal definitions into one entry while each handle still
 * finds its own object, and that entries of one type come out sorted. The first test uses a stub
 * that compares by key and counts its deletions, so ownership can be read from a counter. The
 * second gives a page real string definitions, asking FindEqual before AddToPage, then looks at
 * both the table and the page's strings.
 */
#include <gtest/gtest.h>

#include "ElementTestSupport.h"
#include "displaylist/elements/ZODTableDefineString.h"

namespace OXU::testing {
namespace {

// A definition ordered by its key alone; its handle does not count.
class KeyedDefinition : public ZODElementTableEntry {
 public:
  KeyedDefinition(int key, int32_t handle, int* deletions)
      : ZODElementTableEntry(0x4004), key_(key), deletions_(deletions) {
    handle_ = handle;
  }
  ~KeyedDefinition() override { ++*deletions_; }
  void Initialize(const void*, const DLMatrix&, ZODPageContext*) override {}
  void Read(CDLIOIn&, int32_t, ZODPageContext*) override {}
  void Write(CDLIOOut&) override {}
  // Two definitions are equal when neither is less, so keys 1 and 1 match whatever their handles.
  // The cast needs the other element to be a KeyedDefinition too.
  bool IsLessThan(const ZODElement* other) const override {
    return key_ < static_cast<const KeyedDefinition*>(other)->key_;
  }

 private:
  int key_;
  int* deletions_;
};

TEST(PropTable, AnEqualDefinitionKeepsTheFirstButItsHandleNamesTheNew) {
  int deletions = 0;
  {
    ZODPropTable table;
    auto* first = new KeyedDefinition(1, 10, &deletions);
    auto* second = new KeyedDefinition(1, 11, &deletions);
    table.AddEntry(first);
    table.AddEntry(second);
    table.AddEntry(first);  // the same definition twice is still one entry
    EXPECT_EQ(table.GetEntryCount(), 1);
    EXPECT_EQ(table.FindEqual(second), first);
    EXPECT_EQ(table.FindByHandle(10), first);
    EXPECT_EQ(table.FindByHandle(11), second);
    table.DeleteAll();
    EXPECT_EQ(deletions, 2);  // both owned once, none leaked
    EXPECT_EQ(table.FindByHandle(10), nullptr);
    EXPECT_EQ(table.FindByHandle(11), nullptr);
    EXPECT_EQ(table.GetEntryCount(), 0);
  }
  // The table's destructor has run by now; a count still at 2 shows that DeleteAll left it nothing
  // to delete a second time.
  EXPECT_EQ(deletions, 2);
}

TEST(PropTable, StringDefinitionsKeepOneEntryPerIndexInIndexOrder) {
  TestPage page;
  const char16_t* texts[] = {u"two", u"zero", u"one", u"again zero"};
  const int32_t indices[] = {2, 0, 1, 0};
  for (int i = 0; i < 4; ++i) {
    auto* definition = new ZODTableDefineString();
    definition->Set(DLString(texts[i]), indices[i]);
    // The fourth text repeats index 0, so it is dropped here and "zero" keeps its place.
    if (page.propTable.FindEqual(definition)) {
      delete definition;  // what the page's insert path does with a duplicate
      continue;
    }
    definition->AddToPage(&page);
  }
  const auto& byType = page.propTable.GetEntriesByType();
  ASSERT_EQ(byType.count(0x4006), 1u);
  std::vector<int32_t> order;
  for (const ZODElement* e : byType.at(0x4006))
    order.push_back(static_cast<const ZODTableDefineString*>(e)->GetIndex());
  EXPECT_EQ(order, (std::vector<int32_t>{0, 1, 2}));
  ASSERT_EQ(page.strings.size(), 3u);
  EXPECT_EQ(page.strings[0].Compare(u"zero"), 0);
  EXPECT_EQ(page.strings[2].Compare(u"two"), 0);
}

}  // namespace
}  // namespace OXU::testing
