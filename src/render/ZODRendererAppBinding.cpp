// What Begin takes from the application object: the pen-weight mapping of the output device.
#include "render/DisplayListAppServices.h"
#include "render/ZODRenderer.h"

namespace OXU {

void ZODRenderer::BindDisplayListApp(CDisplayListAppServices* app) {
  // Screens use the view mapping; a print renderer follows the default printer's own mapping,
  // named by the printer's file title.
  DLString key(u"viewpenweights");
  DLString printer;
  if (usePrinterPenMapping_ && app->GetDefaultPrinterName(&printer)) key = printer.GetFileTitle();
  app->SelectPenMapping(&key);
}

}  // namespace OXU
