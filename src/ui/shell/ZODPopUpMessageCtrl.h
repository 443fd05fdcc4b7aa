// A short multi-line message shown over the document as a modeless child window; the owner
// sizes and places it from the measured text. A click on it acts as a click on what lies under.
#pragma once

#include "foundation/DLString.h"
#include "platform/win/Win.h"

namespace OXU {

class ZODPopUpMessageCtrl {
 public:
  static constexpr int kTemplate = 170;
  static constexpr int kText = 352;
  // Pixels added to the measured text on each axis.
  static constexpr int kMargin = 10;

  // Creates the window at once; without one the object only keeps its text.
  explicit ZODPopUpMessageCtrl(HWND parent);
  ~ZODPopUpMessageCtrl();
  ZODPopUpMessageCtrl(const ZODPopUpMessageCtrl&) = delete;
  ZODPopUpMessageCtrl& operator=(const ZODPopUpMessageCtrl&) = delete;

  void SetText(const DLString& text);
  HWND GetWindow() const { return window_; }
  int Width() const { return width_; }
  int Height() const { return height_; }

 private:
  static INT_PTR Procedure(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
  // Each line (split at line feeds, the last too) in the dialog's font.
  void MeasureAndShow();

  HWND parent_;
  HWND window_ = nullptr;
  DLString text_;
  bool windowUp_ = false;
  int width_ = 0;
  int height_ = 0;
};

}  // namespace OXU
