// The text compare panes of oxu-textdiff laid out in one client area: from left to right the
// first pane's legend, the first pane, the align strip, the second pane and its legend.
#pragma once

#include "compare/CTCUserInterface.h"

namespace textdiff {

// The legends' top and bottom margin (the height of a scroll bar's arrow buttons).
constexpr int kLegendPadding = 18;

struct PaneRects {
  RECT legend1{}, pane1{}, align{}, pane2{}, legend2{};
};

PaneRects LayOutPanes(int width, int height);

// Every area painted into the device context, until no area waits to be painted again (or a
// bounded number of rounds, while a fold animation runs).
void PaintPanes(OXU::CTCUserInterface& panes, HDC dc, const PaneRects& rects);

}  // namespace textdiff
