// A printer's settings as a DEVMODEW: the printer's defaults, a caller's choices checked against
// what the printer offers, and the page a device context of those settings prints on.
#pragma once

#include <optional>

#include "platform/print/CupsPrinters.h"
#include "platform/print/Spooler.h"

namespace oxu::print {

DEVMODEW DefaultDevMode(const PrinterModel& printer);
// The valid fields (dmFields) of `in` that the printer offers replace those of `settings`;
// a paper, source or resolution it does not offer keeps the earlier value.
void MergeDevMode(const PrinterModel& printer, const DEVMODEW& in, DEVMODEW& settings);

// The page of a printer context in device pixels: the whole paper, and the printable area
// within it. Landscape turns the paper.
struct PageLayout {
  std::optional<Paper> paper;
  Resolution dpi;
  bool landscape = false;
  bool colour = true;
  int width = 0;   // the paper
  int height = 0;
  int offsetX = 0; // the printable area
  int offsetY = 0;
  int printableWidth = 0;
  int printableHeight = 0;
};
// Without a paper (a printer that lists none) the layout has no size.
PageLayout LayOutPage(const PrinterModel& printer, const DEVMODEW* settings);

}  // namespace oxu::print
