/*
 * Runs the base move first and acts only on the step where that returns true. A view without a
 * redline document, or a markup that is no longer found, still ends the event normally.
 */
#include "view/ZODGotoRedlineElementAnimateEvent.h"

#include "markup/model/CRedlineElement.h"
#include "markup/model/IRedlineableDocument.h"
#include "markup/model/RedlineChangemarkElements.h"
#include "view/IRedlineableView.h"
#include "view/ZODView.h"

namespace OXU {

bool ZODGotoRedlineElementAnimateEvent::Step(ZODView& view, DWORD now) {
  if (!ZODGotoAnimateEvent::Step(view, now)) return false;
  const auto* markupSide = dynamic_cast<IRedlineableView*>(&view);
  IRedlineableDocument* layer = markupSide != nullptr ? markupSide->GetRedlineDocument() : nullptr;
  CRedlineElement* markup = layer != nullptr ? layer->FindElementByGuid(&target_) : nullptr;
  if (markup == nullptr) return true;
  // A markup with an empty layer table leaves the view's layers as they are.
  if (markup->GetLayerVisibilityTable()->GetLayerCount() > 0) view.SetLayerTable(*markup->GetLayerVisibilityTable());
  if (auto* changemark = dynamic_cast<CRedlineChangemarkElement*>(markup)) changemark->RestartPulse();
  return true;
}

}  // namespace OXU
