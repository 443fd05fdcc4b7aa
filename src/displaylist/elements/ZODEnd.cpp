#include "displaylist/elements/ZODEnd.h"

#include "displaylist/elements/ZODDumpList.h"
#include "displaylist/elements/ZODLoadingTextState.h"
#include "displaylist/elements/ZODPageContext.h"
#include "displaylist/elements/ZODTypeCodes.h"

namespace OXU {

ZODEnd::ZODEnd() : ZODElement(TypeCode::kEnd) {}

// The next page of the same loader starts from the default text state.
void ZODEnd::Initialize(const void*, const DLMatrix&, ZODPageContext* page) {
  ZODLoadingTextState::Reset();
  if (page) page->ResetLoadingTextState();
}

void ZODEnd::Dump(ZODDumpList& dump) const { dump.AddTitle(u"End of File"); }

bool ZODEnd::AddToPage(ZODPageContext* page) {
  ZODElement::AddToPage(page);
  return true;
}

}  // namespace OXU
