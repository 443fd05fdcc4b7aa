#include "hosts/textdiff/TextDiffWindow.h"

#include <algorithm>
#include <cstdio>

#include "compare/CTCUserInterface.h"
#include "compare/ZODTextCompareManager.h"

namespace textdiff {

namespace {

constexpr const char16_t* kWindowClass = u"OxuTextDiff";

}  // namespace

TextDiffWindow::TextDiffWindow(OXU::ZODTextCompareManager& manager, const char16_t* title, int width, int height)
    : manager_(manager) {
  manager_.SetUICallback(this);
  OXU::RegisterTextCompareWindowClass(kWindowClass, &WindowProc, 0, GetSysColorBrush(COLOR_BTNFACE));
  window_ = CreateWindowExW(0, kWindowClass, title, WS_OVERLAPPEDWINDOW, CW_USEDEFAULT, CW_USEDEFAULT, width, height,
                            nullptr, nullptr, nullptr, nullptr);
  if (!window_) return;
  SetWindowLongPtrW(window_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
  pane1_ = OXU::CreateTextCompareDrawArea(window_, u"First document", 908);
  pane2_ = OXU::CreateTextCompareDrawArea(window_, u"Second document", 910);
  align_ = OXU::CreateTextCompareDrawArea(window_, u"Align strip", 909);
  paneWidget1_ = std::make_unique<OXU::COXTextCompareDocArea>(this, pane1_, 1);
  paneWidget2_ = std::make_unique<OXU::COXTextCompareDocArea>(this, pane2_, 2);
  alignWidget_ = std::make_unique<OXU::COXTextCompareAlignArea>(this, align_);
  legend1_ = std::make_unique<OXU::CTextCompareLegendArea>(this, window_, 1);
  legend2_ = std::make_unique<OXU::CTextCompareLegendArea>(this, window_, 2);
  resizeBar_ = std::make_unique<OXU::CTextCompareResizeCtrl>(this, window_);
  if (resizeBar_->GetWindow()) ShowWindow(resizeBar_->GetWindow(), SW_SHOW);
  Layout();
  ShowWindow(window_, SW_SHOW);
  SetFocus(pane1_);
}

TextDiffWindow::~TextDiffWindow() {
  if (manager_.GetUICallback() == this) manager_.SetUICallback(nullptr);
  if (window_ && IsWindow(window_)) {
    KillTimer(window_, kRepaintTimer);
    SetWindowLongPtrW(window_, GWLP_USERDATA, 0);
  }
  resizeBar_.reset();
  legend2_.reset();
  legend1_.reset();
  alignWidget_.reset();
  paneWidget2_.reset();
  paneWidget1_.reset();
  if (window_ && IsWindow(window_)) DestroyWindow(window_);
}

void TextDiffWindow::Layout() {
  if (!window_ || !pane1_ || !legend1_ || !legend2_ || !resizeBar_) return;
  RECT client;
  GetClientRect(window_, &client);
  const int width = client.right, height = client.bottom;
  split_ = std::clamp(split_, 0, std::max(height - kResizeBarHeight, 0));
  const int top = split_ + kResizeBarHeight, paneHeight = std::max(height - top, 0);
  const int pane = std::max((width - 2 * kLegendWidth - kAlignWidth) / 2, 0);
  MoveWindow(resizeBar_->GetWindow(), 0, split_, width, kResizeBarHeight, TRUE);
  int x = 0;
  MoveWindow(legend1_->GetWindow(), x, top, kLegendWidth, paneHeight, TRUE);
  x += kLegendWidth;
  MoveWindow(pane1_, x, top, pane, paneHeight, TRUE);
  x += pane;
  MoveWindow(align_, x, top, kAlignWidth, paneHeight, TRUE);
  x += kAlignWidth;
  MoveWindow(pane2_, x, top, pane, paneHeight, TRUE);
  x += pane;
  MoveWindow(legend2_->GetWindow(), x, top, std::max(width - x, 0), paneHeight, TRUE);
}

void TextDiffWindow::SetActiveSide(int side) {
  if (side == activeSide_) return;
  activeSide_ = side;
  if (resizeBar_ && resizeBar_->GetWindow()) InvalidateRect(resizeBar_->GetWindow(), nullptr, FALSE);
}

void TextDiffWindow::RefreshPanes() {
  if (resizeBar_ && resizeBar_->GetWindow()) InvalidateRect(resizeBar_->GetWindow(), nullptr, FALSE);
}

HCURSOR TextDiffWindow::GetToolCursor() { return LoadCursorW(nullptr, IDC_SIZEALL); }

void TextDiffWindow::SetTextCompareSplit(int split) {
  split_ = split;
  Layout();
}

void TextDiffWindow::DragTextCompareSplit(int screenY) {
  POINT origin{0, 0};
  ClientToScreen(window_, &origin);
  SetTextCompareSplit(screenY - origin.y);
}

int TextDiffWindow::NotifyEvent(int code, intptr_t) {
  if (code < OXU::kEventPane1 || code > OXU::kEventLegend2 || repaintDue_ || !window_) return 0;
  repaintDue_ = SetTimer(window_, kRepaintTimer, kRepaintDelay, nullptr) != 0;
  return 0;
}

void TextDiffWindow::OnRepaintTimer() {
  KillTimer(window_, kRepaintTimer);
  repaintDue_ = false;
  for (HWND area : {pane1_, pane2_, align_, legend1_->GetLegendWindow(), legend2_->GetLegendWindow()})
    if (area) InvalidateRect(area, nullptr, FALSE);
  for (HWND area : {pane1_, pane2_, align_, legend1_->GetLegendWindow(), legend2_->GetLegendWindow()})
    if (area) UpdateWindow(area);
  legend1_->UpdateScrollBar();
  legend2_->UpdateScrollBar();
  const OXU::CTCUserInterface* panes = manager_.GetUserInterface();
  if (!panes || repaintDue_) return;
  // At rest: every offset has reached its target.
  const int32_t v1 = panes->GetVerticalOffset(1), v2 = panes->GetVerticalOffset(2);
  if (v1 != panes->GetTargetVerticalOffset(1) || v2 != panes->GetTargetVerticalOffset(2)) return;
  if (v1 == reported1_ && v2 == reported2_) return;
  reported1_ = v1;
  reported2_ = v2;
  std::printf("panes at %d %d, pane height %d\n", v1, v2, panes->GetPaneHeight());
  std::fflush(stdout);
}

LRESULT TextDiffWindow::WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  auto* self = reinterpret_cast<TextDiffWindow*>(GetWindowLongPtrW(window, GWLP_USERDATA));
  switch (message) {
    case WM_SIZE:
      if (self) self->Layout();
      return 0;
    case WM_TIMER:
      if (self && wParam == kRepaintTimer) self->OnRepaintTimer();
      return 0;
    case WM_DESTROY:
      if (self) KillTimer(window, kRepaintTimer);
      PostQuitMessage(0);
      return 0;
    default:
      return DefWindowProcW(window, message, wParam, lParam);
  }
}

}  // namespace textdiff
