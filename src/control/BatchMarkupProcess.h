// One batch of markup changes over a scope, ended however the scope is left.
#pragma once

#include "control/COrlixXView.h"
#include "foundation/ScopedCallPair.h"

namespace OXU {

using BatchMarkupProcess =
    ScopedCallPair<COrlixXView, &COrlixXView::BeginBatchMarkupProcess, &COrlixXView::EndBatchMarkupProcess>;

}  // namespace OXU
