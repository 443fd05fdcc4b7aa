// What the renderer takes from the application object: the pen-weight mapping of the output
// device, the colour collision tolerance and the blockout opacity of the settings.
#include <algorithm>

#include "foundation/Settings.h"
#include "render/DisplayListAppServices.h"
#include "render/ZODRenderer.h"

namespace OXU {
namespace {

constexpr int32_t kDisplayOptions = 1;
constexpr int32_t kBlockoutOpacityKey = 86;
constexpr int32_t kColorCollisionToleranceKey = 105;

}  // namespace

void ZODRenderer::BindDisplayListApp(CDisplayListAppServices* app) {
  // Screens use the view mapping; a print renderer follows the default printer's own mapping,
  // named by the printer's file title.
  DLString key(u"viewpenweights");
  DLString printer;
  if (usePrinterPenMapping_ && app->GetDefaultPrinterName(&printer)) key = printer.GetFileTitle();
  app->SelectPenMapping(&key);
  if (CSettings* settings = app->GetSettings()) {
    colorCollisionTolerance_ = savedColorCollisionTolerance_ =
        settings->GetInt(kDisplayOptions, kColorCollisionToleranceKey);
  }
}

void ZODRenderer::ReadBlockoutOpacity() {
  if (app_ == nullptr) return;
  CSettings* settings = app_->GetSettings();
  if (settings == nullptr || !settings->HasBlockoutOpacity()) return;
  // The stored value comes from a settings file: keep it to the range an opacity has.
  const float opacity = std::clamp(settings->GetReal(kDisplayOptions, kBlockoutOpacityKey), 0.0f, 1.0f);
  blockoutOpacity_ = static_cast<uint8_t>(opacity * 255.0f + 0.5f);
}

}  // namespace OXU
