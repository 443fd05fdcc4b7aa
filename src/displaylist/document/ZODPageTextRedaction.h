// Page text addressed by the running character index: what lies under quadrilaterals, and
// erasing ranges of it. Erased characters keep their places in the index, so ranges found
// before an erase stay valid after it, until the erased runs are closed.
#pragma once

#include <vector>

#include "geometry/DLPoint.h"

namespace OXU {

class ZODDisplayList;

// The runs of characters whose centres lie inside any of the quadrilaterals (four corner
// points each; a trailing partial quadrilateral is ignored).
void FindTextInQuads(ZODDisplayList& list, const DLPoint* corners, int pointCount, std::vector<int>& starts,
                     std::vector<int>& ends);

// Erases the characters first..last (inclusive) of the page text; shadow copies keep theirs.
void EraseTextRange(ZODDisplayList& list, int first, int last);

// Each run of erased characters of every text element, shadow copies too, becomes one space as
// wide as the run; whether any did.
bool CloseErasedRuns(ZODDisplayList& list);

// Erases the text under the primary quadrilaterals that no secondary quadrilateral covers.
void RedactTextUnderAreas(ZODDisplayList& list, const DLPoint* corners, int primaryCount, int secondaryCount);

}  // namespace OXU
