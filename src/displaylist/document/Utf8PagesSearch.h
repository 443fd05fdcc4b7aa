// Find all over pages whose texts are UTF-8 files the index does not hold (ITextIndexSource::
// ReadsUtf8Pages): the pages are read and searched on worker threads, and their hits put
// together in page order, so that the outcome is that of searching page after page.
#pragma once

#include <vector>

#include "displaylist/document/PageSearcher.h"
#include "displaylist/document/ZODTextIndex.h"

namespace OXU {

// Hands the hits of pages first..last to the sink; true when there was any. A page is decoded
// only when its bytes hold a place where a match of some expression can start, and is searched
// as it stands when it is ASCII throughout. Throws what the engine (or the sink) threw on the
// first page, in page order, where it gave up (std::runtime_error for a runaway match), after
// handing over the pages before it.
bool FindAllInUtf8Pages(ZODTextIndex& index, const TextSearchQuery& query,
                        const std::vector<CompiledExpression>& expressions, int first, int last, IHitSink& sink);

}  // namespace OXU
