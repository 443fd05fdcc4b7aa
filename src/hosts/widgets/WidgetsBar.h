// The widget test bar: one container holding every drawn widget of the shell, which prints
// each notification its widgets send as a line on standard output. It is the task bar of a theme
// and of an extension's layout: a theme colours it, an extension adds its buttons.
#pragma once

#include <memory>

#include "platform/win/Win.h"
#include "ui/customisation/extensibility/Extension.h"
#include "ui/customisation/extensibility/Theme.h"

namespace oxu::hosts {

struct BarCustomisation {
  std::unique_ptr<OXU::Extensibility::Theme> theme;
  std::unique_ptr<OXU::Extensibility::Extension> extension;
};

class WidgetsBar {
 public:
  // The bar's window, shown with the customisation applied; none when it cannot be made. The
  // bar ends with its window. An extension that cannot be applied leaves the bar without its
  // buttons, and its reason is printed on standard error.
  static HWND Show(BarCustomisation customisation);
};

}  // namespace oxu::hosts
