// What drawing asks of the display-list application object: its settings, its pen-weight and
// colour mappings, the default printer and its labels. The application object lives a layer
// above rendering and implements this, so that renderers need not know it.
#pragma once

#include "foundation/DLString.h"
#include "geometry/DLColor.h"

namespace OXU {

class CSettings;

class CDisplayListAppServices {
 public:
  // Null when the application has no settings store.
  virtual CSettings* GetSettings() = 0;
  // Selects the pen-weight and colour mapping of that name (compared in lower case); a name
  // without a mapping clears the selection.
  virtual void SelectPenMapping(const DLString* name) = 0;
  // The width in millimetres that the selected mapping gives lines of that colour.
  virtual float MapPenWidth(const DLColor* color, float millimetres) = 0;
  // Each replaces the colour by the selected mapping's replacement, when there is one.
  virtual void MapPenColor(DLColor* color) = 0;
  virtual void MapBrushColor(DLColor* color) = 0;
  virtual void MapMonochromeRasterColor(DLColor* color) = 0;
  virtual bool GetDefaultPrinterName(DLString* out) = 0;
  virtual DLString GetLabel(int id) = 0;

 protected:
  ~CDisplayListAppServices() = default;
};

}  // namespace OXU
