/*
 * Fills the creation steps of two drag-made box markups. A press sets up the points and tells the
 * controller or the host about the new element by its GUID, pointer moves reshape the checkview
 * box, and the finished element stores the current view. Both tools check the element's type
 * before acting on it.
 */
#include "view/ZODRedlineViewBoxTools.h"

#include <algorithm>

#include "displaylist/elements/CDLUICallback.h"
#include "generator/CDisplayListApp.h"
#include "markup/model/RedlineElementTypes.h"
#include "view/IRedlineableController.h"
#include "view/ZODController.h"

namespace OXU {

void CRedline_CheckviewTool::InitGeometry(CRedlineElement& element) {
  if (element.GetTypeId() != kRedlineCheckview) return;
  RepeatPressPoint(element, 4);
  // The constraint stays on for the whole drag; CompleteGeometry takes it off.
  SetConstrainDiagonal(true);
  if (IRedlineableController* markups = GetController() != nullptr ? GetController()->GetRedlineableControllerInterface() : nullptr)
    markups->BeginCheckview(element.GetGuid());
}

// Corners are sorted in device space, so the drag direction does not matter: a press at (100, 80)
// dragged to (40, 120) gives (100, 80), (40, 80), (40, 120), (100, 120).
void CRedline_CheckviewTool::UpdateGeometry(CRedlineElement& element) {
  if (element.GetTypeId() != kRedlineCheckview || element.GetPointCount() != 4) return;
  const DLPoint& a = GetDownPosition();
  const DLPoint& b = GetCurrentPosition();
  const float minX = std::min(a.x, b.x), maxX = std::max(a.x, b.x);
  const float minY = std::min(a.y, b.y), maxY = std::max(a.y, b.y);
  const DLPoint corners[4] = {{maxX, minY}, {minX, minY}, {minX, maxY}, {maxX, maxY}};
  SetDevicePoints(element, corners, 4);
}

bool CRedline_CheckviewTool::CompleteGeometry(CRedlineElement& /*element*/) {
  SetConstrainDiagonal(false);
  if (GetViewState() == nullptr) return true;
  // One long side is enough: a span of 6 by 2 is kept, 5 by 5 is not.
  const DLPoint span = DragSpan();
  return span.x > kLeastDrag || span.y > kLeastDrag;
}

void CRedline_CheckviewTool::AfterCreate(CRedlineElement& element) {
  ZODController* controller = GetController();
  if (element.GetTypeId() != GetElementType() || controller == nullptr || controller->GetView() == nullptr) return;
  // The view is stored first, so the element already carries it when the checkview opens.
  StoreCurrentView(element);
  OpenCheckview(element, true);
}

void CRedline_SignatureProptTool::InitGeometry(CRedlineElement& element) {
  CRedlineCreate_RectTool::InitGeometry(element);
  ZODController* controller = GetController();
  IRedlineableController* markups = controller != nullptr ? controller->GetRedlineableControllerInterface() : nullptr;
  const CDisplayListApp* app = controller != nullptr ? controller->GetOwner() : nullptr;
  CDLUICallback* host = app != nullptr ? app->GetUICallback() : nullptr;
  if (markups == nullptr || !markups->GetSignaturePrompt() || host == nullptr || element.GetTypeId() != kRedlineSignature ||
      GetElementType() != kRedlineSignature)
    return;
  // The host gets the GUID with 1 here; ReportMarkupEntity passes 0 for an existing markup.
  host->SignMarkup(reinterpret_cast<const uint8_t*>(&element.GetGuid()), 1);
  element.Select();
}

void CRedline_SignatureProptTool::AfterCreate(CRedlineElement& element) {
  ZODController* controller = GetController();
  if (element.GetTypeId() != GetElementType() || controller == nullptr || controller->GetView() == nullptr) return;
  StoreCurrentView(element);
}

}  // namespace OXU
