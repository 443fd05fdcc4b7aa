/*
 * Turns a printer's model and a caller's optional DEVMODEW into the pixel geometry of a page.
 * LayOutPage starts from DefaultDevMode, lets MergeDevMode overwrite what the caller flagged and
 * the printer supports, then finds the resulting paper again by its id and converts its measures
 * to pixels. Papers are measured in hundredths of a millimetre but DEVMODEW holds tenths, hence
 * the divisions by 10. Nothing is kept between calls.
 */
#include "platform/print/PrinterSettings.h"

#include <algorithm>
#include <cmath>

namespace oxu::print {
namespace {

constexpr double kHundredthsPerInch = 2540.0;

// The result points into the model's own list, so it is valid only as long as that list is
// unchanged; LayOutPage copies the paper into the layout for this reason.
const Paper* FindPaper(const PrinterModel& printer, SHORT id) {
  for (const Paper& paper : printer.papers)
    if (paper.id == id) return &paper;
  return nullptr;
}

bool OffersSource(const PrinterModel& printer, SHORT id) {
  return std::any_of(printer.sources.begin(), printer.sources.end(), [id](const PaperSource& s) { return s.id == id; });
}

bool OffersResolution(const PrinterModel& printer, int x, int y) {
  return std::any_of(printer.resolutions.begin(), printer.resolutions.end(),
                     [x, y](const Resolution& r) { return r.x == x && r.y == y; });
}

// Rounds to the nearest pixel: 21000 (210 mm) at 600 dpi is 4960.6, so 4961. The product is formed
// in int and must fit there.
int Pixels(int hundredths, int dpi) { return static_cast<int>(std::lround(hundredths * dpi / kHundredthsPerInch)); }

}  // namespace

DEVMODEW DefaultDevMode(const PrinterModel& printer) {
  DEVMODEW settings{};
  // Copies at most 31 characters; copy writes no terminator, so the zeroed last element of the
  // array supplies it.
  printer.summary.name.copy(settings.dmDeviceName, std::min<size_t>(printer.summary.name.size(), 31));
  settings.dmSpecVersion = 0x0401;
  settings.dmSize = sizeof(DEVMODEW);
  settings.dmFields = DM_ORIENTATION | DM_COPIES | DM_PRINTQUALITY | DM_YRESOLUTION | DM_COLOR;
  settings.dmOrientation = DMORIENT_PORTRAIT;
  settings.dmCopies = 1;
  settings.dmScale = 100;
  settings.dmPrintQuality = static_cast<SHORT>(printer.defaultResolution.x);
  settings.dmYResolution = static_cast<SHORT>(printer.defaultResolution.y);
  settings.dmColor = printer.colourByDefault ? DMCOLOR_COLOR : DMCOLOR_MONOCHROME;
  // With no papers the size id stays 0 and unflagged. Otherwise defaultPaper must be a valid index
  // into the list.
  if (!printer.papers.empty()) {
    settings.dmFields |= DM_PAPERSIZE;
    const Paper& paper = printer.papers[printer.defaultPaper];
    settings.dmPaperSize = paper.id;
    settings.dmPaperWidth = static_cast<SHORT>(paper.width / 10);
    settings.dmPaperLength = static_cast<SHORT>(paper.length / 10);
    paper.name.copy(settings.dmFormName, std::min<size_t>(paper.name.size(), 31));
  }
  // A negative index means the printer has no default source.
  if (printer.defaultSource >= 0) {
    settings.dmFields |= DM_DEFAULTSOURCE;
    settings.dmDefaultSource = printer.sources[static_cast<size_t>(printer.defaultSource)].id;
  }
  return settings;
}

void MergeDevMode(const PrinterModel& printer, const DEVMODEW& in, DEVMODEW& settings) {
  if ((in.dmFields & DM_ORIENTATION) &&
      (in.dmOrientation == DMORIENT_PORTRAIT || in.dmOrientation == DMORIENT_LANDSCAPE))
    settings.dmOrientation = in.dmOrientation;
  if ((in.dmFields & DM_COPIES) && in.dmCopies > 0) settings.dmCopies = in.dmCopies;
  if (in.dmFields & DM_PAPERSIZE)
    if (const Paper* paper = FindPaper(printer, in.dmPaperSize)) {
      settings.dmPaperSize = paper->id;
      settings.dmPaperWidth = static_cast<SHORT>(paper->width / 10);
      settings.dmPaperLength = static_cast<SHORT>(paper->length / 10);
      // Cleared first because copy adds no terminator: "A4" written over "Letter" would otherwise
      // read "A4tter".
      std::fill(std::begin(settings.dmFormName), std::end(settings.dmFormName), u'\0');
      paper->name.copy(settings.dmFormName, std::min<size_t>(paper->name.size(), 31));
    }
  if ((in.dmFields & DM_DEFAULTSOURCE) && OffersSource(printer, in.dmDefaultSource))
    settings.dmDefaultSource = in.dmDefaultSource;
  // Both axes are accepted or refused as a pair. A quality without a flagged Y resolution counts
  // for both, so 600 alone asks for 600 x 600 and changes nothing on a printer that offers only
  // 600 x 1200.
  if (in.dmFields & DM_PRINTQUALITY) {
    const int y = (in.dmFields & DM_YRESOLUTION) ? in.dmYResolution : in.dmPrintQuality;
    if (OffersResolution(printer, in.dmPrintQuality, y)) {
      settings.dmPrintQuality = in.dmPrintQuality;
      settings.dmYResolution = static_cast<SHORT>(y);
    }
  }
  if ((in.dmFields & DM_COLOR) && (in.dmColor == DMCOLOR_MONOCHROME || (in.dmColor == DMCOLOR_COLOR && printer.colour)))
    settings.dmColor = in.dmColor;
}

PageLayout LayOutPage(const PrinterModel& printer, const DEVMODEW* chosen) {
  DEVMODEW settings = DefaultDevMode(printer);
  if (chosen != nullptr) MergeDevMode(printer, *chosen, settings);
  PageLayout layout;
  // Looked up again because DEVMODEW carries no margins and only the coarser tenths.
  const Paper* paper = FindPaper(printer, settings.dmPaperSize);
  if (paper == nullptr) return layout;
  layout.paper = *paper;
  layout.dpi = Resolution{settings.dmPrintQuality, settings.dmYResolution};
  layout.landscape = settings.dmOrientation == DMORIENT_LANDSCAPE;
  layout.colour = settings.dmColor == DMCOLOR_COLOR;
  const Paper& p = *paper;
  // Turned a quarter to the left: the paper's left margin is at the bottom.
  const int across = layout.landscape ? p.length : p.width;
  const int down = layout.landscape ? p.width : p.length;
  // The margins turn with the sheet. Left 300, right 400, top 500 and bottom 600 become, in
  // landscape, left 500, right 600, top 400 and bottom 300.
  const int left = layout.landscape ? p.top : p.left;
  const int right = layout.landscape ? p.bottom : p.right;
  const int top = layout.landscape ? p.right : p.top;
  const int bottom = layout.landscape ? p.left : p.bottom;
  layout.width = Pixels(across, layout.dpi.x);
  layout.height = Pixels(down, layout.dpi.y);
  layout.offsetX = Pixels(left, layout.dpi.x);
  layout.offsetY = Pixels(top, layout.dpi.y);
  // Subtracting rounded pixels makes offset, printable area and far margin add up to the paper
  // exactly: 4961 wide with margins of 100 leaves 4761. The floor of 1 covers margins that use up
  // the sheet.
  layout.printableWidth = std::max(1, layout.width - layout.offsetX - Pixels(right, layout.dpi.x));
  layout.printableHeight = std::max(1, layout.height - layout.offsetY - Pixels(bottom, layout.dpi.y));
  return layout;
}

}  // namespace oxu::print
