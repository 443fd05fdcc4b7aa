// The difference records of two comparison texts: built from an edit script, then polished by
// passes that drop differences of white space only, absorb short runs between changes, refine
// long changes and give the unchanged runs the gaps between the differences.
#pragma once

#include <string_view>

#include "compare/TextDiff.h"
#include "compare/TextDifference.h"

namespace OXU {

// The records of a script whose texts start at first1 and first2, inserted before `where`.
void InsertDifferenceRecords(const TextDiffScript& script, int32_t first1, int32_t first2,
                             TextDifferenceList& list, TextDifferenceList::iterator where);

// The edit script of two texts as the comparison uses it: the exact diff, then the efficiency
// and the semantic clean-ups.
TextDiffScript CompareTexts(const TextDiffSettings& settings, std::u16string_view text1, std::u16string_view text2);

// Every pass, in its order, over the records of the two texts.
void PolishDifferences(const TextDiffSettings& settings, std::u16string_view text1, std::u16string_view text2,
                       TextDifferenceList& list);

}  // namespace OXU
