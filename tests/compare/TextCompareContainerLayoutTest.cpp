// Where the text compare container puts its panes, legends, align strip, header row and scroll
// bar; how its horizontal scroll bar shows the visible part; and which page text a selection of
// the comparison text highlights in the document view.
#include <gtest/gtest.h>

#include <vector>

#include "compare/CompareViewSelection.h"
#include "compare/TextComparePaneLayout.h"

namespace OXU {
namespace {

int Width(const RECT& r) { return r.right; }

TEST(TextCompareContainerLayout, TheStripsNarrowUntilThePanesGetSeventyPercent) {
  struct Case {
    int width, legend, align, pane;
  } cases[] = {{1000, 50, 50, 425}, {500, 50, 50, 175}, {499, 46, 47, 180}, {400, 38, 38, 143}, {300, 32, 32, 102}};
  for (const Case& c : cases) {
    const TextComparePaneLayout l = LayOutTextComparePanes(c.width, 300, -1, false);
    EXPECT_EQ(Width(l.legend1), c.legend) << c.width;
    EXPECT_EQ(Width(l.legend2), c.legend) << c.width;
    EXPECT_EQ(Width(l.align), c.align) << c.width;
    EXPECT_EQ(Width(l.pane1), c.pane) << c.width;
    EXPECT_EQ(Width(l.pane2), c.pane) << c.width;
    // Left to right without gaps, over the whole width.
    EXPECT_EQ(l.pane1.left, c.legend);
    EXPECT_EQ(l.align.left, c.legend + c.pane);
    EXPECT_EQ(l.pane2.left, c.legend + c.pane + c.align);
    EXPECT_EQ(l.legend2.left + c.legend, c.width);
  }
}

TEST(TextCompareContainerLayout, TheScrollBarTakesItsHeightUnlessTheLinesWrap) {
  const TextComparePaneLayout unwrapped = LayOutTextComparePanes(800, 300, -1, false);
  EXPECT_EQ(unwrapped.pane1.top, 20);
  EXPECT_EQ(unwrapped.pane1.bottom, 262);
  EXPECT_EQ(unwrapped.scrollBar.top, 282);
  EXPECT_EQ(unwrapped.scrollBar.right, 800);
  EXPECT_TRUE(unwrapped.scrollBarShown);
  const TextComparePaneLayout wrapped = LayOutTextComparePanes(800, 300, -1, true);
  EXPECT_EQ(wrapped.pane1.bottom, 280);
  EXPECT_FALSE(wrapped.scrollBarShown);
  // A split height set by the control takes the place of the client height.
  EXPECT_EQ(LayOutTextComparePanes(800, 300, 200, true).pane1.bottom, 180);
}

TEST(TextCompareContainerLayout, TheHeaderRowSitsLeftOfTheCentre) {
  const TextCompareHeaderLayout h = LayOutTextCompareHeader(0, 0, 801, 60);
  EXPECT_EQ(h.divider.left, 400);
  EXPECT_EQ(h.divider.top, 1);
  EXPECT_EQ(h.next.left, 379);
  EXPECT_EQ(h.previous.left, 358);
  EXPECT_EQ(h.label.left, 400 - 47 - 60);
  EXPECT_EQ(h.label.top, 2);
  EXPECT_EQ(h.label.right, 60);
}

TEST(TextCompareContainerLayout, AViewThatReachesTheEndFillsTheScrollBar) {
  struct Case {
    double start, end;
    int page, position;
  } cases[] = {{0.25, 0.9999, 7501, 2500}, {0.0, 1.0, 10001, 0}, {0.1, 0.5, 4000, 1000}};
  for (const Case& c : cases) {
    int page = 0, position = 0;
    ScrollBarPageAndPosition(c.start, c.end, 10000, page, position);
    EXPECT_EQ(page, c.page) << c.start << " to " << c.end;
    EXPECT_EQ(position, c.position) << c.start << " to " << c.end;
  }
}

// Pages "ab\n" (its own line feed) and "cde" (gathered with an added one), then "fg".
TEST(TextCompareContainerLayout, ASelectionBecomesPageHighlightsWithoutAddedLineFeeds) {
  const std::vector<int32_t> pages{3, 4, 3};
  const std::vector<int32_t> own{3, 3, 2};
  auto length = [&](int32_t page) { return own[static_cast<size_t>(page)]; };
  struct Expected {
    int32_t page, first, last;
  };
  struct Case {
    int32_t start, length;
    std::vector<Expected> highlights;
  } cases[] = {
      {1, 1, {{0, 1, 1}}},
      {1, 5, {{0, 1, 2}, {1, 0, 2}}},
      // Only the added line feed of page 2 and the first character of page 3.
      {6, 2, {{2, 0, 0}}},
      {6, 1, {}},
      {0, 0, {}},
      {-1, 3, {}},
      {8, 100, {{2, 1, 1}}},
  };
  for (const Case& c : cases) {
    const auto got = CompareViewSelection::HighlightsOf(pages, c.start, c.length, DLColor(1, 2, 3), length);
    ASSERT_EQ(got.size(), c.highlights.size()) << c.start << "+" << c.length;
    for (size_t i = 0; i < got.size(); ++i) {
      EXPECT_EQ(got[i].page, c.highlights[i].page) << c.start << "+" << c.length;
      EXPECT_EQ(got[i].first, c.highlights[i].first) << c.start << "+" << c.length;
      EXPECT_EQ(got[i].last, c.highlights[i].last) << c.start << "+" << c.length;
      EXPECT_EQ(got[i].colour.blue, 3);
    }
  }
}

}  // namespace
}  // namespace OXU
