// Asks whether the current print settings become the defaults or the kept defaults are cleared.
#pragma once

#include "platform/win/WinTypes.h"

namespace OXU {

class ZODPrintDefaultsDlg {
 public:
  static constexpr int kTemplate = 296;
  static constexpr int kClear = 685;
  enum Choice : intptr_t { kCancelled = 0, kSave = 1, kClearDefaults = 2 };

  // Centred over `printDialog`, owned by `parent`.
  static Choice Run(HWND parent, HWND printDialog);

 private:
  static INT_PTR Procedure(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
};

}  // namespace OXU
