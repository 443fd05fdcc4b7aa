// The legend of one text compare pane in its own window: the legend strip and, next to the
// document pane, a vertical scroll bar of the pane (on the right edge of the left legend, on the
// left edge of the right one).
#pragma once

#include <memory>

#include "compare/TextComparePaneWidgets.h"

namespace OXU {

class CTextCompareLegendArea {
 public:
  static constexpr int kScrollBarWidth = 18;
  static constexpr int kScrollBarItem = 3425;
  // The scroll bar's positions run over this range.
  static constexpr int kScrollRange = 10000;

  // Side 1 the first document's legend (left), 2 the second's (right).
  CTextCompareLegendArea(ITextComparePaneOwner* owner, HWND parent, int side);
  ~CTextCompareLegendArea();
  CTextCompareLegendArea(const CTextCompareLegendArea&) = delete;
  CTextCompareLegendArea& operator=(const CTextCompareLegendArea&) = delete;

  HWND GetWindow() const { return window_; }
  HWND GetLegendWindow() const { return legendWindow_; }
  HWND GetScrollBar() const { return scrollBar_; }

  // Where the strip and the scroll bar go in a legend window of this size.
  static void LayOut(int side, int width, int height, RECT& legend, RECT& scrollBar);
  void Layout();
  // The scroll bar shows the pane's visible part of its text.
  void UpdateScrollBar();

 private:
  static LRESULT WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  void OnScroll(int code);
  CTCUserInterface* Panes() const;

  ITextComparePaneOwner* owner_;
  int side_;
  HWND window_ = nullptr;
  HWND legendWindow_ = nullptr;
  HWND scrollBar_ = nullptr;
  std::unique_ptr<COXTextCompareLegendArea> legend_;
};

}  // namespace OXU
