// The export renderer's side of an export: the operations through which an exporter opens its
// output, begins and ends output pages and obtains the renderer a page's display list draws into.
#pragma once

#include "foundation/DLString.h"

namespace OXU {

class ZODFontManager;
class ZODLayerVisibilityTable;
class ZODRenderer;
struct DLRect;

class IExportQIV {
 public:
  virtual ~IExportQIV() = default;
  // Creates the output; false when it cannot.
  virtual bool OpenDocument(const DLString& path, int pageCount) = 0;
  // Prepares drawing of the current page; the renderer to draw its display list into.
  virtual ZODRenderer* GetPageRenderer(const ZODLayerVisibilityTable* layers, const DLRect& extents, int page,
                                       const DLString& label, ZODFontManager* fonts, bool flag) = 0;
  virtual void BeginPage(float widthInches, float heightInches, int page) = 0;
  virtual void ReleasePageRenderer() = 0;
  virtual void EndPage() = 0;
  // Starts an output page at a resolution in dots per inch (the report pages use it).
  virtual void BeginPageEx(float widthInches, float heightInches, const DLString& label, int resolution) = 0;
};

}  // namespace OXU
