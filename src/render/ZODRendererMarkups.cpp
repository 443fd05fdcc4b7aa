// The renderer base around markups: the drawing state kept over one markup, and output groups.
#include "render/ZODRenderer.h"

namespace OXU {

bool ZODRenderer::BeginMarkup(CRedlineElement* /*markup*/) {
  ZODRenderState saved;
  GetState(&saved);
  markupStates_.push_back(saved);
  return true;
}

void ZODRenderer::EndMarkup(CRedlineElement* /*markup*/) {
  if (markupStates_.empty()) return;
  SetState(&markupStates_.back());
  markupStates_.pop_back();
}

void ZODRenderer::PushGroup(ZODOutputGroup* group) {
  if (targetDC_ == nullptr || group == nullptr) return;
  group->index = static_cast<int>(outputGroups_.size());
  outputGroups_.push_back(group->kind);
}

void ZODRenderer::PopGroup() {
  if (targetDC_ == nullptr || outputGroups_.empty()) return;
  outputGroups_.pop_back();
}

}  // namespace OXU
