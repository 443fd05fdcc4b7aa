/*
 * Turns both sets into sorted, disjoint half-open spans, then walks them together, emitting what
 * the cuts leave of each kept span as inclusive pairs again.
 */
#include "displaylist/document/SubtractRangeSets.h"

#include <algorithm>
#include <cstdint>
#include <utility>

namespace OXU {

namespace {

// Half-open spans in 64 bits, so that an end of INT_MAX still has a successor.
using Span = std::pair<int64_t, int64_t>;

std::vector<Span> MergedSpans(const std::vector<int>& starts, const std::vector<int>& ends) {
  std::vector<Span> spans;
  const size_t count = std::min(starts.size(), ends.size());
  for (size_t i = 0; i < count; ++i)
    if (starts[i] <= ends[i]) spans.emplace_back(starts[i], static_cast<int64_t>(ends[i]) + 1);
  std::sort(spans.begin(), spans.end());
  std::vector<Span> merged;
  for (const Span& span : spans) {
    // Touching spans join too: 1..3 and 4..6 are [1,4) and [4,7) and become [1,7), so adjacent
    // input ranges yield one run.
    if (!merged.empty() && span.first <= merged.back().second)
      merged.back().second = std::max(merged.back().second, span.second);
    else
      merged.push_back(span);
  }
  return merged;
}

}  // namespace

// Appends to the output lists without clearing them first.
void SubtractRangeSets(const std::vector<int>& startsA, const std::vector<int>& endsA,
                       const std::vector<int>& startsB, const std::vector<int>& endsB,
                       std::vector<int>& startsOut, std::vector<int>& endsOut) {
  const std::vector<Span> keep = MergedSpans(startsA, endsA);
  const std::vector<Span> cut = MergedSpans(startsB, endsB);
  size_t c = 0;
  for (const Span& span : keep) {
    int64_t from = span.first;
    while (c < cut.size() && cut[c].second <= from) ++c;
    // Walks with its own index, because a cut reaching past this span must still be found by the
    // next one.
    for (size_t k = c; k < cut.size() && cut[k].first < span.second; ++k) {
      if (cut[k].first > from) {
        startsOut.push_back(static_cast<int>(from));
        endsOut.push_back(static_cast<int>(cut[k].first - 1));
      }
      from = std::max(from, cut[k].second);
    }
    // For 0..9 less 3..4, the loop emits 0..2 and moves `from` to 5, leaving 5..9 here.
    if (from < span.second) {
      startsOut.push_back(static_cast<int>(from));
      endsOut.push_back(static_cast<int>(span.second - 1));
    }
  }
}

}  // namespace OXU
