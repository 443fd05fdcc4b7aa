// The search result store: runs of searched pages and their counts, hits by position, the
// cursor and its wrap-around.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "ui/shell/TextSearchResults.h"

namespace OXU {
namespace {

// AddHit takes the pointer by reference, so whatever it leaves in hit is freed on return. The
// result tells whether the hit was stored.
bool Add(TextSearchResults& store, int32_t page, int32_t charIndex) {
  auto hit = std::make_unique<TextSearchHit>(page, charIndex);
  return store.AddHit(hit);
}

struct PageRun {
  int32_t first, last, count;
  // The generated comparison is what lets whole lists of runs be checked with EXPECT_EQ.
  bool operator==(const PageRun&) const = default;
};

std::vector<PageRun> Runs(const TextSearchResults& store) {
  std::vector<PageRun> runs;
  // The map's key is the first page of a run, and the run itself holds the last page and the
  // number of hits.
  for (const auto& [first, run] : store.GetSearchedRuns()) runs.push_back({run.first, run.last, run.hitCount});
  return runs;
}

TEST(TextSearchResults, AdjacentPagesMergeAndSumTheirCounts) {
  TextSearchResults store;
  // Pages 3 and 5 start as separate runs with two hits and one. Page 4 closes the gap, so one run
  // from 3 to 5 remains with 2 + 1 = 3 hits.
  store.AddSearchedPage(3);
  Add(store, 3, 0);
  Add(store, 3, 9);
  store.AddSearchedPage(5);
  Add(store, 5, 1);
  store.AddSearchedPage(4);
  EXPECT_EQ(Runs(store), (std::vector<PageRun>{{3, 5, 3}}));
  EXPECT_TRUE(store.IsPageSearched(4));
  EXPECT_FALSE(store.IsPageSearched(6));

  TextSearchResults apart;
  // This gives the runs 1 to 3 and 6 to 9. Page 4 then lengthens the first at its end, page 5
  // touches both and joins them, and page 0 moves the start of the joined run.
  for (int page : {1, 2, 3, 6, 7, 8, 9}) apart.AddSearchedPage(page);
  apart.AddSearchedPage(4);
  EXPECT_EQ(Runs(apart), (std::vector<PageRun>{{1, 4, 0}, {6, 9, 0}}));
  apart.AddSearchedPage(5);
  EXPECT_EQ(Runs(apart), (std::vector<PageRun>{{1, 9, 0}}));
  apart.AddSearchedPage(0);
  EXPECT_EQ(Runs(apart), (std::vector<PageRun>{{0, 9, 0}}));
}

TEST(TextSearchResults, HitsByPositionAndDuplicates) {
  TextSearchResults store;
  EXPECT_EQ(store.GetHitAt(0), nullptr);
  for (int page : {0, 1}) store.AddSearchedPage(page);
  store.AddSearchedPage(4);
  // Being the first, this hit becomes the current one. The three stored after it all sort before
  // it, so its index moves from 0 to 3 and the cursor must follow.
  EXPECT_TRUE(Add(store, 4, 2));
  EXPECT_TRUE(Add(store, 0, 5));
  EXPECT_TRUE(Add(store, 1, 0));
  EXPECT_TRUE(Add(store, 0, 1));
  // A second hit at the same page and character is refused, as is an empty pointer.
  EXPECT_FALSE(Add(store, 1, 0));
  std::unique_ptr<TextSearchHit> none;
  EXPECT_FALSE(store.AddHit(none));
  // Hits are ordered by page and then by character, whatever order they were added in.
  const std::vector<std::pair<int, int>> order{{0, 1}, {0, 5}, {1, 0}, {4, 2}};
  for (int n = 0; n < 4; ++n) {
    const TextSearchHit* hit = store.GetHitAt(n);
    ASSERT_NE(hit, nullptr);
    EXPECT_EQ(std::make_pair(hit->GetPage(), hit->GetCharIndex()), order[n]) << n;
  }
  // A position outside the list, below 0 or past the end, yields the first hit, here character 1
  // of page 0.
  EXPECT_EQ(store.GetHitAt(-3)->GetCharIndex(), 1);
  EXPECT_EQ(store.GetHitAt(4)->GetCharIndex(), 1);
  // The first hit added became the current one.
  EXPECT_EQ(store.GetCursorIndex(), 3);
}

TEST(TextSearchResults, NearAndAdjacentHitsWrapRound) {
  TextSearchResults store;
  store.AddSearchedPage(2);
  Add(store, 2, 10);
  Add(store, 2, 20);
  // The arguments are character, page and direction. This search does not wrap: with no hit left
  // in the direction asked for, it returns null.
  EXPECT_EQ(store.FindAdjacentHit(10, 2, true)->GetCharIndex(), 20);
  EXPECT_EQ(store.FindAdjacentHit(10, 2, false), nullptr);
  EXPECT_EQ(store.FindAdjacentHit(20, 2, true), nullptr);

  // Character 15 lies between the two hits, so going forward finds 20 at index 1. Unlike the
  // adjacent search, this one also moves the cursor.
  EXPECT_EQ(store.GetHitNear(15, 2, true)->GetCharIndex(), 20);
  EXPECT_EQ(store.GetCursorIndex(), 1);
  // Forward past the last hit: the first, with the cursor at the end.
  EXPECT_EQ(store.GetHitNear(30, 2, true)->GetCharIndex(), 10);
  EXPECT_EQ(store.GetCursorIndex(), -1);
  // Backward before the first hit: the last, which becomes current.
  EXPECT_EQ(store.GetHitNear(0, 1, false)->GetCharIndex(), 20);
  EXPECT_EQ(store.GetCursorIndex(), 1);
  EXPECT_EQ(store.GetHitNear(15, 2, false)->GetCharIndex(), 10);
  EXPECT_EQ(store.GetCursorIndex(), 0);

  // A hit that matches none in the store leaves no current one, shown by the index -1.
  TextSearchHit missing{9, 9};
  store.SetCursor(&missing);
  EXPECT_EQ(store.GetCursorIndex(), -1);
  // These two fields are set directly so that Clear can be seen to reset them along with the hits
  // and the runs.
  store.searchText = DLString(u"abc");
  store.searchPage = 4;
  store.Clear();
  EXPECT_EQ(store.GetCursorIndex(), -1);
  EXPECT_EQ(store.GetHitNear(0, 0, true), nullptr);
  EXPECT_TRUE(store.GetSearchedRuns().empty());
  EXPECT_EQ(store.searchPage, -1);
  EXPECT_EQ(store.searchText.GetLength(), 0);
}

HitRecord TextRun(int32_t page, int32_t start, int32_t end) {
  HitRecord run;
  run.page = page;
  run.start = start;
  run.end = end;
  return run;
}

TEST(TextSearchHit, LabelFollowsTheFirstRunAndContextStays) {
  TextSearchHit hit;
  // The outputs start filled, so a total length of 0 shows that a hit without a context overwrites
  // all three.
  DLString before(u"x"), text(u"x"), after(u"x");
  hit.GetContext(before, text, after);
  EXPECT_EQ(before.GetLength() + text.GetLength() + after.GetLength(), 0);
  EXPECT_EQ(hit.GetPageLabel().GetLength(), 0);

  // Pages count from 0 and labels from 1, so page 41 reads 42. The second run, on page 42, has no
  // say in the label.
  hit.SetRuns({TextRun(41, 7, 10), TextRun(42, 0, 2)});
  EXPECT_EQ(hit.GetPageLabel().Compare(u"42"), 0);
  hit.SetContext(DLString(u"the "), DLString(u"wall"), DLString(u" stands"));
  // New runs replace the old ones instead of joining them. The label and the character index
  // follow, while the context set before must survive.
  hit.SetRuns({TextRun(0, 3, 4)});
  EXPECT_EQ(hit.GetPageLabel().Compare(u"1"), 0);
  ASSERT_EQ(hit.GetRuns().size(), 1u);
  EXPECT_EQ(hit.GetCharIndex(), 3);
  hit.GetContext(before, text, after);
  EXPECT_EQ(before.Compare(u"the "), 0);
  EXPECT_EQ(text.Compare(u"wall"), 0);
  EXPECT_EQ(after.Compare(u" stands"), 0);
}

}  // namespace
}  // namespace OXU
