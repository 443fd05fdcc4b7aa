// Where the text compare container puts its windows: the header row (group label, the next and
// previous group buttons and the divider at the centre), and under it, left to right, the left
// legend, the first document pane, the align strip, the second document pane and the right
// legend, with the horizontal scroll bar of both panes below them. All in client pixels.
#pragma once

#include "platform/win/WinTypes.h"

namespace OXU {

struct TextComparePaneLayout {
  static constexpr int kHeaderHeight = 20;
  static constexpr int kScrollBarHeight = 18;

  // Left, top, width and height of each window.
  RECT legend1{}, pane1{}, align{}, pane2{}, legend2{};
  RECT scrollBar{};
  bool scrollBarShown = false;
};

// The panes in a client of this size; a split height above 0 takes the place of the client
// height. The scroll bar takes its height from the panes unless the lines wrap.
TextComparePaneLayout LayOutTextComparePanes(int width, int height, int splitHeight, bool wrapLines);

struct TextCompareHeaderLayout {
  RECT divider{}, next{}, previous{}, label{};
};

// The header row over a client whose left, top and width are given; `labelWidth` is the width
// of the widest group label text.
TextCompareHeaderLayout LayOutTextCompareHeader(int left, int top, int width, int labelWidth);

// A scroll bar's page and position (over 0 to `range`) for the visible part from `start` to
// `end` (fractions); a view that reaches the end fills the bar to its end.
void ScrollBarPageAndPosition(double start, double end, int range, int& page, int& position);

}  // namespace OXU
