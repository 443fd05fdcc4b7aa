#include "compare/TextComparePaneLayout.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace OXU {

namespace {

constexpr int kLegendWidth = 50;
constexpr int kAlignWidth = 50;
constexpr int kSmallestLegend = 32;
constexpr int kSmallestAlign = 20;
constexpr int kNarrowingStep = 4;
// The document panes keep at least this share of the width while the strips can still narrow.
constexpr double kPaneShare = 0.7;

}  // namespace

TextComparePaneLayout LayOutTextComparePanes(int width, int height, int splitHeight, bool wrapLines) {
  TextComparePaneLayout out;
  const int top = TextComparePaneLayout::kHeaderHeight;
  int paneHeight = (splitHeight > 0 ? splitHeight : height) - top;
  if (!wrapLines) paneHeight -= TextComparePaneLayout::kScrollBarHeight;

  int legend = kLegendWidth, align = kAlignWidth;
  int rest = width - 2 * legend - align;
  // The legends and the strip narrow together until the panes get their share.
  while (kPaneShare * width > rest && rest > 0 && legend > kSmallestLegend && align > kSmallestAlign) {
    legend = std::max(legend - kNarrowingStep, kSmallestLegend);
    align = std::max(align - kNarrowingStep, kSmallestLegend);
    rest = width - 2 * legend - align;
  }
  const int pane = rest / 2;
  // The strip takes the odd pixel.
  align = width - 2 * (pane + legend);

  int x = 0;
  auto place = [&](RECT& r, int w) {
    r = RECT{x, top, w, paneHeight};
    x += w;
  };
  place(out.legend1, legend);
  place(out.pane1, pane);
  place(out.align, align);
  place(out.pane2, pane);
  place(out.legend2, legend);
  out.scrollBar = RECT{0, paneHeight + top, width, TextComparePaneLayout::kScrollBarHeight};
  out.scrollBarShown = !wrapLines;
  return out;
}

TextCompareHeaderLayout LayOutTextCompareHeader(int left, int top, int width, int labelWidth) {
  const int centre = left + width / 2;
  TextCompareHeaderLayout out;
  out.divider = RECT{centre, top + 1, 1, 20};
  out.next = RECT{centre - 21, top, 16, 16};
  out.previous = RECT{centre - 42, top, 16, 16};
  out.label = RECT{centre - 47 - labelWidth, top + 2, labelWidth, 16};
  return out;
}

void ScrollBarPageAndPosition(double start, double end, int range, int& page, int& position) {
  page = static_cast<int>((end - start) * range + 0.5);
  position = static_cast<int>(start * range + 0.5);
  if (std::abs(page + position - range) < 2) page = range + 1 - position;
}

}  // namespace OXU
