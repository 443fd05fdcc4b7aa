// The drawing passes of an element collection. Hide areas (redactions, hide-style shapes,
// checkviews) have a pass of their own, which views run before the pass of ordinary markups,
// so that markups stay visible over a redaction.
#include "markup/model/CRedlineElementCollection.h"
#include "render/ZODRenderer.h"

namespace OXU {

namespace {

constexpr int kMarkupBodyGroup = 4;
constexpr int kMarkupLabelGroup = 5;
constexpr int kMarkupCategory = 2;

ZODOutputGroup GroupOf(int kind, const void* owner, const CRedlineElement* markup) {
  ZODOutputGroup group;
  group.kind = kind;
  group.category = kMarkupCategory;
  group.owner = owner;
  group.markupGuid = &markup->GetGuid();
  return group;
}

}  // namespace

// The two passes differ in the markups they take and in the order of the closing calls. A
// markup the renderer declines is skipped, and only a markup the renderer took is handed back
// to it (EndMarkup gives back the drawing state BeginMarkup kept).
template <class Test, class Close>
void CRedlineElementCollection::DrawPass(ZODRenderer& renderer, float scale, bool plain, Test test, Close close) {
  for (size_t i = 0; i < elements_.size(); ++i) {
    CRedlineElement* element = elements_[i].get();
    if (element == nullptr || !IsVisible(*element) || !test(*element)) continue;
    const void* owner = GetPickOwner(element);
    ZODOutputGroup body = GroupOf(kMarkupBodyGroup, owner, element);
    if (!plain) renderer.PushGroup(&body);
    const bool taken = renderer.BeginMarkup(element);
    if (taken) {
      element->BeginRender(renderer);
      element->Draw(&renderer, scale);
      element->EndRender(renderer);
    }
    close(renderer, element, taken, plain);
    if (!element->HasTextContent()) continue;
    ZODOutputGroup label = GroupOf(kMarkupLabelGroup, owner, element);
    renderer.PushGroup(&label);
    const bool labelTaken = renderer.BeginMarkup(element);
    if (labelTaken) element->DrawTextOverlay(&renderer);
    renderer.PopGroup();
    if (labelTaken) renderer.EndMarkup(element);
  }
}

void CRedlineElementCollection::DrawOpenShapes(ZODRenderer& renderer, float scale, bool plain) {
  DrawPass(renderer, scale, plain, [](const CRedlineElement& e) { return e.IsDrawnAsMarkup(); },
           [](ZODRenderer& r, CRedlineElement* e, bool taken, bool plainPass) {
             if (!plainPass) r.PopGroup();
             if (taken) r.EndMarkup(e);
           });
}

void CRedlineElementCollection::DrawClosedShapes(ZODRenderer& renderer, float scale, bool plain) {
  DrawPass(renderer, scale, plain, [](const CRedlineElement& e) { return e.IsHideArea(); },
           [](ZODRenderer& r, CRedlineElement* e, bool taken, bool plainPass) {
             if (taken) r.EndMarkup(e);
             if (!plainPass) r.PopGroup();
           });
}

void CRedlineElementCollection::DrawMarks(ZODRenderer& renderer) {
  for (size_t i = 0; i < elements_.size(); ++i) {
    CRedlineElement* element = elements_[i].get();
    if (element != nullptr && IsVisible(*element) && element->HasTransientHighlight()) element->RestoreBackground(renderer);
  }
}

}  // namespace OXU
