// Character ranges as pairs of inclusive indexes: what text redaction keeps of the ranges under
// an area once the ranges under its peek-through areas are taken out.
#pragma once

#include <vector>

namespace OXU {

// The indexes covered by a range of A and by no range of B, as maximal runs of consecutive
// indexes in ascending order. A pair whose end lies before its start covers nothing; the start
// and end lists of a set pair up as far as the shorter one goes.
void SubtractRangeSets(const std::vector<int>& startsA, const std::vector<int>& endsA,
                       const std::vector<int>& startsB, const std::vector<int>& endsB,
                       std::vector<int>& startsOut, std::vector<int>& endsOut);

}  // namespace OXU
