/*
 * Checks how a page turns the records a loader inserts into list elements, table entries and page
 * state. A record may append an element, go to the property table or a block definition, or just
 * change a setting, so the tests compare list counts with the state read back. Some state lives
 * outside the page: the loader's text values are shared, and the test that sets them under a
 * matrix resets them at its end. Creating and releasing the loading context frames a load, and the
 * release closes the list with an end record.
 */
#include <gtest/gtest.h>

#include "PageTestSupport.h"
#include "displaylist/document/CLoadingContextRenderer.h"
#include "displaylist/elements/CreateDLElement.h"
#include "displaylist/elements/TextFontMapping.h"
#include "displaylist/elements/ZODBlocks.h"
#include "displaylist/elements/ZODDrawLineSegment.h"
#include "displaylist/elements/ZODLoadingTextState.h"
#include "displaylist/elements/ZODTextProperties.h"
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
  // The page's header is the very element in the list, not a copy, so changes made through either
  // are seen by both.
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
  // The search runs forward from the cursor, so it is rewound first. The result can be null and is
  // checked before use.
  list.Rewind();
  const auto* start = static_cast<const ZODDrawStartAttrib*>(list.FindNextByType(TypeCode::kStartAttrib));
  ASSERT_NE(start, nullptr);
  ASSERT_EQ(start->GetAttributes().size(), 1u);
  EXPECT_EQ(start->GetAttributes()[0].Compare(u"Area=12"), 0);
}

TEST(Page, AttributeBlocksAreMadeOnceAndFoundByKey) {
  ZODPage page;
  EXPECT_EQ(page.FindAttributeBlock(DLString(u"k1")), nullptr);
  // The reference is kept across 101 further insertions, so the container must not move its blocks
  // as it grows.
  DLAttributeBlock& first = page.LookupAttributeBlock(DLString(u"k1"), nullptr);
  first.colorFlag = true;
  page.LookupAttributeBlock(DLString(u"k2"), nullptr);
  for (int i = 0; i < 100; ++i) {
    DLString key(u"x");
    key += i;
    page.LookupAttributeBlock(key, nullptr);
  }
  // Compares addresses: a repeated lookup has to return the block made first, not an equal one.
  EXPECT_EQ(&page.LookupAttributeBlock(DLString(u"k1"), nullptr), &first);
  ASSERT_NE(page.FindAttributeBlock(DLString(u"k1")), nullptr);
  EXPECT_TRUE(page.FindAttributeBlock(DLString(u"k1"))->colorFlag);
  // k1, k2 and the hundred keys of the loop. Neither the find on the empty page nor the repeated
  // lookup of k1 added a block.
  EXPECT_EQ(page.GetAttributeBlocks().size(), 102u);
  // Blocks keep the order in which they were first looked up, so k2 stays at index 1.
  EXPECT_EQ(page.GetAttributeBlocks()[1].key.Compare(u"k2"), 0);
}

TEST(Page, ExtentsDefaultToLetterPaperAndFollowIntoTheHeader) {
  ZODPage page;
  EXPECT_FALSE(page.IsScaleSet());
  EXPECT_TRUE(page.GetExtents().IsEqual(DLRect::FromBounds(0, 0, 8.5f, 11)));
  BuildSamplePage(page);
  // Set after the sample page has made its header, so the new extents and scale must be written
  // through to the existing element.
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
  const char16_t* text = u"attribute text";
  // This command takes the address of the string pointer, while the font name record further down
  // takes the string itself; the untyped parameter cannot catch a mix-up.
  page.InsertRecord(0x1010, &text);
  int32_t index = 4;
  page.InsertRecord(0x101C, &index);
  page.InsertRecord(0x7777, &index);   // names no record
  page.InsertRecord(TypeCode::kEnd, nullptr);  // a record without data is refused
  EXPECT_EQ(page.GetDisplayList().GetCount(), 0);
}

TEST(Page, AnEqualTableDefinitionWithAHandleIsNotAddedAgain) {
  ZODPage page;
  // Put straight into the table, bypassing InsertRecord, so the page has not noted a last
  // definition yet.
  page.GetPropTable().AddEntry(CreateDLElement(TypeCode::kDefineLinestyle));
  int32_t record[8] = {};
  // The zeroed record describes the same line style as the entry already there, so the table stays
  // at one entry and the last definition stays null.
  page.InsertRecord(TypeCode::kDefineLinestyle, record);
  EXPECT_EQ(page.GetPropTable().GetEntryCount(), 1);
  EXPECT_EQ(page.GetDisplayList().GetCount(), 0);
  EXPECT_EQ(page.GetLastTableDefinition(), nullptr);
}

TEST(Page, ANewMatrixRemakesTheLoadersTextHeightAndOrientationUnderIt) {
  ZODPage page;
  float height = 2.0f;
  float orientation = 0.0f;
  // Both text values must be set before the matrix arrives, since the matrix remakes the values
  // already in force.
  page.InsertRecord(TypeCode::kTextOrientation, &orientation);
  page.InsertRecord(TypeCode::kTextHeight, &height);
  // The x axis (1, 0) maps to (0, 3). Its length 3 turns the height 2 into 6, and its direction
  // gives an orientation of 0 + pi/2.
  double matrix[6] = {0, 3, -3, 0, 10, 20};  // three times larger, a quarter turn
  page.InsertRecord(3, matrix);
  EXPECT_DOUBLE_EQ(page.GetCurrentMatrix().m01(), 3.0);
  EXPECT_DOUBLE_EQ(page.GetCurrentMatrix().m21(), 20.0);
  ZODDisplayList& list = page.GetDisplayList();
  // Two records from the loader and two remade ones; the matrix itself adds no element.
  ASSERT_EQ(list.GetCount(), 4);
  ZODElement* last = list.GetLast();
  ASSERT_EQ(last->GetTypeCode(), TypeCode::kTextHeight);
  EXPECT_FLOAT_EQ(static_cast<ZODPropSetTextHeight*>(last)->GetValue(), 6.0f);
  // The first step back from the end lands on the remade height and the second on the remade
  // orientation, which was added before it.
  list.RewindToEnd();
  list.Previous();
  list.Previous();
  ASSERT_EQ(list.Current()->GetTypeCode(), TypeCode::kTextOrientation);
  EXPECT_NEAR(static_cast<ZODPropSetTextOrientation*>(list.Current())->GetValue(), M_PI / 2, 1e-6);
  // The loader's own values stay as it gave them.
  EXPECT_EQ(ZODLoadingTextState::Current().height, 2.0f);
  // This state is shared by the whole process and would otherwise carry over into later tests.
  ZODLoadingTextState::Reset();
}

