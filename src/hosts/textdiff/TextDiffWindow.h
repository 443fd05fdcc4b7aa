// The compare panes of oxu-textdiff in a window of the window system: the two document panes,
// the align strip and the two legends with their scroll bars under a resize bar. It owns the
// pane windows, answers the panes' repaint events by repainting them on the next tick of a
// short timer (on the window system's clock), and reports on standard output where the panes
// come to rest, so that a script can follow them.
#pragma once

#include <memory>

#include "compare/CTextCompareLegendArea.h"
#include "compare/CTextCompareResizeCtrl.h"
#include "compare/TextComparePaneWidgets.h"
#include "displaylist/elements/CDLUIDoNothingCallback.h"

namespace textdiff {

class TextDiffWindow : public OXU::ITextComparePaneOwner,
                       public OXU::ITextCompareSplitOwner,
                       public OXU::CDLUIDoNothingCallback {
 public:
  static constexpr int kAlignWidth = 40;
  static constexpr int kLegendWidth = 24 + OXU::CTextCompareLegendArea::kScrollBarWidth;
  static constexpr int kResizeBarHeight = 18;
  static constexpr UINT kRepaintTimer = 1;
  static constexpr UINT kRepaintDelay = 15;

  // A top-level window titled `title` (shown) for the manager's panes; the manager's UI
  // callback becomes this window.
  TextDiffWindow(OXU::ZODTextCompareManager& manager, const char16_t* title, int width, int height);
  ~TextDiffWindow() override;
  TextDiffWindow(const TextDiffWindow&) = delete;
  TextDiffWindow& operator=(const TextDiffWindow&) = delete;

  HWND GetWindow() const { return window_; }
  HWND GetPane(int side) const { return side == 2 ? pane2_ : pane1_; }
  HWND GetAlignStrip() const { return align_; }
  OXU::CTextCompareLegendArea* GetLegend(int side) const { return side == 2 ? legend2_.get() : legend1_.get(); }
  OXU::CTextCompareResizeCtrl* GetResizeBar() const { return resizeBar_.get(); }
  int GetActiveSide() override { return activeSide_; }

  // ITextComparePaneOwner
  OXU::ZODTextCompareManager* GetCompareManager() override { return &manager_; }
  void SetActiveSide(int side) override;
  void RefreshPanes() override;
  void HandleKeystroke(UINT, WPARAM) override {}
  HCURSOR GetToolCursor() override;

  // ITextCompareSplitOwner: the split is the resize bar's distance from the window's top.
  int GetTextCompareSplit() override { return split_; }
  void SetTextCompareSplit(int split) override;
  void DragTextCompareSplit(int screenY) override;
  bool IsTextCompareShown() override { return true; }
  COLORREF GetTextColor() override { return RGB(0, 0, 0); }

  // CDLUICallback: the panes' repaint events.
  int NotifyEvent(int code, intptr_t parameter) override;

 private:
  static LRESULT WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  void Layout();
  void OnRepaintTimer();

  OXU::ZODTextCompareManager& manager_;
  HWND window_ = nullptr;
  HWND pane1_ = nullptr, pane2_ = nullptr, align_ = nullptr;
  std::unique_ptr<OXU::COXTextCompareDocArea> paneWidget1_, paneWidget2_;
  std::unique_ptr<OXU::COXTextCompareAlignArea> alignWidget_;
  std::unique_ptr<OXU::CTextCompareLegendArea> legend1_, legend2_;
  std::unique_ptr<OXU::CTextCompareResizeCtrl> resizeBar_;
  int split_ = 0;
  int activeSide_ = 1;
  bool repaintDue_ = false;
  int32_t reported1_ = -1, reported2_ = -1;
};

}  // namespace textdiff
