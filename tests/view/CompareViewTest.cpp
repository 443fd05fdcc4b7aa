#include <gtest/gtest.h>

#include <cmath>

#include <set>
#include <string>
#include <utility>

#include "displaylist/document/PageRecordWriter.h"
#include "platform/print/RecordingPrinter.h"
#include "displaylist/document/ZODRedlineableDocument.h"
#include "displaylist/elements/ZODHeader.h"
#include "displaylist/elements/ZODTypeCodes.h"
#include "markup/model/RedlineElementTypes.h"
#include "markup/model/ZODRedlineDocument.h"
#include "markup/model/ZODRedlineMarkupHost.h"
#include "support/ResourceFile.h"
#include "view/ViewFixture.h"
#include "view/ZODCompareController.h"
#include "view/ZODCompareView.h"
#include "view/ZODMagnifier.h"
#include "view/ZODPrintRequest.h"

namespace OXU::testing {
namespace {

// A document of `pages` pages of width x height units, each a frame and a filled square, moved
// right by `shift` units; printed pages are read a width at a time, as the print road's are.
class PagedDocument {
 public:
  PagedDocument(int pages, float width, float height, float shift = 0.0f, bool printed = false) {
    for (int i = 0; i < pages; ++i) {
      EXPECT_EQ(document.CreatePage(DLString(), DLString(), i), 0);
      PageRecordWriter w(*document.GetPage(i));
      if (printed) {
        document.GetPage(i)->CreateLoadingContext();
        const float corners[4] = {0, 0, width, height};
        DLInsertHeader header{corners, 0.01f, u"in", 1, {255, 255, 255}, {0, 0, 0}, {0, 0, 1, 0, 0, 0, 0, 0}};
        w.Insert(TypeCode::kHeader, &header);
      } else {
        w.Header(width, height, 0.01f);
      }
      w.PenColor(DLColor(0, 0, 160));
      w.PenWidth(0.0f);
      const DLPoint frame[4] = {{0, 0}, {width, 0}, {width, height}, {0, height}};
      w.Polyline(frame, 4, true);
      w.SolidBrush(DLColor(0, 0, 160));
      const float left = width / 4 + shift;
      const DLPoint square[4] = {{left, height / 4}, {left + width / 4, height / 4}, {left + width / 4, height / 2},
                                 {left, height / 2}};
      w.Polygon(square, 4, false);
      w.End();
    }
  }
  ZODRedlineableDocument document;
  ZODRedlineMarkupHost markups{&document};
};

// The main triad as the triad manager wires it, on the primary document, and undone.
void WireTriad(ZODCompareView& view, ZODCompareController& controller, CRedlineableDisplayListApp& app,
               PagedDocument& primary) {
  view.CreateMagnifier();
  view.SetOwner(&app);
  view.AttachDocument(&primary.document);
  view.AttachRedlineDocument(&primary.markups);
  controller.SetOwner(&app);
  controller.AttachView(&view);
  controller.AttachRedlineableView(&view);
}
void UnwireTriad(ZODCompareView& view, ZODCompareController& controller, PagedDocument& primary) {
  controller.DetachRedlineableView(&view);
  controller.DetachView(&view);
  view.OnRedlineDocumentClosed(&primary.markups);
}

// The main triad with a document of one page and, once attached, a compare document of three.
class CompareViewTest : public ViewTest {
 protected:
  void SetUp() override {
    ViewTest::SetUp();
    WireTriad(compareView, controller, app, primary);
    compareView.SetViewportIfEmpty(RECT{0, 0, 800, 600});
    controller.GotoPage(0);
  }
  void TearDown() override {
    UnwireTriad(compareView, controller, primary);
    ViewTest::TearDown();
  }
  void AttachCompare() { compareView.AttachRedlineDocument(&compare.markups); }
  void DrawCompare(int width = 800, int height = 600) { compareView.Draw(nullptr, RECT{0, 0, width, height}); }

