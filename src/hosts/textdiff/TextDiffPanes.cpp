#include "hosts/textdiff/TextDiffPanes.h"

#include <algorithm>

namespace textdiff {

namespace {

constexpr int kLegendWidth = 24;
constexpr int kAlignWidth = 40;

// The area at x with the width, relative to its own origin as the panes paint it.
RECT Column(int x, int width, int height) { return RECT{x, 0, x + std::max(width, 0), height}; }

}  // namespace

PaneRects LayOutPanes(int width, int height) {
  PaneRects r;
  const int pane = std::max((width - 2 * kLegendWidth - kAlignWidth) / 2, 0);
  int x = 0;
  r.legend1 = Column(x, kLegendWidth, height);
  x += kLegendWidth;
  r.pane1 = Column(x, pane, height);
  x += pane;
  r.align = Column(x, kAlignWidth, height);
  x += kAlignWidth;
  r.pane2 = Column(x, pane, height);
  x += pane;
  r.legend2 = Column(x, width - x, height);
  return r;
}

void PaintPanes(OXU::CTCUserInterface& panes, HDC dc, const PaneRects& rects) {
  // The align strip needs the bands' places from the panes' paint, and the panes need the
  // strip's middle line for scrolling: the panes paint first, and a second round settles both.
  for (int round = 0; round < 2; ++round) {
    panes.PaintTextPane(1, dc, &rects.pane1);
    panes.PaintTextPane(2, dc, &rects.pane2);
    panes.PaintAlignArea(dc, &rects.align);
    panes.PaintLegend(1, dc, &rects.legend1, kLegendPadding);
    panes.PaintLegend(2, dc, &rects.legend2, kLegendPadding);
  }
}

}  // namespace textdiff
