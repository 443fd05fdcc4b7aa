// The focused review window, "Verify Entire Document": a modal window that shows the open
// document through the reading band of a focus view and its controller, made for the time the
// window is open. The band runs across the middle of the window, 123 rows high unless set
// otherwise (50 to 200, kept from one review to the next); the wheel and
// the arrow and page keys move the document through it, the pointer reaches the tools as in
// the band's own picture, and Escape or closing the window ends the review. The reading
// progress carries over to the next review of the same document.
#pragma once

#include <memory>

#include "platform/win/Win.h"
#include "ui/shell/FocusBand.h"

namespace OXU {

class COrlixXView;
class ZODFocusController;
class ZODFocusView;

class CFocusViewDlg {
 public:
  static constexpr int kTemplate = 2456;

  explicit CFocusViewDlg(COrlixXView& control);
  ~CFocusViewDlg();
  CFocusViewDlg(const CFocusViewDlg&) = delete;
  CFocusViewDlg& operator=(const CFocusViewDlg&) = delete;

  // Runs the review over the parent until its window closes.
  void DoModal(HWND parent);
  // An engine event while the review runs: the focus view's redraw request repaints the
  // window. True when the event was the review's.
  bool FilterEngineEvent(int code, intptr_t parameter);
  HWND GetWindow() const { return window_; }
  // The band's height, kept within 50..200; a running review redraws with it at once.
  void SetFocusSize(int64_t pixels);
  int32_t GetFocusSize() const { return focusSize_; }

 private:
  static INT_PTR Procedure(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
  void OnInitDialog(HWND dialog);
  void OnDestroy();
  void OnPaint();
  bool OnInput(UINT message, WPARAM wParam, LPARAM lParam);
  // A line or a page on or back, across to the next or the previous page at a page's end.
  void Scroll(bool down, bool byPage);
  // The pictures beside the control's library: the completion picture when it is there, and
  // the three hint pictures only when all three are.
  void LoadPictures();

  COrlixXView& control_;
  HWND window_ = nullptr;
  std::unique_ptr<ZODFocusController> controller_;
  std::unique_ptr<ZODFocusView> view_;
  float readingProgress_ = 0.0f;
  int32_t focusSize_ = kFocusSizeDefault;
  bool firstPaint_ = true;
};

}  // namespace OXU
