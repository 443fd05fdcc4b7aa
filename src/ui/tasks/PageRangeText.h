// The page-range texts the publish options dialogs take: "1-3,5" designates pages 1, 2, 3 and 5.
#pragma once

#include <vector>

#include "foundation/DLString.h"

namespace OXU {

// The text with every character other than digits, "," and "-" removed.
DLString CleanPageRangeText(const DLString& text);
// Not empty; only digits, "," and "-"; each "," or "-" right after a digit; one "-" at most
// between two ","; a digit at the end.
bool IsWellFormedPageRange(const DLString& text);
// The page indexes (from 0) the text designates in a document of `pageCount` pages, in the order
// given with repeats kept; false for a text badly formed, designating nothing, or naming a page
// outside the document.
bool ParseDesignatedPages(const DLString& text, int pageCount, std::vector<int>& indexes);

}  // namespace OXU
