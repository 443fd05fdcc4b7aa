// Find all over pages whose texts are UTF-8 files the index does not hold (ITextIndexSource::
// ReadsUtf8Pages): the pages are read and searched on worker threads, and their hits put
// together in page order, so that the outcome is that of searching page after page.
#pragma once

#include <vector>

#include "displaylist/document/PageSearcher.h"
#include "displaylist/document/ZODTextIndex.h"

namespace OXU {

// Appends the hits of pages first..last to results and keeps their texts in the index. A page
// is decoded only when its bytes hold a place where a match of some expression can start, and
// is searched as it stands when it is ASCII throughout. Throws what the engine threw on the
// first page, in page order, where it gave up (std::runtime_error for a runaway match).
void FindAllInUtf8Pages(ZODTextIndex& index, const TextSearchQuery& query,
                        const std::vector<CompiledExpression>& expressions, int first, int last,
                        std::vector<HitRecord>& results);

}  // namespace OXU
