// A tooltip window of its own for one tool window, for dialogs that live outside a container.
#pragma once

#include "foundation/DLString.h"
#include "platform/win/Win.h"

namespace OXU {

class CTooltip {
 public:
  CTooltip() = default;
  virtual ~CTooltip();
  CTooltip(const CTooltip&) = delete;
  CTooltip& operator=(const CTooltip&) = delete;

  // Replaces an earlier tooltip window; leaves none when the window cannot be made.
  void Create(HWND parent, HWND tool, const DLString& text);
  HWND GetWindow() const { return window_; }

 private:
  HWND window_ = nullptr;
  DLString text_;
};

}  // namespace OXU
