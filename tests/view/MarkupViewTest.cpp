/*
 * Checks how the redlineable view hands page changes, drawing and copying to its attached markup
 * layer, how the magnifier is sized and placed, and how text candidates inside redacted ranges are
 * filtered out. A recording layer stands in for the real markup documents and writes each of these
 * requests as a short string, such as "draw 0 all". The tests compare the whole list, so the
 * number and order of calls matter. Going to a page is recorded too, which is why tests about
 * drawing clear the list after the move.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "markup/model/IRedlineableDocument.h"
#include "view/ViewFixture.h"
#include "displaylist/document/ZODTextHighlight.h"
#include "view/ZODRedlineableController.h"
#include "view/ZODRedlineableView.h"

namespace OXU::testing {
namespace {

// The markup layer of a document, writing down what the view asks of it.
class RecordingMarkupLayer : public IRedlineableDocument {
 public:
  // The layer holds no markups: lookups answer null or -1 and the document list stays empty, so
  // the view must work with a layer that has nothing to offer.
  void AddToManagers(const GUID*, CRedlineElement*) override {}
  void RemoveFromManagers(const GUID*) override {}
  void ReplaceGuidInManagers(const GUID*, const GUID*, CRedlineElement*) override {}
  CRedlineElement* FindElementByGuid(const GUID*) override { return nullptr; }
  void ReportDuplicateGuid(const DLString&, const DLString&) override {}
  ZODRedlineElementManager* GetCreationOrderManager() override { return nullptr; }
  ZODRedlineElementManager* GetPositionOrderManager() override { return nullptr; }
  const std::vector<ZODRedlineDocument*>& GetRedlineDocuments() const override { return documents_; }
  ZODRedlineDocument* GetActiveRedlineDocument() const override { return nullptr; }
  void AttachReviewDocument(ZODRedlineDocument*) override {}
  void AttachEditDocument(ZODRedlineDocument*) override {}
  void DetachRedlineDocument(ZODRedlineDocument*) override {}
  void SetMarkupModified(bool) override {}
  bool MergeAttachedDocuments(bool) override { return false; }
  // Replaces the caller's list with the one the test set up, indexed by page.
  void CollectRedactionRanges(std::vector<std::vector<int32_t>>& ranges) override { ranges = redacted; }
  int FindSourceFirstPage(const DLString&) override { return -1; }
  void DrawMarkups(ZODRenderer&, int page, bool onlyMarked) override {
    calls.push_back("draw " + std::to_string(page) + (onlyMarked ? " marked" : " all"));
  }
  void SetCurrentPage(int page) override { calls.push_back("page " + std::to_string(page)); }
  void CopyMarkups(int page) override { calls.push_back("copy " + std::to_string(page)); }

  // In order of arrival. Only drawing, page changes and copying are written down.
  std::vector<std::string> calls;
  // Per page, the (first, last) pairs of text already redacted.
  std::vector<std::vector<int32_t>> redacted;

 private:
  std::vector<ZODRedlineDocument*> documents_;
};

class MarkupViewTest : public ViewTest {
 protected:
  // The document has pages 0 and 1 only, so -1 and 2 are the nearest numbers outside it.
  void SetUp() override {
    ViewTest::SetUp();
    AddPage(0, 200, 100);
    AddPage(1, 200, 100);
    markupView.CreateMagnifier();
    markupView.SetOwner(&app);
    markupView.AttachDocument(&document);
    markupView.AttachRedlineDocument(&layer);
    markupView.SetViewportIfEmpty(RECT{0, 0, 400, 200});
  }
  // The view lets go of the document before the base fixture is torn down.
  void TearDown() override {
    markupView.DetachDocument(&document);
    ViewTest::TearDown();
  }

  RecordingMarkupLayer layer;
  ZODRedlineableView markupView;
};

TEST_F(MarkupViewTest, OnlyPagesOfTheDocumentAreGoneToAndEveryMarkupDocumentFollows) {
  markupView.GoToPage(1, false);
  EXPECT_EQ(markupView.GetCurrentPage(), 1);
  // Both requests are ignored: the view stays on page 1 and the layer is not told, which leaves a
  // single entry in its record.
  markupView.GoToPage(-1, false);
  markupView.GoToPage(2, false);
  EXPECT_EQ(markupView.GetCurrentPage(), 1);
  EXPECT_EQ(layer.calls, std::vector<std::string>{"page 1"});
  // A plain view leaves the page for -1.
  Open(false);
  view.SetViewportIfEmpty(RECT{0, 0, 400, 200});
  view.GoToPage(1, false);
  view.GoToPage(-1, false);
  EXPECT_EQ(view.GetCurrentPage(), -1);
}

TEST_F(MarkupViewTest, MarkupsAreDrawnOnTheScreenAndOffScreenOnlyWhenMarkedForOutput) {
  markupView.GoToPage(0, false);
  // The page change is brought to its end first, and its "page 0" entry is then cleared, so that
  // only the three drawings below are compared.
  markupView.FinishAnimation();
  layer.calls.clear();
  markupView.Draw(nullptr, RECT{0, 0, 400, 200});
  CColorRasterImageDC image;
  // Off screen only marked markups are drawn, even while the view still shows all of them on the
  // screen.
  markupView.RenderPageImage(image, 0, true, 64, true, 0.0f, false, DLColor(), DLColor(), false, false, false, true);
  // With this off, drawing on the screen is limited to marked markups too, which gives the third
  // entry.
  markupView.SetShowAllMarkups(false);
  markupView.Draw(nullptr, RECT{0, 0, 400, 200});
  EXPECT_EQ(layer.calls, (std::vector<std::string>{"draw 0 all", "draw 0 marked", "draw 0 marked"}));
  layer.calls.clear();
  markupView.CopyMarkups();
  EXPECT_EQ(layer.calls, std::vector<std::string>{"copy 0"});
}

TEST_F(MarkupViewTest, AttachmentAndTextSelectionFollowTheMarkupInterface) {
  RecordingMarkupLayer other;
  // Closing a layer the view is not attached to must leave the attachment alone; only closing its
  // own layer clears it.
  markupView.OnRedlineDocumentClosed(&other);
  EXPECT_EQ(markupView.GetAttachedRedlineDocument(), &layer);
  markupView.OnRedlineDocumentClosed(&layer);
  EXPECT_EQ(markupView.GetAttachedRedlineDocument(), nullptr);
  markupView.SetMarkupTextSelection(1, 4);
  bool active = false;
  // The starting values differ from what is expected after clearing, so the -1 for page and index
  // must really be written by the view.
  int page = 0;
  int index = 0;
  markupView.GetMarkupTextSelection(active, page, index);
  EXPECT_TRUE(active);
  markupView.ClearMarkupTextSelection();
  markupView.GetMarkupTextSelection(active, page, index);
  EXPECT_FALSE(active);
  EXPECT_EQ(page, -1);
  EXPECT_EQ(index, -1);
  // The view makes its own kind of magnifier, though it hands it out through the base type.
  EXPECT_NE(dynamic_cast<ZODRedlineableMagnifier*>(markupView.GetMagnifier()), nullptr);
}

TEST_F(MarkupViewTest, ACopyShowsWhatTheViewShowsWithItsMarkupSide) {
  markupView.GoToPage(1, false);
  markupView.FinishAnimation();
  // Page, zoom, highlight, text selection and the show-all switch are all moved off their starting
  // state, so that a value the copy failed to take would stand out.
  markupView.GetViewState().SetZoom(3.0f);
  ZODTextHighlight hit;
  hit.Set(1, 2, 5, DLColor(255, 255, 0));
  markupView.SetMarkupTextHighlights({hit});
  markupView.SetMarkupTextSelection(1, 4);
  markupView.SetShowAllMarkups(false);

  ZODRedlineableView copy;
  copy.CopyFrom(markupView);
  EXPECT_EQ(copy.GetDocument(), &document);
  EXPECT_EQ(copy.GetOwner(), &app);
  EXPECT_EQ(copy.GetCurrentPage(), 1);
  EXPECT_FLOAT_EQ(copy.GetViewState().GetZoom(), 3.0f);
  EXPECT_EQ(copy.GetAttachedRedlineDocument(), &layer);
  ASSERT_EQ(copy.GetMarkupTextHighlights().size(), 1u);
  EXPECT_EQ(copy.GetMarkupTextHighlights()[0].page, 1);
  bool active = false;
  int page = 0, index = 0;
  copy.GetMarkupTextSelection(active, page, index);
  // The flag is compared as a number along with the other two: active, page 1, index 4.
  EXPECT_EQ((std::vector<int>{active, page, index}), (std::vector<int>{1, 1, 4}));
  // The copy shares the layer with the first view, so earlier entries are cleared to leave only
  // the copy's drawing.
  layer.calls.clear();
  copy.Draw(nullptr, RECT{0, 0, 400, 200});
  EXPECT_EQ(layer.calls, std::vector<std::string>{"draw 1 marked"}) << "the copy draws the markups as the view would";
}

TEST(Magnifier, FramedMagnifiersStayInsideTheViewport) {
  ZODRedlineableMagnifier magnifier;
  // A framed magnifier is held to a magnification of 10; without the frame the same 25 is taken as
  // given.
  magnifier.SetMagnification(25.0f);
  EXPECT_FLOAT_EQ(magnifier.GetMagnification(), 10.0f);
  magnifier.SetFramed(false);
  magnifier.SetMagnification(25.0f);
  EXPECT_FLOAT_EQ(magnifier.GetMagnification(), 25.0f);
  magnifier.SetFramed(true);
  magnifier.SetShown(true);
  ZODViewState state;
  const RECT viewport{0, 0, 400, 300};
  state.UpdateTransform(nullptr, &viewport);
  // The left edge at 2 is closer to the viewport's edge than the margin of 6, so it is moved to 6.
  magnifier.GetRect() = RECT{2, 50, 102, 150};
  magnifier.FitIntoViewport(state);
  EXPECT_EQ(magnifier.GetRect().left, 6);
  EXPECT_FALSE(magnifier.IsFullyInside());
  // Wider than the viewport, so both edges are pulled in: left to 6 and right to 400 - 7 = 393,
  // which leaves a width of 387, or 400 - 13.
  magnifier.GetRect() = RECT{-20, 50, 500, 150};
  magnifier.FitIntoViewport(state);
  EXPECT_EQ(magnifier.GetRect().left, 6);
  EXPECT_EQ(magnifier.GetRect().right, 393);
  EXPECT_EQ(magnifier.GetWidth(), 400 - 13);
}

TEST_F(ViewTest, TheMagnifierDrawsAtItsMagnificationAroundItsWorldCentre) {
  AddPage(0, 200, 100);
  Open(true);
  view.SetViewportIfEmpty(RECT{0, 0, 400, 200});
  view.GoToPage(0, false);
  view.FinishAnimation();
  // With the view's zoom fixed at 1, the 2.25 expected below is the magnifier's own factor alone.
  SetZoom(1.0f);
  ZODMagnifier& magnifier = *view.GetMagnifier();
  view.ShowMagnifier(true);
  magnifier.GetRect() = RECT{100, 50, 200, 150};
  // The rectangle's middle is at (150, 100) on the screen, so a centre of 60 shows that the given
  // world point is used and not the rectangle's position.
  magnifier.SetWorldCenter(DLPoint(60, 40));
  Draw();
  // The magnifier is a view as well, with a view state of its own, which is set up by the drawing
  // above.
  ZODView* magnifierView = dynamic_cast<ZODView*>(&magnifier);
  ASSERT_NE(magnifierView, nullptr);
  EXPECT_FLOAT_EQ(magnifierView->GetViewState().GetZoom(), 2.25f);
  EXPECT_FLOAT_EQ(magnifierView->GetViewState().GetCentre().x, 60.0f);
}

TEST_F(MarkupViewTest, CandidatesInsideRedactedTextAreDroppedAndFlaggedOnesCounted) {
  // Each page has a flat list of first and last pairs: page 0 has 10 to 20 and 30 to 40 redacted,
  // page 1 has nothing, and later pages have no entry at all.
  layer.redacted = {{10, 20, 30, 40}, {}};
  ZODRedlineableController controller;
  controller.AttachRedlineableView(&markupView);
  struct Candidate {
    int page, first, last;
    uint8_t flag;
  };
  // A candidate is dropped only when one redacted range holds both its ends, the ends themselves
  // included. 18 to 32 begins in one range and ends in the other, so neither holds it and the text
  // between them would be lost if it were dropped.
  const Candidate candidates[] = {
      {0, 10, 20, 1},  // exactly a redacted range: dropped, counted
      {0, 12, 15, 0},  // inside: dropped, not counted
      {0, 18, 32, 1},  // across two redacted ranges: kept
      {0, 5, 12, 0},   // starts before: kept
      {1, 10, 20, 1},  // nothing redacted on that page: kept
      {5, 10, 20, 1},  // a page the layer does not know: kept
      {0, 31, 40, 1},  // dropped, counted
  };
  std::vector<ZODTextHighlight> ranges;
  for (const Candidate& c : candidates) {
    ranges.emplace_back();
    ranges.back().Set(c.page, c.first, c.last, DLColor());
    ranges.back().flag = c.flag;
  }
  int flagged = 0;
  // Filters the list in place and keeps the order of what remains. Of the three candidates
  // dropped, the two with the flag set are counted; flagged ones that are kept are not.
  controller.RemoveRedactedRanges(0, ranges, flagged);
  EXPECT_EQ(flagged, 2);
  std::vector<std::vector<int>> kept;
  for (const ZODTextHighlight& range : ranges) kept.push_back({range.page, range.first, range.last});
  EXPECT_EQ(kept, (std::vector<std::vector<int>>{{0, 18, 32}, {0, 5, 12}, {1, 10, 20}, {5, 10, 20}}));
  // This controller is local to the test and is destroyed before the fixture's view, so the two
  // are separated first.
  controller.DetachRedlineableView(&markupView);

  ZODRedlineableController detached;
  detached.RemoveRedactedRanges(0, ranges, flagged);
  EXPECT_EQ(ranges.size(), 4u) << "without a markup layer nothing is dropped";
}

}  // namespace
}  // namespace OXU::testing