  PagedDocument primary{1, 1000, 800};
  PagedDocument compare{3, 1000, 800, 100};
  ZODCompareView compareView;
  ZODCompareController controller;
};

TEST_F(CompareViewTest, TheSecondDocumentIsComparedAndAThirdOnlyTakesMarkups) {
  EXPECT_EQ(compareView.GetCompareMode(), ZODCompareView::kPrimaryOnly);
  AttachCompare();
  EXPECT_EQ(compareView.GetCompareMode(), ZODCompareView::kOverlayDifferences);
  EXPECT_EQ(compareView.GetPageCount(), 3);
  PagedDocument third{2, 500, 500};
  compareView.AttachRedlineDocument(&third.markups);
  EXPECT_EQ(compareView.GetPrimaryDocument(), &primary.markups);
  EXPECT_EQ(compareView.GetCompareDocument(), &compare.markups);
  EXPECT_EQ(compareView.GetComparePage(), 0);
  EXPECT_EQ(compareView.GetRedlineDocument(), &third.markups);
  compareView.OnRedlineDocumentClosed(&compare.markups);
  EXPECT_EQ(compareView.GetCompareDocument(), nullptr);
  EXPECT_EQ(compareView.GetDocument(), &primary.document);
}

TEST_F(CompareViewTest, TheOtherDocumentFollowsWithinItsPages) {
  AttachCompare();
  compareView.SetCompareMode(ZODCompareView::kPrimaryOnly);
  compareView.SetCurrentPage(7);
  EXPECT_EQ(compareView.GetComparePage(), 2);
  compareView.SetCurrentPage(-4);
  EXPECT_EQ(compareView.GetComparePage(), 0);
}

TEST(CompareViewAloneTest, PageCountsWithoutDocuments) {
  ZODCompareView view;
  EXPECT_EQ(view.GetPageCount(), 1);  // mode 5 without a primary document
  view.SetCompareMode(ZODCompareView::kOverlayDifferences);
  EXPECT_EQ(view.GetPageCount(), -1);  // no active document
  for (int mode = 1; mode <= 10; ++mode) {
    view.SetCompareMode(mode);
    EXPECT_EQ(view.IsNotSideBySide(), mode != ZODCompareView::kSideBySide) << mode;
  }
}

TEST_F(CompareViewTest, PointPairsOnBothSidesAlignAtOnce) {
  AttachCompare();
  compareView.SetAutoAlign(false);
  compareView.SetCompareMode(ZODCompareView::kPrimaryOnly);  // the primary document is active
  const DLPoint one[1] = {{0, 0}};
  compareView.AlignByPoints(one, 1);
  compareView.SetCompareMode(ZODCompareView::kCompareOnly);
  const DLPoint target[2] = {{100, 100}, {100, 300}};
  compareView.AlignByPoints(target, 2);
  EXPECT_TRUE(compareView.IsAlignmentIdentity());  // one point picked no pair
  compareView.SetCompareMode(ZODCompareView::kPrimaryOnly);
  const DLPoint source[2] = {{0, 0}, {100, 0}};
  compareView.AlignByPoints(source, 2);
  const DLPoint a = compareView.GetAlignment().TransformPoint(DLPoint(0, 0));
  const DLPoint b = compareView.GetAlignment().TransformPoint(DLPoint(100, 0));
  EXPECT_NEAR(a.x, 100, 1e-3);
  EXPECT_NEAR(a.y, 100, 1e-3);
  EXPECT_NEAR(b.x, 100, 1e-3);
  EXPECT_NEAR(b.y, 300, 1e-3);
  compareView.ResetAlignment();
  EXPECT_TRUE(compareView.IsAlignmentIdentity());
}

TEST_F(CompareViewTest, LeavingTheDocumentAloneAndComingBackKeepsItsView) {
  AttachCompare();
  compareView.SetAutoAlign(false);
  compareView.SetCompareMode(ZODCompareView::kPrimaryOnly);
  const DLPoint source[2] = {{0, 0}, {100, 0}};
  compareView.AlignByPoints(source, 2);
  compareView.SetCompareMode(ZODCompareView::kCompareOnly);
  const DLPoint target[2] = {{50, 20}, {50, 220}};
  compareView.AlignByPoints(target, 2);
  compareView.SetCompareMode(ZODCompareView::kPrimaryOnly);
  ZODViewState& state = compareView.GetViewState();
  state.SetCentre(DLPoint(300, 200));
  state.SetZoom(0.5f);
  state.SetRotation(0.25f);
  compareView.SetCompareMode(ZODCompareView::kOverlayDifferences);
  EXPECT_GT(std::fabs(state.GetZoom() - 0.5f), 0.1f);  // now in the compare page's frame
  compareView.SetCompareMode(ZODCompareView::kPrimaryOnly);
  EXPECT_NEAR(state.GetCentre().x, 300, 1e-2);
  EXPECT_NEAR(state.GetCentre().y, 200, 1e-2);
  EXPECT_NEAR(state.GetZoom(), 0.5f, 1e-4);
  EXPECT_NEAR(state.GetRotation(), 0.25f, 1e-4);
}

// The primary's markup selection waits while both documents are shown, and comes back without
// a markup deleted meanwhile.
TEST_F(CompareViewTest, ThePrimarysMarkupSelectionWaitsWhileBothDocumentsAreShown) {
  ZODRedlineDocument edits;
  edits.SetOwner(&app);
  edits.SetAuthorName(u"alice");
  edits.SetPageCount(1);
  primary.markups.AttachEditDocument(&edits);
  CRedlineElement* kept = edits.CreateElement(0, kRedlinePolygon);
  CRedlineElement* deleted = edits.CreateElement(0, kRedlinePolygon);
  CRedlineElement* other = edits.CreateElement(0, kRedlinePolygon);
  kept->Select();
  deleted->Select();
  ASSERT_EQ(edits.CountSelected(), 2);
  AttachCompare();
  ASSERT_EQ(compareView.GetCompareMode(), ZODCompareView::kOverlayDifferences);
  EXPECT_EQ(edits.CountSelected(), 0) << "the view holds no selection while comparing";
  deleted->Delete();
  compareView.SetCompareMode(ZODCompareView::kSideBySide);
  compareView.SetCompareMode(ZODCompareView::kPrimaryOnly);
  EXPECT_TRUE(kept->IsSelected());
  EXPECT_FALSE(deleted->IsSelected());
  EXPECT_FALSE(other->IsSelected());
  compareView.SetCompareMode(ZODCompareView::kOverlayDifferences);
  compareView.SetCompareMode(ZODCompareView::kPrimaryOnly);
  EXPECT_EQ(edits.CountSelected(), 1) << "the store gives its content back once";
  primary.markups.DetachRedlineDocument(&edits);
}

TEST_F(CompareViewTest, TheRightHalfOfASideBySideViewActsOnTheLeftHalfsPoints) {
  AttachCompare();
  controller.SetCompareMode(ZODCompareView::kSideBySide);
  DrawCompare();
  ASSERT_EQ(compareView.GetSplitPosition(), 400);
  EXPECT_EQ(controller.MapSideBySidePointer(650), 250);
  controller.OnLButtonDown(650, 100);
  EXPECT_EQ(controller.MapSideBySidePointer(380), -20);  // the gesture keeps the right half's mapping
  controller.OnLButtonUp(380, 100);
  EXPECT_EQ(controller.MapSideBySidePointer(300), 300);
  controller.OnLButtonDown(300, 100);
  EXPECT_EQ(controller.MapSideBySidePointer(650), 650);
  controller.OnLButtonUp(650, 100);
  controller.SetMouseTool(ZODController::kToolCopyRegion);
  ASSERT_EQ(controller.GetMouseTool(), ZODController::kToolCopyRegion);
  EXPECT_EQ(controller.MapSideBySidePointer(650), 650);
}

TEST_F(CompareViewTest, TwoDocumentModesTakeOnlyTheViewingTools) {
  AttachCompare();
  controller.SetCompareMode(ZODCompareView::kPrimaryOnly);
  controller.SetMouseTool(ZODController::kToolMeasureLine);
  ASSERT_EQ(controller.GetMouseTool(), ZODController::kToolMeasureLine);
  controller.SetCompareMode(ZODCompareView::kOverlayDifferences);
  EXPECT_EQ(controller.GetMouseTool(), ZODController::kToolPan);
  controller.SetMouseTool(ZODController::kToolZoom);
  controller.SetCompareMode(ZODCompareView::kOverlay);
  EXPECT_EQ(controller.GetMouseTool(), ZODController::kToolZoom);
  controller.SetMouseTool(ZODController::kToolSelect);
  EXPECT_EQ(controller.GetMouseTool(), ZODController::kToolPan);
  controller.SetMouseTool(ZODController::kToolMeasureLine);
  EXPECT_EQ(controller.GetMouseTool(), ZODController::kToolPan);
  controller.SetMouseTool(ZODController::kToolPrintRegion);
  EXPECT_EQ(controller.GetMouseTool(), ZODController::kToolPrintRegion);
}

TEST_F(CompareViewTest, EmptyWindowsAndUnevenPagesDrawNothingAmiss) {
  PagedDocument thin{1, 1, 100000};
  compareView.AttachRedlineDocument(&thin.markups);
  for (int mode : {1, 2, 3, 4, 7, 8, 9}) {
    compareView.SetCompareMode(mode);
    DrawCompare(0, 600);
    DrawCompare(1, 1);
    DrawCompare(800, 0);
    DrawCompare(801, 3);
  }
  compareView.OnRedlineDocumentClosed(&thin.markups);
}

TEST_F(CompareViewTest, TheVisibleAreaIsTheWholeCurrentPageWhenItIsAllShown) {
  view.Draw(nullptr, RECT{0, 0, 10, 10});  // the fixture's own view stays apart
  compareView.Draw(nullptr, RECT{0, 0, 800, 600});
  DLRect area;
  ASSERT_TRUE(compareView.GetThumbnailVisibleArea(0, area));
  EXPECT_FLOAT_EQ(area.minX, 0.0f);
  EXPECT_FLOAT_EQ(area.minY, 0.0f);
  EXPECT_FLOAT_EQ(area.maxX, 1.0f);
  EXPECT_FLOAT_EQ(area.maxY, 1.0f);
  EXPECT_FALSE(compareView.GetThumbnailVisibleArea(1, area));
  app.SetText(41, u"Open File");
  app.SetText(42, u"Compare File");
  AttachCompare();
  CompareThumbProvider& strip = compareView.GetOverlayThumbProvider();
  DLString first, second;
  strip.GetThumbnailLabel(0, first);
  strip.GetThumbnailLabel(1, second);
  EXPECT_EQ(strip.GetThumbnailCount(), 2);
  EXPECT_EQ(first.Compare(u"Open File"), 0);
  EXPECT_EQ(second.Compare(u"Compare File"), 0);
  EXPECT_FALSE(strip.GetThumbnailVisibleArea(0, area));
}

// Each mode's strip: the primary document's pages alone, the compare document's alone, and
// otherwise the two documents as two entries pictured by the host's page stacks (red dot for the
// primary, green for the compare document) on white paper; nothing while the host has none.
TEST_F(CompareViewTest, EachModesStripListsItsDocumentAndTheOverviewShowsThePageStacks) {
  CThumbnailManager& primaryStrip = compareView.GetActiveThumbnailManager();
  EXPECT_EQ(primaryStrip.GetProvider(), &compareView);
  EXPECT_EQ(compareView.GetThumbnailCount(), 1);
  AttachCompare();
  CThumbnailManager& overview = compareView.GetActiveThumbnailManager();
  IThumbnailProvider* stacks = overview.GetProvider();
  ASSERT_EQ(stacks, &compareView.GetOverlayThumbProvider());
  CColorRasterImageDC untouched;
  stacks->RenderThumbnail(0, 100, untouched, 1);
  EXPECT_EQ(untouched.GetWidth(), 0) << "the host has no pictures";
  EXPECT_EQ(compareView.GetFirstPicture(), nullptr);

  compareView.SetCompareMode(ZODCompareView::kPrimaryOnly);
  EXPECT_EQ(&compareView.GetActiveThumbnailManager(), &primaryStrip);
  EXPECT_EQ(compareView.GetThumbnailCount(), 1);
  compareView.SetCompareMode(ZODCompareView::kCompareOnly);
  CThumbnailManager& compareStrip = compareView.GetActiveThumbnailManager();
  EXPECT_NE(&compareStrip, &primaryStrip);
  EXPECT_NE(&compareStrip, &overview);
  EXPECT_EQ(compareStrip.GetProvider(), &compareView);
  EXPECT_EQ(compareView.GetThumbnailCount(), 3);

  for (const char* name : {"markups_exist.png", "hourglass.png", "page_stack_red.png", "page_stack_green.png"})
    host.busyPictures.push_back(testsupport::ResourceFileBytes(std::string("viewer/busy/") + name));
  const std::pair<int, DLColor> dots[] = {{0, DLColor(208, 32, 32)}, {1, DLColor(30, 160, 60)}};
  for (const auto& [index, dot] : dots) {
    SCOPED_TRACE(index);
    CColorRasterImageDC picture;
    stacks->RenderThumbnail(index, 100, picture, 1);
    ASSERT_EQ(picture.GetWidth(), 100);
    ASSERT_EQ(picture.GetHeight(), 100);
    EXPECT_EQ(PixelAt(picture, 71, 77), dot);
    EXPECT_EQ(PixelAt(picture, 50, 50), DLColor(250, 250, 250)) << "the top page";
    EXPECT_EQ(PixelAt(picture, 2, 2), DLColor(255, 255, 255)) << "a transparent corner";
  }
  ASSERT_NE(compareView.GetFirstPicture(), nullptr);
  EXPECT_EQ(compareView.GetFirstPicture()->GetWidth(), 17) << "the exclamation mark";
  ASSERT_NE(compareView.GetSecondPicture(), nullptr);
  EXPECT_EQ(compareView.GetSecondPicture()->GetWidth(), 100) << "the hourglass";
}

// The strip that served the old mode hands its size, label colour and view to the others, so
// the panel shows the next one laid out alike.
TEST_F(CompareViewTest, AModeChangeCarriesTheShownStripsSettingsToTheOthers) {
  CThumbnailManager& primaryStrip = compareView.GetActiveThumbnailManager();
  primaryStrip.SetThumbnailSize(60);
  primaryStrip.SetLabelColor(DLColor(255, 0, 0));
  primaryStrip.Layout(300, 400);
  AttachCompare();  // mode 5 to 2
  CThumbnailManager& overview = compareView.GetActiveThumbnailManager();
  ASSERT_NE(&overview, &primaryStrip);
  EXPECT_EQ(overview.GetThumbnailSize(), 60);
  EXPECT_EQ(overview.GetLabelColor(), DLColor(255, 0, 0));
  EXPECT_EQ(overview.GetViewWidth(), 300);
  EXPECT_EQ(overview.GetViewHeight(), 400);
  EXPECT_EQ(overview.GetColumns(), 3) << "laid out at the view it took over";

  overview.SetThumbnailSize(80);
  overview.SetLabelColor(DLColor(0, 0, 255));
  overview.Layout(500, 300);
  compareView.SetCompareMode(ZODCompareView::kCompareOnly);
  CThumbnailManager& compareStrip = compareView.GetActiveThumbnailManager();
  for (CThumbnailManager* strip : {&compareStrip, &primaryStrip}) {
    EXPECT_EQ(strip->GetThumbnailSize(), 80);
    EXPECT_EQ(strip->GetLabelColor(), DLColor(0, 0, 255));
    EXPECT_EQ(strip->GetViewWidth(), 500);
    EXPECT_EQ(strip->GetColumns(), 4);
  }
  EXPECT_EQ(compareStrip.GetCount(), 3) << "the compare document's pages";

  compareStrip.SetThumbnailSize(120);
  compareView.SetCompareMode(ZODCompareView::kCompareOnly);
  EXPECT_EQ(primaryStrip.GetThumbnailSize(), 80) << "the same mode again carries nothing";
}

// Side by side the magnifier shows the same spot of both documents: with two equal documents
// its two windows, one in each half, are alike pixel for pixel, and differ from the view there.
TEST_F(CompareViewTest, SideBySideMagnifiesTheSameSpotInBothHalves) {
  PagedDocument same{1, 1000, 800};
  compareView.AttachRedlineDocument(&same.markups);
  compareView.SetCompareMode(ZODCompareView::kSideBySide);
  DrawCompare();
  ZODMagnifier* magnifier = compareView.GetMagnifier();
  ASSERT_NE(magnifier, nullptr);
  magnifier->SetShown(true);
  magnifier->GetRect() = RECT{100, 150, 200, 250};
  magnifier->SetWorldCenter(DLPoint(250, 400));  // the square's left edge
  DrawCompare();
  HDC dc = compareView.GetBackBuffer().GetMemoryDC();
  int alike = 0, magnified = 0;
  for (int y = 155; y < 245; y += 3)
    for (int x = 105; x < 195; x += 3) {
      alike += GetPixel(dc, x, y) == GetPixel(dc, x + 400, y) ? 1 : 0;
      magnified += GetPixel(dc, x, y) != RGB(255, 255, 255) ? 1 : 0;
    }
  EXPECT_EQ(alike, 30 * 30);
  EXPECT_GT(magnified, 30 * 30 / 4) << "the magnified square's edge";
  compareView.OnRedlineDocumentClosed(&same.markups);
}

// The host may close the compare document while hearing of a drawing: the drawing ends on what
// it drew from, and the next one shows the document alone.
TEST_F(CompareViewTest, ClosingTheCompareDocumentDuringADrawingIsSafe) {
  AttachCompare();
  host.onEvent = [this](int code) {
    if (code == ZODView::kEventRendered) compareView.OnRedlineDocumentClosed(&compare.markups);
  };
  DrawCompare();
  host.onEvent = nullptr;
  EXPECT_EQ(compareView.GetCompareDocument(), nullptr);
  DrawCompare();
  EXPECT_EQ(compareView.GetDocument(), &primary.document);
}

// A printed page shown before the window has its size is fitted to the window by the first
// drawing, in the compare modes as in the plain view, whatever zoom the view had: both halves
// side by side, and the overlay, show their squares (unfitted, one pixel a unit, the view would
// show the paper at the pages' top left corner and nothing else).
TEST_F(ViewTest, PrintedPagesShownBeforeTheWindowIsSizedAreFittedWhenCompared) {
  PagedDocument primary{2, 5000, 6000, 0, true};
  PagedDocument compare{2, 5000, 6000, 500, true};
  ZODCompareView compareView;
  ZODCompareController controller;
  WireTriad(compareView, controller, app, primary);
  ZODViewState unfitted = compareView.GetViewState();
  unfitted.SetZoom(1.0f);
  compareView.SetViewState(unfitted);
  controller.GotoPage(1);
  compareView.SetViewportIfEmpty(RECT{0, 0, 800, 600});
  compareView.AttachRedlineDocument(&compare.markups);
  const auto inkIn = [&](int left, int right) {
    HDC dc = compareView.GetBackBuffer().GetMemoryDC();
    int ink = 0;
    for (int y = 0; y < 600; y += 2)
      for (int x = left; x < right; x += 2) ink += GetPixel(dc, x, y) != RGB(255, 255, 255) ? 1 : 0;
    return ink;
  };
  compareView.SetCompareMode(ZODCompareView::kSideBySide);
  compareView.Draw(nullptr, RECT{0, 0, 800, 600});
  EXPECT_GT(inkIn(0, 390), 1000) << "the primary page's square";
  EXPECT_GT(inkIn(410, 800), 1000) << "the compare page's square";
  compareView.SetCompareMode(ZODCompareView::kOverlay);
  compareView.Draw(nullptr, RECT{0, 0, 800, 600});
  EXPECT_GT(inkIn(0, 800), 2000) << "both squares";
  compareView.OnRedlineDocumentClosed(&compare.markups);
  UnwireTriad(compareView, controller, primary);
}

// Each document shows its own page thumbnails.
TEST_F(CompareViewTest, ThumbnailsAreThoseOfTheDocumentShown) {
  AttachCompare();
  compareView.SetCompareMode(ZODCompareView::kPrimaryOnly);
  while (compareView.GetThumbnail(0, 64) == nullptr && compareView.UpdateNextThumbnail() >= 0) {
  }
  EXPECT_NE(compareView.GetThumbnail(0, 64), nullptr);
  EXPECT_EQ(compareView.GetThumbnail(2, 64), nullptr);  // the primary document has one page
  compareView.SetCompareMode(ZODCompareView::kCompareOnly);
  while (compareView.GetThumbnail(2, 64) == nullptr && compareView.UpdateNextThumbnail() >= 0) {
  }
  EXPECT_NE(compareView.GetThumbnail(2, 64), nullptr);
}

// The whole page of 1000 x 800 units on paper of width x height pixels, one pixel a unit.
ZODPrintRequest PageRequest(int width, int height, int64_t budget) {
  ZODPrintRequest request;
  request.area = RECT{0, 0, width, height};
  request.resolution = 1.0f;
  request.centre = DLPoint(500, 400);
  request.pixelBudget = budget;
  return request;
}

// The colours of a device context's rectangle.
std::set<COLORREF> ColoursOf(HDC dc, const RECT& r) {
  std::set<COLORREF> colours;
  for (int y = r.top; y < r.bottom; y += 2)
    for (int x = r.left; x < r.right; x += 2) colours.insert(GetPixel(dc, x, y));
  return colours;
}

TEST_F(CompareViewTest, PrintedDifferencesCarryTheScreensColours) {
  AttachCompare();
  ASSERT_EQ(compareView.GetCompareMode(), ZODCompareView::kOverlayDifferences);
  compareView.Draw(nullptr, RECT{0, 0, 1000, 800});
  const std::set<COLORREF> screen = ColoursOf(compareView.GetBackBuffer().GetMemoryDC(), RECT{0, 0, 1000, 800});
  EXPECT_TRUE(screen.count(RGB(255, 0, 0)) && screen.count(RGB(0, 255, 128)) && screen.count(RGB(170, 170, 170)));

  oxu::print::RecordingPrinter printer;
  HDC dc = printer.StartPage(1000, 800, 24, 100);
  compareView.PrintPage(dc, PageRequest(1000, 800, 50000));  // bands of 100 rows
  EXPECT_EQ(ColoursOf(dc, RECT{0, 0, 1000, 800}), screen);
  printer.EndPage();
  EXPECT_EQ(printer.GetPageCount(), 1);
}

TEST_F(CompareViewTest, SideBySidePrintsEachDocumentInItsHalf) {
  AttachCompare();
  compareView.SetCompareMode(ZODCompareView::kSideBySide);
  oxu::print::RecordingPrinter printer;
  HDC dc = printer.StartPage(1000, 400, 24, 100);
  compareView.PrintPage(dc, PageRequest(1000, 400, 1000000));
  printer.EndPage();
  // Each half shows its page at half size, top left in the half: the primary page's square from
  // x 125 to 250, the compare page's 50 further right, both from y 200 to 300.
  const RECT leftSquare{130, 210, 170, 290};
  const RECT leftBeyond{260, 210, 290, 290};
  const RECT rightSquare{760, 210, 790, 290};
  const RECT rightBefore{630, 210, 670, 290};
  EXPECT_EQ(printer.CountInk(0, &leftSquare), 40 * 80);
  EXPECT_EQ(printer.CountInk(0, &leftBeyond), 0);
  EXPECT_EQ(printer.CountInk(0, &rightSquare), 30 * 80);
  EXPECT_EQ(printer.CountInk(0, &rightBefore), 0);
}

}  // namespace
}  // namespace OXU::testing
