// What the redaction dialogs start with: the window they centre on, the default redaction
// colour and whether the user may choose another, the redaction options (the reasons offered,
// the current one, and where a used reason is recorded), and the control's help.
#pragma once

#include <cstdint>
#include <functional>

#include "platform/win/WinTypes.h"

namespace OXU {

class CRedactionOptions;

struct RedactionDialogSetup {
  HWND centreOver = nullptr;
  // COLORREF.
  uint32_t defaultColour = 0;
  bool colourPalette = true;
  CRedactionOptions* options = nullptr;
  std::function<void(int topic)> showHelp;
};

}  // namespace OXU
