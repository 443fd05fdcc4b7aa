// The bar above the text compare panes that moves the split between the document view and
// the panes: the arrow keys move it by 3 pixels, a drag beyond the bar moves it to the cursor,
// and three marks over the half of the active side show which document is active.
#pragma once

#include <vector>

#include "platform/win/Win.h"

namespace OXU {

// What the bar moves: the control's split between its document view and the panes.
class ITextCompareSplitOwner {
 public:
  virtual ~ITextCompareSplitOwner() = default;
  virtual int GetTextCompareSplit() = 0;
  virtual void SetTextCompareSplit(int split) = 0;
  // The split follows the cursor at this screen y.
  virtual void DragTextCompareSplit(int screenY) = 0;
  virtual bool IsTextCompareShown() = 0;
  // 1 or 2 for the side whose document is active, 0 for none.
  virtual int GetActiveSide() = 0;
  virtual COLORREF GetTextColor() = 0;
};

class CTextCompareResizeCtrl {
 public:
  static constexpr int kControlId = 918;
  static constexpr int kKeyStep = 3;
  // The bar's height in the control's layout.
  static constexpr int kThickness = 10;

  CTextCompareResizeCtrl(ITextCompareSplitOwner* owner, HWND parent);
  ~CTextCompareResizeCtrl();
  CTextCompareResizeCtrl(const CTextCompareResizeCtrl&) = delete;
  CTextCompareResizeCtrl& operator=(const CTextCompareResizeCtrl&) = delete;

  HWND GetWindow() const { return window_; }

  // The split after a key: Up 3 less, Down 3 more, any other key the same.
  static int SplitAfterKey(int split, WPARAM key);
  // The x of the three active-side marks of a bar of this client width: none for a side that
  // is neither 1 nor 2.
  static std::vector<int> ActiveSideMarks(int left, int width, int side);

 private:
  static LRESULT WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam);
  void Paint();

  ITextCompareSplitOwner* owner_;
  HWND window_ = nullptr;
};

}  // namespace OXU
