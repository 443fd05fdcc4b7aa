// The automation members that address single markups through the entity manager (the markup
// tour and bringing a markup into view), the document text a markup covers, and those that
// clear the edit markup and merge the review markups into it.
#include <cstdio>
#include <cwctype>

#include "control/COrlixXView.h"
#include "control/MarkupEntityTour.h"
#include "control/MemberAnswers.h"
#include "control/services/CControlParameters.h"
#include "control/services/ZODTriadManager.h"
#include "foundation/HexBytes.h"
#include "markup/model/CRedlineElement.h"
#include "ui/markup/CMrkEntityManager.h"
#include "ui/markup/ZODMarkupManager.h"
#include "view/IRedlineableController.h"
#include "view/ZODCompareController.h"
#include "view/ZODView.h"

namespace OXU {

namespace {

// The GUID as 32 upper-case hexadecimal digits, as markup entity ids read.
DLString GuidText(const GUID& guid) {
  const auto* bytes = reinterpret_cast<const uint8_t*>(&guid);
  char digits[33] = {};
  for (int i = 0; i < 16; ++i) std::snprintf(digits + 2 * i, 3, "%02X", bytes[i]);
  DLString text;
  text += digits;
  return text;
}

// An entity id from the host: its first 32 characters must be hexadecimal digits (the bytes in
// storage order); what follows them is not read.
bool ReadEntityId(const DLString& id, GUID& guid) {
  if (id.GetLength() < 32) return false;
  char digits[33] = {};
  for (int i = 0; i < 32; ++i) {
    const char16_t c = id.GetAt(i);
    if (c > 0x7F || !std::iswxdigit(static_cast<wint_t>(c))) return false;
    digits[i] = static_cast<char>(c);
  }
  System::HexToBytes16(digits, reinterpret_cast<uint8_t*>(&guid));
  return true;
}

}  // namespace

HRESULT COrlixXView::GetDocTextUnderMarkupEntity(BSTR EntityID, LONG AddNewlinesBetweenFragments, BSTR* DocText) {
  DLString text;
  GUID guid{};
  ZODCompareController* controller = OpenDocumentController();
  if (controller != nullptr && ReadEntityId(FromBstr(EntityID), guid) && MayCopyText())
    controller->GetCheckviewText(&guid, text, AddNewlinesBetweenFragments != 0);
  return Answer(text, DocText);
}

HRESULT COrlixXView::VisitMarkupEntity(BSTR action, BSTR filter, BSTR* guid) {
  Answer(DLString(), guid);
  CDLOXElaborateDocument* document = documentOpen && triadManager ? triadManager->GetCurrentDocument() : nullptr;
  if (document == nullptr || !entityManager) return S_OK;
  if (!entityTour) entityTour = std::make_unique<MarkupEntityTour>(document->GetMarkupHost().GetPositionOrderManager());
  entityTour->filter.ElementTypes = CMrkEntityManager::CategoryElementTypes(FromBstr(filter));
  RedlineElementTour* tour = &entityTour->tour;
  const DLString direction = FromBstr(action);
  if (direction.EqualsNoCase(u"First")) {
    entityManager->VisitFirstMarkup(tour);
  } else if (direction.EqualsNoCase(u"Next")) {
    if (!entityManager->VisitNextMarkup(tour, false)) entityManager->VisitFirstMarkup(tour);
  } else if (direction.EqualsNoCase(u"Prev")) {
    if (!entityManager->VisitPreviousMarkup(tour, false)) entityManager->VisitLastMarkup(tour);
  } else if (direction.EqualsNoCase(u"Last")) {
    entityManager->VisitLastMarkup(tour);
  }
  const CRedlineElement* current = tour->GetPosition().element;
  if (current != nullptr) Answer(GuidText(current->GetGuid()), guid);
  return S_OK;
}

HRESULT COrlixXView::ViewMarkupEntity(BSTR id, LONG* found) {
  if (found != nullptr) *found = 0;
  if (!entityManager || !documentOpen) return S_OK;
  return AnswerFlag(entityManager->GoToMarkup(entityManager->FindMarkup(FromBstr(id))), found);
}

// The markups of the edit markup that the deletion filter accepts go; without the filter, all.
HRESULT COrlixXView::ClearMarkupAndHistory(LONG showFilterDialog) {
  if (!markupManager) return S_OK;
  markupManager->DeleteMarkupsByFilter(showFilterDialog != 0);
  if (ZODView* view = triadManager ? triadManager->GetView() : nullptr) {
    view->Invalidate();
    view->RequestRedraw();
  }
  return S_OK;
}

HRESULT COrlixXView::ConsolidateMarkups() {
  constexpr int kConsolidateCommand = 194;
  if (!IsCommandAvailable(kConsolidateCommand) || !markupManager || !parameters) return S_OK;
  markupManager->ConsolidateMarkups(parameters->GetValue(DLString(u"takeownershiponmarkupconsolidation")).flag);
  return S_OK;
}

}  // namespace OXU