TEST(Page, TheLoadingContextFollowsPropertyRecordsAndMeasuresASpace) {
  ZODPage page;
  page.CreateLoadingContext();
  auto* context = dynamic_cast<CLoadingContextRenderer*>(page.GetLoadingRenderer());
  ASSERT_NE(context, nullptr);
  // The context follows state and measures text but draws nothing.
  EXPECT_FALSE(context->IsDrawingEnabled());
  // InsertRecord takes a non-const pointer, hence the cast on the literal.
  page.InsertRecord(TypeCode::kTextFontName, const_cast<char16_t*>(u"Arial"));
  float height = 1.0f;
  page.InsertRecord(TypeCode::kTextHeight, &height);
  EXPECT_EQ(context->GetRenderState().textHeight, 1.0f);
  // The space is measured in the font the state names, as text measuring measures it.
  float space = 0.0f;
  MeasureTextWithFontLink(u" ", &space, 1.0f, 1, 1.0f, 1.0f, false, false, false, 3, 0, DLString(u"Arial"), false,
                          false, nullptr);
  // Rules out a zero width, with which the equality below could hold without anything having been
  // measured.
  ASSERT_GT(space, 0.1f);
  EXPECT_FLOAT_EQ(context->GetScaledTextHeight(), space);
  float advances[2] = {};
  context->GetCharAdvances(u" W", advances, 2);
  EXPECT_FLOAT_EQ(advances[0], space);
  // Shows that each character is measured for itself and not given the width of the space.
  EXPECT_GT(advances[1], 2 * space);
  uint8_t on = 1;
  page.InsertRecord(TypeCode::kTextGlyphText, &on);
  // With glyph text on, the measured space no longer counts: the value is 0.4 at a text height of
  // 1.
  EXPECT_FLOAT_EQ(context->GetScaledTextHeight(), 0.4f);
  page.ReleaseLoadingContext();
  EXPECT_EQ(page.GetLoadingRenderer(), nullptr);
}

TEST(Page, ReleasingTheLoadingContextEndsThePageOnce) {
  ZODPage page;
  page.CreateLoadingContext();
  page.ReleaseLoadingContext();
  // The second round finds the page already ended, so its release must not append another end
  // record.
  page.CreateLoadingContext();
  page.ReleaseLoadingContext();
  ASSERT_EQ(page.GetDisplayList().GetCount(), 1);
  EXPECT_EQ(page.GetDisplayList().GetLast()->GetTypeCode(), TypeCode::kEnd);
}

TEST(Page, BlockDefinitionsTakeTheirRecordsAndAreFoundByHandle) {
  ZODPage page;
  int32_t handle = 7;
  page.InsertRecord(TypeCode::kBlockHeader, &handle);
  DLInsertLineSegment line{{0, 0}, {1, 1}};
  page.InsertRecord(TypeCode::kLineSegment, &line);
  page.InsertRecord(TypeCode::kBlockEnd, &handle);
  // Refers to the definition by handle 7 and places it shifted by (5, 5).
  DLInsertBlock insert{7, {1, 0, 0, 1, 5, 5}};
  page.InsertRecord(TypeCode::kBlock, &insert);
  ASSERT_EQ(page.GetBlockDefinitions().size(), 1u);
  ZODDisplayList* definition = page.FindBlockDefinition(7);
  ASSERT_NE(definition, nullptr);
  // Header, line and end all belong to the definition, which leaves only the insertion in the
  // page's own list.
  EXPECT_EQ(definition->GetCount(), 3);
  EXPECT_EQ(page.FindBlockDefinition(8), nullptr);
  ASSERT_EQ(page.GetDisplayList().GetCount(), 1);
  // Resolving looks the handle up on the page, so the definition has to be there by then.
  EXPECT_TRUE(page.GetDisplayList().GetFirst()->ResolveReferences(&page));
}

TEST(Page, NotesRasterOperationsAndTransparency) {
  ZODPage page;
  // Neither value may set a flag: 13 is the plain copy operation, and 0.995 is near enough to one
  // to pass as opaque. The cases further down, 7 and 0.5, must set both.
  int32_t copy = 13;
  float opaque = 0.995f;
  page.InsertRecord(TypeCode::kROPCode, &copy);
  page.InsertRecord(TypeCode::kAlpha, &opaque);
  EXPECT_FALSE(page.HasRasterOperations());
  EXPECT_FALSE(page.HasTransparency());
  int32_t xorPen = 7;
  float half = 0.5f;
  page.InsertRecord(TypeCode::kROPCode, &xorPen);
  page.InsertRecord(TypeCode::kAlpha, &half);
  EXPECT_TRUE(page.HasRasterOperations());
  EXPECT_TRUE(page.HasTransparency());
}

}  // namespace
}  // namespace OXU::testing
