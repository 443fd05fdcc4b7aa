/*
 * Sets up a view with a do-nothing host and an application object, shows the page in it and copies
 * the view's back buffer into the target. The calls depend on their order: the document is
 * attached and the viewport set before the page is chosen, and the picture is copied only after
 * Draw.
 */
#include "hosts/render/ViewRendering.h"

#include <algorithm>
#include <cmath>

#include "displaylist/document/ZODDocument.h"
#include "displaylist/elements/CDLUIDoNothingCallback.h"
#include "generator/CRedlineableDisplayListApp.h"
#include "view/ZODView.h"

namespace OXU {

bool DrawPageThroughView(ZODDocument& document, int page, ViewDrawing& drawing, CColorRasterImageDC& target) {
  if (drawing.width <= 0 || drawing.height <= 0) return false;
  CDLUIDoNothingCallback host;
  CRedlineableDisplayListApp app;
  app.Attach(&host, false);
  app.LoadDefaultTexts();
  ZODView view;
  // A main view, as the viewer's own: it draws the screen banners.
  view.CreateMagnifier();
  view.SetOwner(&app);
  view.AttachDocument(&document);
  const RECT viewport{0, 0, drawing.width, drawing.height};
  view.SetViewportIfEmpty(viewport);
  view.GoToPage(page, false);
  // GoToPage's outcome is read from the view itself: if it stayed on another page, that one must
  // not be drawn in its place.
  if (view.GetCurrentPage() != page) {
    view.DetachDocument(&document);
    return false;
  }
  // The opening animation is shown at its end.
  view.FinishAnimation();
  view.Draw(nullptr, viewport);
  const DLRect* extents = document.GetPageExtents(page);
  const bool drawn = extents != nullptr && target.Create(drawing.width, drawing.height);
  if (drawn) {
    target.CopyPixels(view.GetBackBuffer());
    // A copy is transformed, leaving the document's extents in page units. The edges are rounded
    // to the nearest pixel, so 99.6 becomes 100.
    DLRect onScreen = *extents;
    onScreen.Transform(view.GetViewState().GetPageToDevice());
    drawing.pageRect = RECT{static_cast<LONG>(std::lround(onScreen.minX)), static_cast<LONG>(std::lround(onScreen.minY)),
                            static_cast<LONG>(std::lround(onScreen.maxX)), static_cast<LONG>(std::lround(onScreen.maxY))};
  }
  view.DetachDocument(&document);
  app.Shutdown();
  return drawn;
}

}  // namespace OXU
