/*
 * Checks the thumbnail grid in two settings. The first tests feed it a provider of plain squares
 * and cover its arithmetic and its upkeep: columns and rows, keys, hit testing, scrolling,
 * rendering one entry at a time, the memory budget and failed pages. The later ones put the grid
 * over a compare view with real pages and read the pixels it draws. Rendering and drawing are
 * separate steps throughout: RenderNextVisible makes at most one picture per call, and Draw shows
 * what there is and returns whether a visible entry is still waiting.
 */
#include <gtest/gtest.h>

#include <set>
#include <stdexcept>
#include <string>

#include "foundation/WarningList.h"
#include "markup/model/ZODRedlineMarkupHost.h"
#include "platform/gdi/Gdi.h"
#include "platform/win/WinConstants.h"
#include "support/ResourceFile.h"
#include "view/CThumbnailManager.h"
#include "view/ViewFixture.h"
#include "view/ZODCompareView.h"

namespace OXU::testing {
namespace {

// Pages whose pictures are plain squares of a chosen edge; the pages listed in `damaged` throw
// when rendered, as a page whose file cannot be read does in the engine.
class SquarePages : public IThumbnailProvider {
 public:
  // An edge of 0 makes each picture as large as the grid asks for; another value fixes it,
  // whatever the thumbnail size.
  explicit SquarePages(int count, int edge = 0) : count(count), edge(edge) {}
  int GetThumbnailCount() override { return count; }
  void GetThumbnailLabel(int index, DLString& text) override { text.Format(u"p%d", index + 1); }
  // Counts the attempt before it can throw, so `renders` includes failures while `rendered` lists
  // successes only.
  void RenderThumbnail(int index, int size, CColorRasterImageDC& raster, int) override {
    ++renders;
    if (damaged.count(index) != 0) throw std::runtime_error("damaged page");
    const int side = edge > 0 ? edge : size;
    raster.Create(side, side);
    rendered.insert(index);
  }
  bool GetThumbnailVisibleArea(int, DLRect&) override { return false; }
  // Without these pictures the grid has to fall back on a plain frame for a failed entry.
  CColorRasterImage* GetFirstPicture() override { return nullptr; }
  CColorRasterImage* GetSecondPicture() override { return nullptr; }
  bool HasMarkups(int) override { return false; }

