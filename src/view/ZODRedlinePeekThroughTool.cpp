/*
 * Turns a left-button drag into one window shared by the blockouts under it. The press sets
 * dragging_, a drag step asks for a redraw so that Draw shows the frame, and the release hands
 * over to CutWindow. Positions stay in device units until CutWindow maps the corners to the page,
 * collects the blockouts from the active document and fills a single undo event.
 */
#include "view/ZODRedlinePeekThroughTool.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "displaylist/elements/CDLUICallback.h"
#include "generator/CDisplayListApp.h"
#include "markup/model/ZODRedlineDocument.h"
#include "markup/model/ZODRedlineEvent.h"
#include "markup/model/ZODRedlineEventKinds.h"
#include "render/ZODRenderer.h"
#include "view/ZODController.h"

namespace OXU {

void CRedline_PeekThroughTool::Attach(ZODViewState* state) {
  ZODRedlineTool::Attach(state);
  if (ZODController* controller = GetController()) {
    controller->ClearHover();
    controller->ClearMarkupSelection();
  }
  dragging_ = false;
}

void CRedline_PeekThroughTool::Detach() {
  ZODRedlineTool::Detach();
  dragging_ = false;
}

void CRedline_PeekThroughTool::Draw(HDC dc, ZODRenderer* renderer, const RECT* rect) {
  ZODMouseTool::Draw(dc, renderer, rect);
  if (!dragging_ || renderer == nullptr) return;
  const DLPoint& a = GetDownPosition();
  const DLPoint& b = GetCurrentPosition();
  // A drag may run in any direction, so the edges are sorted first: a press at (50, 80) dragged to
  // (20, 100) gives 20, 80, 50, 100.
  const RECT band{static_cast<LONG>(std::min(a.x, b.x)), static_cast<LONG>(std::min(a.y, b.y)),
                  static_cast<LONG>(std::max(a.x, b.x)), static_cast<LONG>(std::max(a.y, b.y))};
  renderer->DrawXorDottedFrame(dc, &band);
}

void CRedline_PeekThroughTool::OnLButtonDown() {
  dragging_ = true;
  RequestRedraw();
}

void CRedline_PeekThroughTool::OnLButtonDrag() { RequestRedraw(); }

void CRedline_PeekThroughTool::OnLButtonUp() {
  // A release that no press of this tool preceded finds dragging_ false and cuts nothing.
  if (dragging_) CutWindow();
  RequestRedraw();
  dragging_ = false;
}

void CRedline_PeekThroughTool::CutWindow() {
  ZODController* controller = GetController();
  if (GetViewState() == nullptr || controller == nullptr) return;
  const DLPoint& a = GetDownPosition();
  const DLPoint& b = GetCurrentPosition();
  // Both spans must be small for the drag to be dropped: 200 by 4 still cuts a window, 10 by 10
  // does not.
  if (std::fabs(a.x - b.x) <= kLeastWindow && std::fabs(a.y - b.y) <= kLeastWindow) return;
  const CDisplayListApp* app = controller->GetOwner();
  ZODRedlineDocument* document = controller->GetActiveRedlineDocument();
  if (app == nullptr || app->GetUICallback() == nullptr || document == nullptr) return;
  const float minX = std::min(a.x, b.x), maxX = std::max(a.x, b.x);
  const float minY = std::min(a.y, b.y), maxY = std::max(a.y, b.y);
  // Each corner is mapped by itself, since a turned view makes the screen rectangle slanted on the
  // page. The bounds are then the upright box around the four points.
  DLPoint corners[4] = {ToPage(DLPoint(minX, minY)), ToPage(DLPoint(maxX, minY)), ToPage(DLPoint(maxX, maxY)),
                        ToPage(DLPoint(minX, maxY))};
  DLRect bounds(corners[0]);
  for (const DLPoint& corner : corners) bounds.AddPoint(corner);
  const int page = controller->GetCurrentPage();
  std::vector<CRedlineElement*> blockouts;
  document->CollectBlockoutsInRect(bounds, page, blockouts);
  if (blockouts.empty()) return;
  // The event is added only after a blockout was found, so a drag over none leaves no undo step.
  // Redo comes last, when the event holds the GUIDs and the corners.
  auto* window = dynamic_cast<ZODRedlineBlockoutPeekThroughEvent*>(document->AddUndoEvent(
      kRedlineEventBlockoutPeekThrough, page, dynamic_cast<IRedlineEventView*>(controller), true));
  if (window == nullptr) return;
  for (CRedlineElement* blockout : blockouts) window->AddElement(blockout->GetGuid());
  window->SetCorners(corners);
  window->Redo(true);
}

}  // namespace OXU
