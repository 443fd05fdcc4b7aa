/*
 * Keeps the visibility and layer name that apply at the current point of a page's content.
 * BeginMarked saves both with Push and then narrows them by the layer LayerOf finds; EndMarked
 * puts the saved pair back, so begins and ends must be called in matching order. Query looks a
 * layer up without touching that state.
 */
#include <cstring>

#include "pdfengine/pdfdoc/pdfdoc.h"
#include "pdfengine/pdfdoc/pdflayer.h"

namespace pdfengine {

GCO_DEFINE_CLASS(PdfLayerTracker, Generic);

PdfLayerTracker* PdfLayerTracker::New(PdfDoc* doc) {
  auto* tracker = gco_New<PdfLayerTracker>();
  tracker->fDoc = doc;
  return tracker;
}

void PdfLayerTracker::Push() {
  // Past 1024 levels the state is no longer saved, but fDepth still counts, so later ends keep
  // matching their begins.
  if (fDepth < kMaxSavedDepth) {
    fVisibleStack[fDepth] = fVisible;
    fNameStack[fDepth] = fName;
  }
  fDrawingProgram = 0;
  ++fDepth;
}

PdfLayerTracker* PdfLayerTracker::SetVisible(int flag) {
  fVisible = flag;
  return this;
}

PdfLayer* PdfLayerTracker::LayerOf(const char* tag, PdfDictionary* properties) {
  if (!properties || !tag || (std::strcmp(tag, "/OC") != 0 && std::strcmp(tag, "/Layer") != 0)) return nullptr;
  if (!fLayers) fLayers = fDoc->GetLayers();
  return fLayers->GetLayer(properties);
}

const char* PdfLayerTracker::BeginMarked(const char* tag, PdfDictionary* properties, int* visible, int32_t* kind,
                                         PdfLayer** layer, PdfItem** alternateContents,
                                         PdfDictionary** alternateResources) {
  if (alternateContents) *alternateContents = nullptr;
  if (alternateResources) *alternateResources = nullptr;
  // Sections without a layer are pushed too, because EndMarked is not told which section it
  // closes. This must precede the changes to fName and fVisible below.
  Push();
  const char* changed = nullptr;
  PdfLayer* found = LayerOf(tag, properties);
  if (found) {
    // Names are compared by address, not by text: two groups that both spell "Plan" in different
    // storage count as a change.
    if (found->GetName() != fName) changed = found->GetName();
    fName = found->GetName();
    fVisible = fVisible && found->IsVisible();
    fDrawingProgram = gco_Cast<PdfAILayer>(found) != nullptr;
  }
  if (visible) *visible = fVisible;
  if (kind) *kind = found ? found->Kind() : 0;
  if (layer) *layer = found;
  return changed;
}

const char* PdfLayerTracker::EndMarked(int* visible) {
  if (fDepth == 0) return nullptr;
  fDrawingProgram = 0;
  --fDepth;
  if (fDepth >= kMaxSavedDepth) return nullptr;
  const char* left = fName;
  fVisible = fVisibleStack[fDepth];
  fName = fNameStack[fDepth];
  if (visible) *visible = fVisible;
  return left != fName ? left : nullptr;
}

const char* PdfLayerTracker::Query(PdfDictionary* properties, int* visible, int32_t* kind, PdfLayer** layer) {
  PdfLayer* found = LayerOf("/OC", properties);
  if (visible) *visible = found ? found->IsVisible() : 1;
  if (kind) *kind = found ? found->Kind() : 0;
  if (layer) *layer = found;
  return found ? found->GetName() : nullptr;
}

}  // namespace pdfengine
