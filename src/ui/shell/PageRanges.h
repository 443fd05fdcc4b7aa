// Page-range texts as users type them in every "pages" field: "1-3,5" names pages 1, 2, 3 and
// 5. Items are a page number or two joined by one "-" (ranges may run downwards), separated by
// single commas; nothing else, not even a space. Pages come back as zero-based indices.
#pragma once

#include <vector>

#include "foundation/DLString.h"

namespace OXU {

// A text may name at most this many items and expand to at most this many pages: the limits
// hold before anything is expanded, so a typed or pasted text never makes a huge list.
constexpr int kMaxPageRangeItems = 10000;
constexpr int kMaxPageRangePages = 1 << 20;

// Keeps only the digits, commas and dashes. True when something was dropped (and the text
// changed); false, with the text left as it was, when nothing had to go.
bool FilterPageRangeText(DLString& text);

bool IsPageRangeTextValid(const DLString& text);

// The pages the text names, in its order (duplicates kept, downward ranges downward), as
// indices from 0. False, with `pages` empty, for a text that is not valid, names a page outside
// 1 to `pageCount`, names nothing, or passes the limits above.
bool ParsePageRange(const DLString& text, int pageCount, std::vector<int>& pages);

// Every index from 0 to `pageCount` - 1 that the text does not name, ascending. False when the
// text does not parse or names every page.
bool GetPagesNotInRange(const DLString& text, int pageCount, std::vector<int>& pages);

// The list written back as text, consecutive values as ranges: 1, 2, 3, 5 gives "1-3,5".
DLString FormatPageRange(const std::vector<int>& pages);

}  // namespace OXU
