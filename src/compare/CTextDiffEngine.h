// The difference engine: an edit script between two texts, compared code unit by code unit.
// Common prefix and suffix are stripped, the middle is found by Myers' O(ND) bisection of the
// middle snake, and clean-ups fold, shift and merge the edits afterwards. The bisection is
// exact (no time limit, no approximations), so uncancelled scripts are of minimal length; the
// only way to stop it is the progress sink, asked at every step of every bisection.
#pragma once

#include <string>
#include <string_view>

#include "compare/TextDiff.h"

namespace OXU {

class CTextDiffEngine {
 public:
  static TextDiffScript Diff(const TextDiffSettings& settings, std::u16string_view text1,
                             std::u16string_view text2);
  // Folds short equalities whose removal saves more than the edit cost.
  static void CleanupEfficiency(const TextDiffSettings& settings, TextDiffScript& script);
  // Folds equalities that are no longer than the edits around them, aligns edits to word and
  // line boundaries and puts every overlap of a deletion's end and the next insertion's start
  // into an equality of its own.
  static void CleanupSemantic(TextDiffScript& script);
  // Slides single edits between two equalities to the best boundary.
  static void CleanupSemanticLossless(TextDiffScript& script);
  // Joins neighbouring edits and equalities, factors common ends of edits out into the
  // equalities, and removes empty entries.
  static void CleanupMerge(TextDiffScript& script);

  // Length of the longest end of text1 that starts text2.
  static size_t CommonOverlap(std::u16string_view text1, std::u16string_view text2);
};

}  // namespace OXU
