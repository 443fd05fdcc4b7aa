#include <gtest/gtest.h>

#include <climits>
#include <vector>

#include "displaylist/document/SubtractRangeSets.h"

namespace OXU {
namespace {

struct RangeCase {
  const char* name;
  std::vector<int> startsA, endsA, startsB, endsB, wantStarts, wantEnds;
};

TEST(SubtractRangeSets, KeepsMaximalRunsOfAOutsideB) {
  const RangeCase cases[] = {
      {"empty A", {}, {}, {1}, {5}, {}, {}},
      {"empty B", {3}, {7}, {}, {}, {3}, {7}},
      {"hole in the middle", {0}, {9}, {3}, {5}, {0, 6}, {2, 9}},
      {"B covers all", {2}, {4}, {0}, {10}, {}, {}},
      {"single index kept", {5}, {5}, {}, {}, {5}, {5}},
      {"single index cut", {5}, {5}, {5}, {5}, {}, {}},
      {"overlapping and touching A join", {4, 0, 3}, {6, 2, 3}, {}, {}, {0}, {6}},
      {"gap between A stays", {0, 5}, {2, 8}, {7}, {7}, {0, 5, 8}, {2, 6, 8}},
      {"B beyond A's ends", {3}, {6}, {0, 6}, {3, 9}, {4}, {5}},
      {"reversed pair covers nothing", {6}, {2}, {}, {}, {}, {}},
      {"largest index", {INT_MAX - 1}, {INT_MAX}, {INT_MAX - 1}, {INT_MAX - 1}, {INT_MAX}, {INT_MAX}},
  };
  for (const RangeCase& c : cases) {
    std::vector<int> starts, ends;
    SubtractRangeSets(c.startsA, c.endsA, c.startsB, c.endsB, starts, ends);
    EXPECT_EQ(starts, c.wantStarts) << c.name;
    EXPECT_EQ(ends, c.wantEnds) << c.name;
  }
}

}  // namespace
}  // namespace OXU
