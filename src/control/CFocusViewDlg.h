// The focused review window, "Verify Entire Document": a modal window that shows the open
// document through the reading band of a focus view and its controller, made for the time the
// window is open, which stand in for the control's own view and controller meanwhile. The
// drawing area holds the band, 123 rows high unless set otherwise (50 to 200, kept from one
// review to the next); above it stands the review's own information bar with its markup
// properties, at its left its own redaction tools; the bar at the right scrolls, the bar at the
// bottom shows how much of the document was read, the page, and offers Restart, the band's size,
// Close and Help.
// Escape or closing the window ends the review; the window's place, where the review stood
// and the reading progress carry over to the next review of the same document.
#pragma once

#include <memory>

#include "platform/win/Win.h"
#include "ui/shell/CCDLFocusDrawWnd.h"
#include "ui/shell/CFocusViewState.h"
#include "ui/shell/FocusBand.h"
#include "ui/shell/IFocusReviewOwner.h"

namespace OXU {

class CFocusInfoCtrl;
class CFocusScrollCtrl;
class CInfobarCtrl;
class CMrkPropsCtrl;
class COrlixXView;
class CRedactionbarCtrl;
class ZODRedlineableController;
class ZODRedlineableView;

class CFocusViewDlg final : public IFocusReviewOwner {
 public:
  static constexpr int kTemplate = 2456;
  static constexpr int kBlockoutTool = 33;
  static constexpr int kHelpTopic = 1025;
  // The background pictures of the side bars and of the bottom bar.
  static constexpr int32_t kSideBarBackground = 2461;
  static constexpr int32_t kBottomBarBackground = 2480;

  explicit CFocusViewDlg(COrlixXView& control);
  ~CFocusViewDlg() override;
  CFocusViewDlg(const CFocusViewDlg&) = delete;
  CFocusViewDlg& operator=(const CFocusViewDlg&) = delete;

  // Runs the review over the parent until its window closes.
  void DoModal(HWND parent);
  // The document goes while the review runs: the control's own view and controller come back
  // at once, and the window closes.
  void EndRun();
  // An engine event while the review runs; true when it was the review's.
  bool FilterEngineEvent(int code, intptr_t parameter);
  HWND GetWindow() const { return window_; }
  HWND GetDrawingArea() const { return drawArea_; }
  // The band in the drawing area's pixels, as it is drawn now.
  RECT GetBand() const { return drawWnd_.Band(); }
  CInfobarCtrl* GetInfoBar() const { return infoBar_.get(); }
  CMrkPropsCtrl* GetMarkupPropsBar() const { return markupPropsBar_.get(); }
  CFocusInfoCtrl* GetFocusInfoBar() const { return focusInfoBar_.get(); }
  CFocusScrollCtrl* GetFocusScrollBar() const { return focusScrollBar_.get(); }
  CRedactionbarCtrl* GetRedactionBar() const { return redactionBar_.get(); }

  ZODFocusController* FocusController() const override { return controller_.get(); }
  ZODFocusView* FocusView() const override { return view_.get(); }
  int32_t GetFocusSize() const override { return focusSize_; }
  void SetFocusSize(int64_t pixels) override;
  void Scroll(bool down, bool byPage) override;
  void Close() override;
  // Progress 0 and the top of the first page, without closing.
  void Restart() override;
  void ShowHelp() override;
  int GetCurrentPageNumber() const override;
  int GetTotalPages() const override;
  bool IsEditingMarkupText() const override;
  int MapToolKey(UINT key) const override;
  void ForwardShortcutCharacter(WPARAM character) override;
  void ResumeReading() override;
  void OnDrawingAreaPainted() override;

 private:
  static INT_PTR Procedure(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
  bool HandleMessage(UINT message, WPARAM wParam);
  void OnInitDialog(HWND dialog);
  bool CreateFocusTriad();
  // The pictures beside the control's library: the completion picture when it is there, and
  // the three hint pictures only when all three are and the review was not closed before.
  void LoadGuideImages();
  void CreateChildWindows();
  // The information bar at the top, with a markup properties bar of its own in its row.
  void CreateInfoBar();
  // The default markup properties read again from the controller; the information bar's
  // markup properties bar hears of them when they changed.
  void OnMarkupDefaultsChanged();
  void PlaceWindow();
  void Layout();
  void SwapInFocusTriad();
  // The review's bar is the redaction tools bar: the host's choice of left bar names it while
  // the review runs, and its own choice comes back afterwards.
  void ChooseRedactionBar();
  void RestoreToolBarChoice();
  // The control's find bar is hidden while the review runs, unless the host hid it already,
  // and comes back afterwards.
  void HideFindBar();
  void RestoreFindBar();
  // Gives the control its own view and controller back and lets the focus triad go; nothing
  // once done.
  void EndFocusTriad();
  void DestroyChildWindows();
  RECT DrawingAreaClient() const;
  // Goes to the page and shows its top or its end in the band.
  void ShowPage(int page, bool top);

  COrlixXView& control_;
  HWND window_ = nullptr;
  std::unique_ptr<ZODFocusController> controller_;
  std::unique_ptr<ZODFocusView> view_;
  std::unique_ptr<CFocusInfoCtrl> focusInfoBar_;
  std::unique_ptr<CFocusScrollCtrl> focusScrollBar_;
  std::unique_ptr<CInfobarCtrl> infoBar_;
  // In the information bar's row; goes before it.
  std::unique_ptr<CMrkPropsCtrl> markupPropsBar_;
  // The review's own redaction tools, at its left for as long as it runs.
  std::unique_ptr<CRedactionbarCtrl> redactionBar_;
  HWND drawArea_ = nullptr;
  CCDLFocusDrawWnd drawWnd_{*this};
  CFocusViewState viewState_;
  int32_t savedToolBarType_ = 0;
  bool toolBarChosen_ = false;
  bool findBarHidden_ = false;
  RECT windowRect_{};
  float viewedFraction_ = 0.0f;
  int32_t focusSize_ = kFocusSizeDefault;
};

}  // namespace OXU
