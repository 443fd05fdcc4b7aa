// The widget test bar: one container holding every drawn widget of the shell, which prints
// each notification its widgets send as a line on standard output.
#pragma once

#include <memory>

#include "platform/win/Win.h"

namespace oxu::hosts {

class WidgetsBar {
 public:
  // The bar's window, shown; none when it cannot be made. The bar ends with its window.
  static HWND Show();
};

}  // namespace oxu::hosts
