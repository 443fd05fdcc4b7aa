// What every polished difference list must satisfy: in list order, ranges and anchors increase
// in both texts without overlap, and unchanged runs fill the gaps between their neighbours.
#pragma once

#include <gtest/gtest.h>

#include <iterator>

#include "compare/TextDifference.h"

namespace testsupport {

inline ::testing::AssertionResult HoldsInvariant(const OXU::TextDifferenceList& list, int32_t length1,
                                                 int32_t length2) {
  using Kind = OXU::DifferenceKind;
  int32_t next1 = 0, next2 = 0;  // the first position no earlier record covers
  int index = 0;
  for (auto r = list.begin(); r != list.end(); ++r, ++index) {
    const bool added = r->kind == Kind::kAdded, deleted = r->kind == Kind::kDeleted;
    const int32_t start1 = added ? r->anchor1 : r->first1, end1 = added ? r->anchor1 - 1 : r->last1;
    const int32_t start2 = deleted ? r->anchor2 : r->first2, end2 = deleted ? r->anchor2 - 1 : r->last2;
    if (start1 < next1 || start2 < next2 || end1 < start1 - 1 || end2 < start2 - 1 || end1 >= length1 ||
        end2 >= length2)
      return ::testing::AssertionFailure() << "record " << index << " overlaps or leaves the texts";
    if (r->kind == Kind::kUnchanged && r != list.begin() && (start1 != next1 || start2 != next2))
      return ::testing::AssertionFailure() << "unchanged record " << index << " leaves a gap before it";
    const auto after = std::next(r);
    if (r->kind == Kind::kUnchanged && after != list.end()) {
      const int32_t following1 = after->kind == Kind::kAdded ? after->anchor1 : after->first1;
      const int32_t following2 = after->kind == Kind::kDeleted ? after->anchor2 : after->first2;
      if (end1 + 1 != following1 || end2 + 1 != following2)
        return ::testing::AssertionFailure() << "unchanged record " << index << " leaves a gap after it";
    }
    next1 = end1 + 1;
    next2 = end2 + 1;
  }
  return ::testing::AssertionSuccess();
}

}  // namespace testsupport
