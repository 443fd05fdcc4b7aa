/*
 * Feeds header, end and loader comment records from loader structs, setters or a byte stream, and
 * checks what they leave on a page, a renderer or a display list. A loader record goes through
 * Initialize, which may already change the page, and then through AddToPage. The answer of
 * AddToPage tells whether the page stops there: true from the end record, false from the header
 * and the comment.
 */
#include <gtest/gtest.h>

#include "ElementTestSupport.h"
#include "displaylist/elements/CDLUIDoNothingCallback.h"
#include "displaylist/elements/CreateDLElement.h"
#include "displaylist/elements/ZODEnd.h"
#include "displaylist/elements/ZODHeader.h"
#include "displaylist/elements/ZODLoaderComment.h"
#include "displaylist/elements/ZODTypeCodes.h"
#include "render/RecordingRenderer.h"

namespace OXU::testing {
namespace {

// A host that can decline to answer: with answers_ false both references keep the caller's values,
// so the header has to cope with sizes that were not filled in.
class PaperHost : public CDLUIDoNothingCallback {
 public:
  PaperHost(float w, float h, bool answers) : w_(w), h_(h), answers_(answers) {}
  void GetDefaultSizes(float& width, float& height) override {
    if (!answers_) return;
    width = w_;
    height = h_;
  }

 private:
  float w_, h_;
  bool answers_;
};

TEST(HeaderRecord, LoaderCornersSpanTheExtentsWithoutTheMatrix) {
  // The larger corner comes first, so the extents must be sorted into (0, 5) to (10, 20). The
  // matrix below would scale by 3 and shift by 100 if it were applied.
  const float corners[4] = {10, 20, 0, 5};
  DLInsertHeader record{corners, 0.25f, u"mm", 1, {1, 2, 3}, {4, 5, 6}, {0, 0, 0, 0, 0, 0, 0, 1}};
  DLMatrix matrix;
  matrix.SetAffine(3, 0, 0, 3, 100, 100);
  TestPage page;
  ZODHeader header;
  header.Initialize(&record, matrix, &page);
  EXPECT_TRUE(header.GetExtents().IsEqual(DLRect::FromBounds(0, 5, 10, 20)));
  EXPECT_TRUE(page.extents.IsEqual(header.GetExtents()));
  EXPECT_EQ(page.scale, 0.25f);
  EXPECT_EQ(header.GetUnits().Compare(u"mm"), 0);
  EXPECT_TRUE(header.GetFlag(ZODHeader::kHasRasterWorldspace));
  EXPECT_EQ(header.GetForegroundColor(), DLColor(4, 5, 6));
}

TEST(HeaderRecord, MissingScaleIsFittedToTheHostsPaper) {
  struct Case {
    bool host;
    bool answers;
    float expected;
  } cases[] = {{true, true, 0.005f}, {true, false, 0.00025f}, {false, false, 0.0f}};
  // With an answering host, 2000 * 0.005 = 10 units. That exceeds the 8.5 side and fits the 11
  // side, so the drawing is fitted turned. A silent host still yields a scale; no host leaves 0.
  for (const Case& c : cases) {
    PaperHost paper(8.5f, 11.0f, c.answers);
    TestPage page;
    page.callback = c.host ? &paper : nullptr;
    page.displayList.Append(new FakeDrawable(0x1001));
    auto* header = new ZODHeader();
    header->SetExtents(DLRect::FromBounds(0, 0, 2000, 1000));
    EXPECT_FALSE(header->AddToPage(&page));
    // The header goes in front of the drawable that was already in the list.
    EXPECT_EQ(page.displayList.GetFirst(), header);
    EXPECT_FLOAT_EQ(header->GetScale(), c.expected);
  }
}

TEST(HeaderRecord, EqualityCoversEveryField) {
  ZODHeader a, b;
  a.SetUnits(DLString(u"Inch"));
  b.SetUnits(DLString(u"INCH"));
  EXPECT_TRUE(a.IsEqual(&b));
  b.SetFlag(ZODHeader::kHasRasterWorldspace, true);
  EXPECT_FALSE(a.IsEqual(&b));
  ZODHeader c, d;  // empty units on both sides
  EXPECT_TRUE(c.IsEqual(&d));
  EXPECT_FALSE(c.IsEqual(nullptr));
}

TEST(HeaderRecord, RenderSetsColoursBackgroundAndLineWeights) {
  ZODHeader header;
  // With false as first argument the two colours are ignored and black on white is used; with
  // true, further down, they reach the renderer.
  header.SetColors(false, DLColor(1, 1, 1), DLColor(2, 2, 2));
  header.SetFlag(ZODHeader::kDrawExtentsBorder, true);
  header.SetFlag(ZODHeader::kPrintWithLineWeights, true);
  RecordingRenderer renderer;
  header.Render(renderer, nullptr);
  EXPECT_EQ(renderer.GetRenderState().collisionColor, DLColor(0, 0, 0));
  EXPECT_EQ(renderer.GetRenderState().backgroundColor, DLColor(255, 255, 255));
  ASSERT_EQ(renderer.CallsNamed("EraseBackground").size(), 1u);
  EXPECT_TRUE(renderer.CallsNamed("EraseBackground")[0].flag);
  EXPECT_TRUE(renderer.GetRenderState().lineWeightEnabled);
  header.SetColors(true, DLColor(1, 1, 1), DLColor(2, 2, 2));
  header.Render(renderer, nullptr);
  EXPECT_EQ(renderer.GetRenderState().collisionColor, DLColor(2, 2, 2));
  EXPECT_EQ(renderer.GetRenderState().backgroundColor, DLColor(1, 1, 1));
}

TEST(EndAndCommentRecords, EndStopsThePageAndCommentsNameTheLoader) {
  TestPage page;
  auto* end = CreateDLElement(TypeCode::kEnd);
  end->Initialize(nullptr, DLMatrix(), &page);
  EXPECT_EQ(page.textStateResets, 1);
  EXPECT_TRUE(end->AddToPage(&page));
  EXPECT_EQ(end->ComputeRecordSize(CDLIOSizes()), 6);
  auto* comment = new ZODLoaderComment();
  const char16_t* text = u"Loader Version Info: DXF 3.2.1";
  // The loader record is the address of the text pointer, not the text itself.
  comment->Initialize(&text, DLMatrix(), &page);
  EXPECT_FALSE(comment->AddToPage(&page));
  EXPECT_EQ(page.loaderVersion.Compare(text), 0);
  // Adding does not refuse records after the end; stopping is up to whoever reads the answer of
  // AddToPage.
  EXPECT_EQ(page.displayList.GetCount(), 2);
}

TEST(EndAndCommentRecords, RecordsAfterTheEndAreNotRead) {
  ZODEnd end;
  ZODLoaderComment after;
  after.SetText(DLString(u"ignored"));
  ZODDisplayList list;
  EXPECT_TRUE(ReadStream(WriteStream({&end, &after}, 0), list));
  EXPECT_EQ(list.GetCount(), 1);
}

}  // namespace
}  // namespace OXU::testing
