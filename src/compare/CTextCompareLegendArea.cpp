/*
 * Puts a legend strip and a vertical scroll bar into one child window and links the bar to the
 * compare user interface. A resize runs Layout, which places both children by the rectangles
 * LayOut computes. Data goes two ways: UpdateScrollBar turns the pane's visible fractions into a
 * thumb, and OnScroll turns the bar's codes into scroll calls for the same side. Both get the
 * interface through the owner at the time of the call and do nothing while there is none.
 */
#include "compare/CTextCompareLegendArea.h"

#include <algorithm>

#include "compare/CTCUserInterface.h"
#include "compare/TextComparePaneLayout.h"
#include "compare/ZODTextCompareManager.h"
#include "platform/win/controls/Controls.h"

namespace OXU {

namespace {

constexpr const char16_t* kLegendAreaClass = u"TextCompareLegendArea";

}  // namespace

CTextCompareLegendArea::CTextCompareLegendArea(ITextComparePaneOwner* owner, HWND parent, int side)
    : owner_(owner), side_(side) {
  RegisterTextCompareWindowClass(kLegendAreaClass, &WindowProc, 0, nullptr);
  window_ = CreateWindowExW(0, kLegendAreaClass, u"TextCompareLegendArea", WS_CHILD | WS_VISIBLE, 0, 0, 0, 0, parent,
                            nullptr, nullptr, nullptr);
  if (!window_) return;
  // Until this pointer is stored, WindowProc hands messages to DefWindowProcW, so nothing sent
  // during CreateWindowExW reaches the unfinished object.
  SetWindowLongPtrW(window_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
  const int id = side == 1 ? 906 : 912;
  legendWindow_ = CreateTextCompareDrawArea(window_, u"Legend Area", id);
  legend_ = std::make_unique<COXTextCompareLegendArea>(owner, legendWindow_, id, side);
  scrollBar_ = CreateWindowExW(0, u"SCROLLBAR", u"", WS_CHILD | WS_VISIBLE | SBS_VERT, 0, 0, 0, 0, window_,
                               reinterpret_cast<HMENU>(static_cast<INT_PTR>(kScrollBarItem)), nullptr, nullptr);
  Layout();
}

CTextCompareLegendArea::~CTextCompareLegendArea() {
  // The strip's widget goes first, while its window still exists; destroying window_ takes the
  // child windows with it.
  legend_.reset();
  if (window_ && IsWindow(window_)) {
    // With the pointer cleared, messages sent by DestroyWindow no longer reach this object. The
    // IsWindow test covers a window that already went with its parent.
    SetWindowLongPtrW(window_, GWLP_USERDATA, 0);
    DestroyWindow(window_);
  }
}

CTCUserInterface* CTextCompareLegendArea::Panes() const {
  ZODTextCompareManager* manager = owner_ ? owner_->GetCompareManager() : nullptr;
  return manager ? manager->GetUserInterface() : nullptr;
}

void CTextCompareLegendArea::LayOut(int side, int width, int height, RECT& legend, RECT& scrollBar) {
  // A window narrower than the bar gives all its width to the bar and leaves the strip empty. At
  // width 100 on side 1 the strip spans 0 to 82 and the bar 82 to 100; on side 2 the bar spans 0
  // to 18 and the strip 18 to 100.
  const int bar = std::min(kScrollBarWidth, std::max(width, 0));
  height = std::max(height, 0);
  if (side == 2) {
    scrollBar = {0, 0, bar, height};
    legend = {bar, 0, std::max(width, bar), height};
  } else {
    scrollBar = {std::max(width - bar, 0), 0, std::max(width, 0), height};
    legend = {0, 0, std::max(width - bar, 0), height};
  }
}

void CTextCompareLegendArea::Layout() {
  if (!window_ || !legendWindow_) return;
  RECT client;
  GetClientRect(window_, &client);
  RECT legend, bar;
  LayOut(side_, client.right, client.bottom, legend, bar);
  MoveWindow(legendWindow_, legend.left, legend.top, legend.right - legend.left, legend.bottom - legend.top, TRUE);
  if (scrollBar_) MoveWindow(scrollBar_, bar.left, bar.top, bar.right - bar.left, bar.bottom - bar.top, TRUE);
}

void CTextCompareLegendArea::UpdateScrollBar() {
  CTCUserInterface* panes = Panes();
  double start = 0.0, end = 1.0;
  // Without a range from the interface the bar keeps its last state.
  if (!scrollBar_ || !panes || !panes->GetVerticalScrollRange(side_, start, end)) return;
  int page = 0, position = 0;
  ScrollBarPageAndPosition(std::clamp(start, 0.0, 1.0), std::clamp(end, 0.0, 1.0), kScrollRange, page, position);
  SCROLLINFO info{};
  info.cbSize = sizeof(info);
  // SIF_DISABLENOSCROLL disables the bar instead of hiding it when the page covers the whole
  // range.
  info.fMask = SIF_RANGE | SIF_PAGE | SIF_POS | SIF_DISABLENOSCROLL;
  info.nMin = 0;
  info.nMax = kScrollRange;
  info.nPage = static_cast<UINT>(std::max(page, 0));
  info.nPos = position;
  SetScrollInfo(scrollBar_, SB_CTL, &info, TRUE);
}

void CTextCompareLegendArea::OnScroll(int code) {
  CTCUserInterface* panes = Panes();
  if (!panes || !scrollBar_ || !IsWindowEnabled(scrollBar_)) return;
  switch (code) {
    case SB_LINEUP: panes->LineUp(side_); break;
    case SB_LINEDOWN: panes->LineDown(side_); break;
    case SB_PAGEUP: panes->PageUp(side_); break;
    case SB_PAGEDOWN: panes->PageDown(side_); break;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION: {
      SCROLLINFO info{};
      info.cbSize = sizeof(info);
      // The thumb is read as a 32-bit track position, not from the 16 bits in the message; 2500 of
      // 10000 becomes the fraction 0.25.
      info.fMask = SIF_TRACKPOS;
      GetScrollInfo(scrollBar_, SB_CTL, &info);
      panes->ScrollToFraction(static_cast<double>(info.nTrackPos) / kScrollRange, side_);
      break;
    }
    case SB_TOP: panes->ScrollToFraction(0.0, side_); break;
    case SB_BOTTOM: panes->ScrollToFraction(1.0, side_); break;
    default: break;
  }
}

LRESULT CTextCompareLegendArea::WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  auto* area = reinterpret_cast<CTextCompareLegendArea*>(GetWindowLongPtrW(window, GWLP_USERDATA));
  if (!area) return DefWindowProcW(window, message, wParam, lParam);
  switch (message) {
    case WM_SIZE:
      area->Layout();
      return 0;
    case WM_VSCROLL:
      area->OnScroll(LOWORD(wParam));
      return 0;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
      // The legend's own client area answers as its strip does.
      if (area->legendWindow_) return SendMessageW(area->legendWindow_, message, wParam, lParam);
      return 0;
    default:
      return DefWindowProcW(window, message, wParam, lParam);
  }
}

}  // namespace OXU
