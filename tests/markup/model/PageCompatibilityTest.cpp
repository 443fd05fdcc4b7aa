// Binding markup pages to their base pages: unit changes scaled, misfits warned about once,
// unmeasured pages adopted, markups a page away moved back, the stored driver format version.
#include <gtest/gtest.h>

#include "MarkupWorld.h"
#include "displaylist/document/ZODRedlineableDocument.h"
#include "foundation/WarningList.h"
#include "foundation/XMLTree.h"

using namespace OXU;
using namespace markuptest;

namespace {

// A markup document over one 612 x 792 base page of "plan.pdf".
struct OverLetterPage {
  OverLetterPage() {
    GetWarningList().Clear();
    base.CreatePage(u"", u"plan.pdf", 0);
    base.GetPage(0)->SetExtents(DLRect::FromBounds(0, 0, 612, 792));
    document.SetFileName(u"notes.xml");
    document.SetBaseDocument(&base);
    page = document.GetPage(0);
  }
  CRedlineElement* Line(DLPoint from, DLPoint to) {
    CRedlineElement* line = page->FindOrAddAuthor(u"alice")->CreateElement(kRedlineLine, nullptr, page, nullptr, 0, 0, false);
    line->AddPoint(from);
    line->AddPoint(to);
    return line;
  }
  ZODRedlineableDocument base;
  ZODRedlineDocument document;
  ZODRedlinePage* page;
};

std::vector<DLWarning> Warnings() { return GetWarningList().GetEntries(); }

TEST(RedlinePageCompatibilityTest, LegacyArrowHeadsAreMeasuredOnTheBasePage) {
  // 0.015 of a page 792 high is long enough for a head of line width 0.1 (10.97 units), though
  // shorter than the 0.017 a line needs without a base page.
  OverLetterPage world;
  for (int pageIndex : {0, 1}) {
    ZODRedlinePage* page = world.document.GetPage(pageIndex);
    CRedlineElement* arrow = page->FindOrAddAuthor(u"alice")->CreateElement(kRedlineByzantineArrowLine, nullptr, page,
                                                                             nullptr, 0, 0, false);
    arrow->SetLineWidth(0.1f);
    ASSERT_TRUE(arrow->ReadMrk(*Record("< BARROW < PT 0 0 > < PT 0 0.015 > < ARROW 3 > >"), 0));
    EXPECT_EQ(arrow->GetHasArrow1(), pageIndex == 0) << "page " << pageIndex;
  }
}

TEST(RedlinePageCompatibilityTest, InchPageOverPointPageIsScaledAndWarnedOnce) {
  OverLetterPage world;
  world.page->SetExtents(0, 0, 8.5f, 11);
  CRedlineElement* line = world.Line(DLPoint(0.5f, 0.5f), DLPoint(8, 10.5f));
  world.document.CheckCompatibility(0, true);
  EXPECT_FLOAT_EQ(line->GetPoints()[1].x, 8 * 72.0f);
  EXPECT_FLOAT_EQ(line->GetPoints()[1].y, 10.5f * 72.0f);
  const RedlinePageExtents bound = world.page->GetExtents();
  EXPECT_FLOAT_EQ(bound.width, 612);
  EXPECT_FLOAT_EQ(bound.height, 792);
  ASSERT_EQ(Warnings().size(), 1u);
  EXPECT_EQ(Warnings()[0].kind, 36);
  EXPECT_EQ(Utf8(Warnings()[0].message), "Markup notes.xml is not compatible with document: plan.pdf");
  GetWarningList().Clear();
  world.document.CheckCompatibility(0, true);
  EXPECT_TRUE(Warnings().empty());
  EXPECT_FLOAT_EQ(line->GetPoints()[1].x, 8 * 72.0f);
}

TEST(RedlinePageCompatibilityTest, MarkupsOnATinyAreaAreWarnedAboutButNotScaled) {
  OverLetterPage world;
  world.page->SetExtents(0, 0, 8.5f, 11);
  CRedlineElement* line = world.Line(DLPoint(1, 1), DLPoint(1.2f, 1.1f));
  world.document.CheckCompatibility(0, true);
  EXPECT_FLOAT_EQ(line->GetPoints()[1].x, 1.2f);
  EXPECT_EQ(Warnings().size(), 1u);
}

TEST(RedlinePageCompatibilityTest, FittingAndUnmeasuredPagesAreBoundSilently) {
  OverLetterPage unmeasured;  // width 0: never measured
  unmeasured.document.CheckCompatibility(0, true);
  EXPECT_TRUE(unmeasured.page->IsBasePageKnown());
  EXPECT_FLOAT_EQ(unmeasured.page->GetExtents().width, 612);

  OverLetterPage close;  // within 1 % of the page height
  close.page->SetExtents(2, 0, 610, 795);
  close.document.CheckCompatibility(0, true);

  OverLetterPage similar;  // a ratio between 0.5 and 2: warned, never scaled
  similar.page->SetExtents(0, 0, 400, 600);
  CRedlineElement* line = similar.Line(DLPoint(1, 1), DLPoint(300, 500));
  similar.document.CheckCompatibility(0, true);
  EXPECT_FLOAT_EQ(line->GetPoints()[1].x, 300);
  EXPECT_EQ(Warnings().size(), 1u);  // only the similar page's
}

TEST(RedlinePageCompatibilityTest, MarkupsAPageAwayMoveBackOntoThePage) {
  struct Row {
    float from, to, moved;
  };
  for (const Row& row : {Row{150, 180, -100}, Row{-30, -10, 100}, Row{-10, 40, 0}}) {
    MarkupWorld world;
    ZODRedlinePage* page = world.document.GetPage(0);
    page->SetExtents(0, 0, 100, 100);
    page->SetBasePageKnown(true);
    page->SetFitAllowed(true);
    CRedlineElement* line =
        page->FindOrAddAuthor(u"alice")->CreateElement(kRedlineLine, nullptr, page, nullptr, 0, 0, false);
    line->AddPoint(DLPoint(row.from, 50));
    line->AddPoint(DLPoint(row.to, 50));
    page->FitToPage();
    DLRect placed;
    bool started = false;
    line->ExtendWorldBounds(placed, started);
    EXPECT_FLOAT_EQ(placed.minX, row.from + row.moved) << row.from;
    EXPECT_TRUE(page->IsFitted());
  }
}

TEST(RedlinePageCompatibilityTest, DriverFormatVersionReadsHexadecimal) {
  MarkupWorld world;
  CXMLTree tree;
  ASSERT_TRUE(tree.ReadString(DLString(u"<Page DriverFormatVersion=\"0x10\" left=\"0\" bottom=\"0\" right=\"50\" top=\"20\"/>")));
  ZODRedlinePage* page = world.document.GetPage(0);
  EXPECT_TRUE(page->ReadXml(tree, nullptr));
  EXPECT_EQ(page->GetDriverFormatVersion(), 16);
  EXPECT_FLOAT_EQ(page->GetExtents().width, 50);
}

}  // namespace
