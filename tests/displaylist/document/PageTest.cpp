#include <gtest/gtest.h>

#include "PageTestSupport.h"
#include "displaylist/elements/CreateDLElement.h"
#include "displaylist/elements/ZODAttributes.h"
#include "displaylist/elements/ZODHeader.h"
#include "displaylist/elements/ZODTypeCodes.h"

namespace OXU::testing {
namespace {

TEST(Page, LoaderRecordsBuildTheListAndThePageState) {
  ZODPage page;
  BuildSamplePage(page);
  ZODDisplayList& list = page.GetDisplayList();
  // The string definition went to the property table.
  ASSERT_EQ(list.GetCount(), 5);
  EXPECT_EQ(list.GetFirst()->GetTypeCode(), TypeCode::kHeader);
  EXPECT_EQ(list.GetFirst(), page.GetHeader());
  EXPECT_EQ(list.GetLast()->GetTypeCode(), TypeCode::kEnd);
  EXPECT_TRUE(page.GetExtents().IsEqual(DLRect::FromBounds(0, 0, 10, 20)));
  EXPECT_TRUE(page.IsScaleSet());
  EXPECT_EQ(page.GetScale(), 0.5f);
  EXPECT_EQ(page.GetLoaderName().Compare(u"Sample Loader"), 0);
  EXPECT_EQ(page.GetLoaderVersion().Compare(u"1.2.3.4"), 0);
  ASSERT_EQ(page.GetStringTable().size(), 1u);
  EXPECT_EQ(page.GetStringTable()[0].Compare(u"Straße 7"), 0);
  EXPECT_EQ(page.GetPropTable().GetEntryCount(), 1);
  ASSERT_NE(page.GetLastTableDefinition(), nullptr);
  EXPECT_EQ(page.GetLastTableDefinition()->GetTypeCode(), TypeCode::kDefineString);
  EXPECT_TRUE(page.HasAttributes());
  EXPECT_EQ(page.GetOpenAttribute(), nullptr);
  list.Rewind();
  const auto* start = static_cast<const ZODDrawStartAttrib*>(list.FindNextByType(TypeCode::kStartAttrib));
  ASSERT_NE(start, nullptr);
  ASSERT_EQ(start->GetAttributes().size(), 1u);
  EXPECT_EQ(start->GetAttributes()[0].Compare(u"Area=12"), 0);
}

TEST(Page, AttributeBlocksAreMadeOnceAndFoundByKey) {
  ZODPage page;
  EXPECT_EQ(page.FindAttributeBlock(DLString(u"k1")), nullptr);
  DLAttributeBlock& first = page.LookupAttributeBlock(DLString(u"k1"), nullptr);
  first.colorFlag = true;
  page.LookupAttributeBlock(DLString(u"k2"), nullptr);
  for (int i = 0; i < 100; ++i) {
    DLString key(u"x");
    key += i;
    page.LookupAttributeBlock(key, nullptr);
  }
  EXPECT_EQ(&page.LookupAttributeBlock(DLString(u"k1"), nullptr), &first);
  ASSERT_NE(page.FindAttributeBlock(DLString(u"k1")), nullptr);
  EXPECT_TRUE(page.FindAttributeBlock(DLString(u"k1"))->colorFlag);
  EXPECT_EQ(page.GetAttributeBlocks().size(), 102u);
  EXPECT_EQ(page.GetAttributeBlocks()[1].key.Compare(u"k2"), 0);
}

TEST(Page, ExtentsDefaultToLetterPaperAndFollowIntoTheHeader) {
  ZODPage page;
  EXPECT_FALSE(page.IsScaleSet());
  EXPECT_TRUE(page.GetExtents().IsEqual(DLRect::FromBounds(0, 0, 8.5f, 11)));
  BuildSamplePage(page);
  page.SetExtents(DLRect::FromBounds(1, 2, 3, 4));
  page.SetScale(2.0f);
  EXPECT_TRUE(page.GetHeader()->GetExtents().IsEqual(DLRect::FromBounds(1, 2, 3, 4)));
  EXPECT_EQ(page.GetHeader()->GetScale(), 2.0f);
}

TEST(Page, PageCommandsCreateNoElement) {
  ZODPage page;
  EXPECT_TRUE(page.GetTextRunAnalysis());
  int32_t off = 0;
  page.InsertRecord(14, &off);
  EXPECT_FALSE(page.GetTextRunAnalysis());
  double matrix[6] = {2, 0, 0, 3, 10, 20};
  page.InsertRecord(3, matrix);
  EXPECT_DOUBLE_EQ(page.GetCurrentMatrix().m00(), 2.0);
  EXPECT_DOUBLE_EQ(page.GetCurrentMatrix().m11(), 3.0);
  EXPECT_DOUBLE_EQ(page.GetCurrentMatrix().m21(), 20.0);
  const char16_t* text = u"attribute text";
  page.InsertRecord(0x1010, &text);
  int32_t index = 4;
  page.InsertRecord(0x101C, &index);
  page.InsertRecord(0x7777, &index);   // names no record
  page.InsertRecord(TypeCode::kEnd, nullptr);  // a record without data is refused
  EXPECT_EQ(page.GetDisplayList().GetCount(), 0);
}

TEST(Page, AnEqualTableDefinitionWithAHandleIsNotAddedAgain) {
  ZODPage page;
  page.GetPropTable().AddEntry(CreateDLElement(TypeCode::kDefineLinestyle));
  int32_t record[8] = {};
  page.InsertRecord(TypeCode::kDefineLinestyle, record);
  EXPECT_EQ(page.GetPropTable().GetEntryCount(), 1);
  EXPECT_EQ(page.GetDisplayList().GetCount(), 0);
  EXPECT_EQ(page.GetLastTableDefinition(), nullptr);
}

}  // namespace
}  // namespace OXU::testing
