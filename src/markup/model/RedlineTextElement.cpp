#include "markup/model/RedlineTextElement.h"

namespace OXU {

bool CRedlineTextElement::CollectColors(RedlineColorSet& colors) const {
  colors.insert(*GetColor());
  if (GetOpaque() == kOpaqueSecondaryColor) colors.insert(*GetSecondaryColor());
  return false;
}

}  // namespace OXU
