// The printer of the application object. This build has no system printer to ask, so the
// wrapper answers that there is none; pen mappings then follow the screen's mapping.
#pragma once

#include "foundation/DLString.h"

namespace OXU {

class ZODPrinterWrapper {
 public:
  // The device name of the selected printer; false when there is none.
  bool GetPrinterName(DLString&) const { return false; }
};

}  // namespace OXU
