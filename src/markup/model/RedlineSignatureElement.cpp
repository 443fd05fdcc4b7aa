#include "markup/model/RedlineSignatureElement.h"

namespace OXU {

CRedlineSignatureElement::CRedlineSignatureElement() : CRedlineElement(kRedlineSignature, u"Signature") {
  closed_ = true;
  const DLRect unitPage = DLRect::FromBounds(0.0f, 0.0f, 1.0f, 1.0f);
  const RECT unitViewport{0, 0, 1, 1};
  viewState_.SetFitToWindow();
  viewState_.UpdateTransform(&unitPage, &unitViewport);
}

}  // namespace OXU