  int count;
  int edge;
  int renders = 0;
  std::set<int> damaged;
  std::set<int> rendered;
};

// The first row is the input, the second what the grid must make of it.
struct LayoutCase {
  int size, width, height, count;
  int columns, pitch, rowHeight, contentHeight, keyStep;
};

TEST(ThumbnailManagerTest, LaysOutColumnsRowsAndTheKeyStepFromTheViewSize) {
  // Columns are the width divided by size + 40, rounded down, and the pitch then shares out the
  // whole width: 2000 / 740 gives 2 columns of 1000. Rows round up, so 10 entries in 3 columns
  // need 4. The key step is the full rows in view less one, times the columns: 540 / 54 = 10 rows,
  // so 9 * 10 = 90.
  const LayoutCase cases[] = {
      // size + 40 across, size + 34 down; at least one column however narrow the view.
      {100, 212, 600, 30, 1, 212, 134, 30 * 134, 3},
      {100, 280, 600, 30, 2, 140, 134, 15 * 134, 6},
      {100, 279, 600, 31, 1, 279, 134, 31 * 134, 3},
      {100, 50, 600, 5, 1, 50, 134, 5 * 134, 3},
      // A view lower than two rows still steps one row.
      {100, 420, 200, 10, 3, 140, 134, 4 * 134, 3},
      {20, 600, 540, 100, 10, 60, 54, 10 * 54, 90},
      {700, 2000, 3000, 3, 2, 1000, 734, 2 * 734, 6},
  };
  for (const LayoutCase& c : cases) {
    SCOPED_TRACE(::testing::Message() << "size " << c.size << " view " << c.width << "x" << c.height);
    SquarePages pages(c.count);
    CThumbnailManager grid(&pages);
    grid.SetThumbnailSize(c.size);
    grid.Layout(c.width, c.height);
    EXPECT_EQ(grid.GetColumns(), c.columns);
    EXPECT_EQ(grid.GetColumnPitch(), c.pitch);
    EXPECT_EQ(grid.GetRowHeight(), c.rowHeight);
    EXPECT_EQ(grid.GetContentHeight(), c.contentHeight);
    EXPECT_EQ(grid.GetCount(), c.count);
    grid.SelectThumbnail(0);
    int target = -1;
    ASSERT_TRUE(grid.NavigateKey(VK_NEXT, target));
    // A step past the end stops at the last entry: with 3 entries a step of 6 leads to 2.
    EXPECT_EQ(target, std::min(c.keyStep, c.count - 1));
  }
}

TEST(ThumbnailManagerTest, NavigatesByKeyWithinTheGrid) {
  SquarePages pages(10);
  CThumbnailManager grid(&pages);
  grid.Layout(3 * 140, 3 * 134);  // three columns, three visible rows: a page is six entries
  int target = -1;
  EXPECT_FALSE(grid.NavigateKey(VK_HOME, target)) << "no selection";
  // The target counts only where the key moves; in the other rows the 0 is a filler.
  struct KeyCase {
    int selected, key;
    bool moves;
    int target;
  };
  // Ten entries in rows of three leave 9 alone in the last row. Arrow keys do not move when no
  // entry lies that way: down from 7 would be 10. The page keys stop at the ends instead: 5 + 6
  // gives 9, and 6 - 6 gives 0.
  const KeyCase cases[] = {
      {4, VK_RETURN, true, 4}, {4, VK_LEFT, true, 3},  {0, VK_LEFT, false, 0},  {4, VK_UP, true, 1},
      {2, VK_UP, false, 0},    {4, VK_RIGHT, true, 5}, {9, VK_RIGHT, false, 0}, {4, VK_DOWN, true, 7},
      {7, VK_DOWN, false, 0},  {4, VK_HOME, true, 0},  {4, VK_END, true, 9},    {7, VK_PRIOR, true, 1},
      {6, VK_PRIOR, true, 0},  {2, VK_NEXT, true, 8},  {5, VK_NEXT, true, 9},   {4, VK_TAB, false, 0},
  };
  for (const KeyCase& c : cases) {
    SCOPED_TRACE(::testing::Message() << "key " << c.key << " at " << c.selected);
    grid.SelectThumbnail(c.selected);
    target = -1;
    EXPECT_EQ(grid.NavigateKey(c.key, target), c.moves);
    if (c.moves) {
      EXPECT_EQ(target, c.target);
    }
  }
}

TEST(ThumbnailManagerTest, HitTestsCellsAndMissesOutsideTheEntries) {
  SquarePages pages(5);
  CThumbnailManager grid(&pages);
  grid.Layout(280, 268);  // two columns of 140, rows of 134
  int index = -1;
  EXPECT_TRUE(grid.HitTest(index, 10, 10));
  EXPECT_EQ(index, 0);
  // Column 150 / 140 = 1 and row 140 / 134 = 1, so the entry is 1 * 2 + 1 = 3.
  EXPECT_TRUE(grid.HitTest(index, 150, 140));
  EXPECT_EQ(index, 3);
  EXPECT_TRUE(grid.HitTest(index, 0, 268));
  EXPECT_EQ(index, 4);
  EXPECT_FALSE(grid.HitTest(index, 150, 268)) << "the sixth cell holds no entry";
  // Integer division would turn -1 into column 0, so points left of or above the grid have to be
  // refused by their sign.
  EXPECT_FALSE(grid.HitTest(index, -1, 10));
  EXPECT_FALSE(grid.HitTest(index, 10, -140));
  // One row, which is also the furthest it can go: 3 * 134 - 268 = 134. The point at y 10 then
  // lies at 144 in the content, in row 1.
  grid.SetScrollPosition(134);
  EXPECT_TRUE(grid.HitTest(index, 10, 10));
  EXPECT_EQ(index, 2) << "the scroll position moves the rows up";
}

TEST(ThumbnailManagerTest, SelectionScrollsIntoViewAndScrollingStopsAtTheEnd) {
  SquarePages pages(30);
  CThumbnailManager grid(&pages);
  // Selected before any layout: scrolled into view at the first drawing.
  grid.SelectThumbnail(20);
  // With no view height known yet there is nothing to scroll by.
  EXPECT_EQ(grid.GetScrollPosition(), 0);
  CColorRasterImageDC back;
  // 212 pixels hold one column, so row and index are the same in this test.
  ASSERT_TRUE(back.Create(212, 400));
  grid.Draw(back.GetMemoryDC(), 212, 400);
  // An entry below the view is brought in by the least movement, with its bottom edge on the
  // view's: 2814 - 400 = 2414.
  EXPECT_EQ(grid.GetScrollPosition(), 21 * 134 - 400) << "row 20 is the last row shown";
  grid.SelectThumbnail(2);
  // An entry above the view is aligned with its top edge instead.
  EXPECT_EQ(grid.GetScrollPosition(), 2 * 134) << "row 2 is the first row shown";
  grid.SetScrollPosition(1000000);
  EXPECT_EQ(grid.GetScrollPosition(), 30 * 134 - 400);
  grid.SetScrollPosition(-5);
  EXPECT_EQ(grid.GetScrollPosition(), 0);
  // Content shorter than the view never scrolls.
  grid.SetScrollPosition(500);
  // One pixel higher than the content of 4020, so the 500 just set falls back to 0.
  grid.Draw(back.GetMemoryDC(), 212, 30 * 134 + 1);
  EXPECT_EQ(grid.GetScrollPosition(), 0);
  grid.SetScrollPosition(10);
  EXPECT_EQ(grid.GetScrollPosition(), 0);
  // The old and new selections are marked for repaint, and the marks cleared together.
  EXPECT_TRUE(grid.GetThumbnail(20).repaint);
  EXPECT_TRUE(grid.GetThumbnail(2).selected);
  EXPECT_FALSE(grid.GetThumbnail(20).selected);
  grid.ClearRepaintMarks();
  EXPECT_FALSE(grid.GetThumbnail(20).repaint);
  // A first entry behind the last is how the grid says that nothing is marked.
  EXPECT_GT(grid.GetRepaintFirst(), grid.GetRepaintLast());
}

TEST(ThumbnailManagerTest, RendersOneVisibleEntryPerCallAndDrawsWhatIsLeft) {
  SquarePages pages(30);
  CThumbnailManager grid(&pages);
  CColorRasterImageDC back;
  ASSERT_TRUE(back.Create(280, 300));
  EXPECT_TRUE(grid.Draw(back.GetMemoryDC(), 280, 300)) << "nothing rendered yet";
  // Two columns, rows 0..2 meet a view of 300: six entries.
  for (int call = 1; call <= 8; ++call) grid.RenderNextVisible(280, 300);
  EXPECT_EQ(pages.renders, 6);
  EXPECT_EQ(pages.rendered, (std::set<int>{0, 1, 2, 3, 4, 5}));
  EXPECT_FALSE(grid.Draw(back.GetMemoryDC(), 280, 300));
  EXPECT_EQ(grid.GetUsedBytes(), 6 * grid.GetThumbnail(0).GetImageBytes());
  // A dirty entry is rendered again, and the bytes of its old picture must leave the total.
  grid.MarkDirty(3);
  grid.RenderNextVisible(280, 300);
  EXPECT_EQ(pages.renders, 7);
  EXPECT_EQ(grid.GetUsedBytes(), 6 * grid.GetThumbnail(0).GetImageBytes()) << "a new picture replaces the old";
}

TEST(ThumbnailManagerTest, KeepsPicturesWithinTheBudgetDiscardingTheFarthestFirst) {
  // Pictures of 1000 x 1000 hold 3 to 4 MB: the budget holds the visible twenty and a few more.
  SquarePages pages(100000, 1000);
  CThumbnailManager grid(&pages);
  grid.SetThumbnailSize(20);
  const int width = 600;  // ten columns of 60
  const int height = 54;  // rows 0 and 1 meet the view
  // Two rows at a time, so each of the 50 positions shows twenty entries not seen before.
  for (int row = 0; row < 100; row += 2) {
    grid.SetScrollPosition(row * 54);
    for (int i = 0; i < 20; ++i) grid.RenderNextVisible(width, height);
    // Checked at every position, since the budget has to hold all along and not just at the end.
    ASSERT_LE(grid.GetUsedBytes(), CThumbnailManager::kMemoryBudget) << "row " << row;
  }
  // 50 positions of twenty: no picture was thrown away while it was in view, or it would have been
  // rendered a second time.
  EXPECT_EQ(pages.renders, 1000);
  // The visible rows (98 and 99) keep their pictures; the oldest, farthest rows were freed.
  EXPECT_NE(grid.GetThumbnail(985).GetImage(), nullptr);
  EXPECT_EQ(grid.GetThumbnail(0).GetImage(), nullptr);
  EXPECT_TRUE(grid.GetThumbnail(0).NeedsRendering());
  grid.SetScrollPosition(0);
  grid.RenderNextVisible(width, height);
  EXPECT_EQ(pages.rendered.count(0), 1u);
  EXPECT_EQ(pages.renders, 1001) << "a freed picture is rendered again when it shows";
}

TEST(ThumbnailManagerTest, ADamagedPageIsTriedOnceDrawnAsAFrameAndNamedOnce) {
  // The list is shared by the whole program, so entries left by other tests must go before they
  // are counted.
  GetWarningList().Clear();
  SquarePages pages(4);
  pages.damaged = {1};
  CThumbnailManager grid(&pages);
  // Cells keep their own width of 140 instead of sharing out the view's, which fixes the pixel
  // positions used below.
  grid.SetFullWidthCells(false);
  CColorRasterImageDC back;
  ASSERT_TRUE(back.Create(140, 300));
  // Far more rounds than entries, so a grid that kept trying the damaged page would show it in the
  // render count and in the warnings.
  for (int call = 0; call < 20; ++call) {
    grid.RenderNextVisible(140, 300);
    grid.Draw(back.GetMemoryDC(), 140, 300);
  }
  EXPECT_EQ(pages.renders, 3) << "entries 0, 1 and 2 meet the view; 1 is not tried again";
  EXPECT_TRUE(grid.GetThumbnail(1).HasFailed());
  EXPECT_FALSE(grid.Draw(back.GetMemoryDC(), 140, 300)) << "a failed entry is not waiting to be rendered";
  const std::vector<DLWarning> warnings = GetWarningList().TakeEntries();
  ASSERT_EQ(warnings.size(), 1u);
  // Entry 1 carries the label "p2", as labels count from 1.
  EXPECT_NE(std::u16string(warnings[0].message.GetData()).find(u"p2"), std::u16string::npos);
  // Entry 1 is drawn as the frame of its square, empty inside.
  const int top = 134 + 5;
  EXPECT_EQ(PixelAt(back, 20, top), DLColor(0x80, 0x80, 0x80));
  EXPECT_EQ(PixelAt(back, 70, top + 50), DLColor()) << "inside the frame stays as the back buffer was";
  // Marked dirty, it gets another try.
  grid.MarkDirty(1);
  grid.RenderNextVisible(140, 300);
  // The page is still damaged, but the attempt counts.
  EXPECT_EQ(pages.renders, 4);
}

// The grid over the main triad's view and a document of real pages.
class ThumbnailGridOfViewTest : public ViewTest {
 protected:
  void SetUp() override {
    ViewTest::SetUp();
    for (int i = 0; i < 3; ++i) AddPage(i, 800, 1000);
    compareView.CreateMagnifier();
    compareView.SetOwner(&app);
    compareView.AttachDocument(&document);
    compareView.AttachRedlineDocument(&markups);
    compareView.SetViewportIfEmpty(RECT{0, 0, 800, 600});
  }
  // The markups are closed before the document they belong to is detached, and the base fixture
  // comes last.
  void TearDown() override {
    compareView.OnRedlineDocumentClosed(&markups);
    compareView.DetachDocument(&document);
    ViewTest::TearDown();
  }
  // Declared before the view, so that it is destroyed after it.
  ZODRedlineMarkupHost markups{&document};
  ZODCompareView compareView;
};

TEST_F(ThumbnailGridOfViewTest, DrawsThePagesWithTheirLabels) {
  CThumbnailManager& grid = compareView.GetActiveThumbnailManager();
  EXPECT_EQ(grid.GetProvider(), &compareView) << "without a compare document the grid lists the pages";
  // The whole current page in view.
  compareView.GoToPage(0, false);
  compareView.Draw(nullptr, RECT{0, 0, 800, 600});
  CColorRasterImageDC back;
  ASSERT_TRUE(back.Create(140, 400));
  // One call for each of the three pages, all of which meet a view of 400.
  for (int i = 0; i < 3; ++i) grid.RenderNextVisible(140, 400);
  grid.SetLabelColor(DLColor(255, 0, 0));
  grid.SetFullWidthCells(false);
  EXPECT_FALSE(grid.Draw(back.GetMemoryDC(), 140, 400));
  const CColorRasterImageDC* picture = grid.GetThumbnail(0).GetImage();
  ASSERT_NE(picture, nullptr);
  EXPECT_GT(grid.GetThumbnail(0).GetPageName().GetLength(), 0);
  // The page's filled middle shows in the middle of the first square.
  EXPECT_EQ(PixelAt(back, 70, 5 + 50), kInk);
  // The frame of the part in view lies on the picture's outermost pixels, all four sides alike.
  const int w = picture->GetWidth(), h = picture->GetHeight();
  // A picture smaller than the square is centred in it: one of 80 x 100 would start at x 30 and y
  // 5.
  const int left = 20 + (100 - w) / 2, top = 5 + (100 - h) / 2;
  const DLColor shownFrame(0xE0, 0x20, 0x20);
  EXPECT_EQ(PixelAt(back, left, top + h / 2), shownFrame);
  EXPECT_EQ(PixelAt(back, left + w - 1, top + h / 2), shownFrame);
  EXPECT_EQ(PixelAt(back, left + w / 2, top), shownFrame);
  EXPECT_EQ(PixelAt(back, left + w / 2, top + h - 1), shownFrame);
  // Just outside the picture, and one pixel inside it, the colour must be gone: the frame is one
  // pixel thick.
  EXPECT_NE(PixelAt(back, left + w, top + h / 2), shownFrame);
  EXPECT_NE(PixelAt(back, left + w / 2, top + h), shownFrame);
  EXPECT_NE(PixelAt(back, left + 1, top + h / 2), shownFrame);
  // The label row below the square holds ink of the label colour.
  bool labelInk = false;
  // The square ends at row 105, so the red of its frame cannot be mistaken for the label's.
  for (int y = 115; y < 129; ++y) {
    for (int x = 20; x < 120; ++x) labelInk = labelInk || PixelAt(back, x, y).red > 128;
  }
  EXPECT_TRUE(labelInk);
}

// The picture's opaque pixels show as they are in the square of an entry at (left, top), its
// transparent ones the black back buffer, and its half-covered ones something between.
void ExpectPictureInSquare(const CColorRasterImageDC& back, const CColorRasterImage& picture, int left, int top) {
  const int x0 = left + (100 - picture.GetWidth()) / 2, y0 = top + (100 - picture.GetHeight()) / 2;
  int opaque = 0, clear = 0;
  for (int y = 1; y < picture.GetHeight() - 1; ++y) {
    for (int x = 1; x < picture.GetWidth() - 1; ++x) {
      // Rows are stored from the bottom up, so row y from the top is at height - 1 - y. The fourth
      // byte of a pixel is its alpha.
      const uint8_t alpha = picture.GetBits()[static_cast<size_t>(picture.GetHeight() - 1 - y) * picture.GetStride() +
                                              static_cast<size_t>(x) * 4 + 3];
      if (alpha == 255) {
        ++opaque;
        ASSERT_EQ(PixelAt(back, x0 + x, y0 + y), PixelAt(picture, x, y)) << x << ", " << y;
      } else if (alpha == 0) {
        ++clear;
        ASSERT_EQ(PixelAt(back, x0 + x, y0 + y), DLColor()) << x << ", " << y;
      }
    }
  }
  // Without enough pixels of both kinds the loop could pass having compared next to nothing.
  EXPECT_GT(opaque, 20);
  EXPECT_GT(clear, 20);
}

TEST_F(ThumbnailGridOfViewTest, APageStillToRenderShowsTheHourglassAndOneThatFailedTheExclamationMark) {
  for (const char* name : {"markups_exist.png", "hourglass.png", "page_stack_red.png", "page_stack_green.png"})
    host.busyPictures.push_back(testsupport::ResourceFileBytes(std::string("viewer/busy/") + name));
  AddPage(4, 800, 1000);  // the slot of page 3 stays without a page: it cannot be loaded
  CThumbnailManager& grid = compareView.GetActiveThumbnailManager();
  grid.SetFullWidthCells(false);
  // The first picture stands for a failed entry, the second for one still to be rendered.
  const CColorRasterImage* failed = compareView.GetFirstPicture();
  const CColorRasterImage* rendering = compareView.GetSecondPicture();
  ASSERT_NE(failed, nullptr);
  ASSERT_NE(rendering, nullptr);
  // The comparison reads an alpha byte, which only pixels of four bytes have.
  ASSERT_EQ(failed->GetBytesPerPixel(), 4);
  ASSERT_EQ(rendering->GetBytesPerPixel(), 4);
  const int height = 5 * 134;
  CColorRasterImageDC waiting;
  ASSERT_TRUE(waiting.Create(140, height));
  // Nothing has been rendered yet, so all five entries wait, the missing page among them.
  EXPECT_TRUE(grid.Draw(waiting.GetMemoryDC(), 140, height));
  for (int entry = 0; entry < 5; ++entry) {
    SCOPED_TRACE(entry);
    ExpectPictureInSquare(waiting, *rendering, 20, entry * 134 + 5);
  }

  // One call for each entry; the one spent on page 3 ends in failure.
  for (int i = 0; i < 5; ++i) grid.RenderNextVisible(140, height);
  ASSERT_TRUE(grid.GetThumbnail(3).HasFailed());
  // A new back buffer, because drawing leaves untouched pixels as they were and the waiting
  // pictures would show through.
  CColorRasterImageDC drawn;
  ASSERT_TRUE(drawn.Create(140, height));
  EXPECT_FALSE(grid.Draw(drawn.GetMemoryDC(), 140, height));
  ExpectPictureInSquare(drawn, *failed, 20, 3 * 134 + 5);
  for (int entry : {0, 1, 2, 4}) EXPECT_EQ(PixelAt(drawn, 70, entry * 134 + 5 + 50), kInk) << "page " << entry;
}

TEST_F(ThumbnailGridOfViewTest, APageOf200By200InchesRendersAtTheThumbnailsSize) {
  AddPage(3, 20000, 20000);
  CThumbnailManager& grid = compareView.GetActiveThumbnailManager();
  grid.SetThumbnailSize(700);
  grid.SetScrollPosition(0);
  // Each row is 734 high, so the four take 2936 and all lie within the view of 3000. That is why
  // four calls are enough to reach the large page.
  grid.Layout(740, 3000);
  grid.SelectThumbnail(3);
  for (int i = 0; i < 4; ++i) grid.RenderNextVisible(740, 3000);
  const CColorRasterImageDC* picture = grid.GetThumbnail(3).GetImage();
  ASSERT_NE(picture, nullptr);
  EXPECT_LE(picture->GetWidth(), 700);
  EXPECT_LE(picture->GetHeight(), 700);
  // Four pictures of at most 700 x 700 pixels at four bytes each: 7840000 bytes.
  EXPECT_LE(grid.GetUsedBytes(), 4u * 700 * 700 * 4);
}

TEST_F(ThumbnailGridOfViewTest, ClosingTheDocumentForgetsItsPictures) {
  CThumbnailManager& grid = compareView.GetActiveThumbnailManager();
  grid.RenderNextVisible(140, 400);
  ASSERT_GT(grid.GetUsedBytes(), 0u);
  // TearDown makes this call again, so closing has to work a second time with nothing left to
  // forget.
  compareView.OnRedlineDocumentClosed(&markups);
  EXPECT_EQ(grid.GetUsedBytes(), 0u);
  EXPECT_EQ(grid.GetCount(), 0);
}

}  // namespace
}  // namespace OXU::testing
