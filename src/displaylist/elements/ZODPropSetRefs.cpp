/*
 * Renders a reference by passing the call on to the table definition behind its handle; without a
 * definition nothing is drawn, apart from the negative handles that go straight to the renderer.
 */
#include "displaylist/elements/ZODPropSetRefs.h"

#include "displaylist/elements/ZODTableDefineBrush.h"
#include "displaylist/elements/ZODTypeCodes.h"
#include "render/ZODRenderer.h"

namespace OXU {

ZODPropSetLayer::ZODPropSetLayer() : ZODPropSetByRef(TypeCode::kSetLayer) {}

void ZODPropSetLayer::Render(ZODRenderer& renderer, const ZODElement* block) {
  // Only -1 is special here, whereas the line style sends every negative handle to the renderer.
  if (handle_ == -1) renderer.SetLayer(-1);
  else if (definition_) definition_->Render(renderer, block);
}

ZODPropSetLinestyle::ZODPropSetLinestyle() : ZODPropSetByRef(TypeCode::kLinestyle) {}

void ZODPropSetLinestyle::Render(ZODRenderer& renderer, const ZODElement* block) {
  if (handle_ < 0) renderer.SetLinestyleIndex(handle_);
  else if (definition_) definition_->Render(renderer, block);
}

ZODPropSetBrush::ZODPropSetBrush() : ZODPropSetByRef(TypeCode::kBrush) {}

void ZODPropSetBrush::Render(ZODRenderer& renderer, const ZODElement* block) {
  if (definition_) definition_->Render(renderer, block);
}

ZODPropSetPenFromBrush::ZODPropSetPenFromBrush() : ZODPropSetByRef(TypeCode::kPenFromBrush) {}

void ZODPropSetPenFromBrush::Render(ZODRenderer& renderer, const ZODElement*) {
  // The type code is tested before the cast because ApplyAsPen belongs to brush definitions; a
  // definition of another type is ignored.
  if (definition_ && definition_->GetTypeCode() == TypeCode::kDefineBrush)
    static_cast<ZODTableDefineBrush*>(definition_)->ApplyAsPen(renderer);
}

}  // namespace OXU
