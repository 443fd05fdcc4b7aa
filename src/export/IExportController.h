// What an exporter needs of the controller whose view's document it writes: the controller's
// owner application and document, and what its view decides about output (background, page
// rotation, banners, line settings, the markups it draws). The view layer sits above the
// exporters, so it implements this interface and hands it over; a host without a view gives
// its own implementation (DocumentExportController).
#pragma once

#include "geometry/DLColor.h"

namespace OXU {

class CRedlineableDisplayListApp;
class IRedlineableDocument;
class ZODBannerSet;
class ZODLayerVisibilityTable;
class ZODRedlineableDocument;
class ZODRenderer;

class IExportController {
 public:
  virtual ~IExportController() = default;

  // The owner application; null when there is none.
  virtual CRedlineableDisplayListApp* GetOwner() = 0;
  virtual bool HasView() = 0;
  virtual ZODRedlineableDocument* GetDocument() = 0;
  // The document's markup side (its markup layers); null when there is none.
  virtual IRedlineableDocument* GetMarkupSide() = 0;
  // The view's page count.
  virtual int GetPageCount() = 0;
  // Ends any markup selection or edit before the output is drawn.
  virtual void ClearSelection() = 0;

  // The view's background: whether it is used, and its colour.
  virtual bool GetBackground(DLColor& colour) = 0;
  // The view's rotation of the page in radians.
  virtual float GetPageRotation(int page) = 0;
  // The banner set of the view's banner holder; null when the view holds none.
  virtual const ZODBannerSet* GetBannerSet() = 0;
  // The view is being output (printed or exported) between the two.
  virtual void BeginOutput() = 0;
  virtual void EndOutput() = 0;
  virtual bool IsThinLinesOnly() = 0;
  virtual bool ShowsLineWeights() = 0;
  virtual ZODLayerVisibilityTable* GetLayerTable() = 0;
  // Draws the page's markups, as the view would print them.
  virtual void DrawMarkups(ZODRenderer& renderer, int page) = 0;
};

}  // namespace OXU
