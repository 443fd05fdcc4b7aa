// The automation members that address single markups: reading and replacing one as XML, the
// markup tour, the first markup a query by example accepts, bringing a markup into view through the entity manager, a stamp's database
// update strings, the document text a markup covers, and those that clear the edit markup and
// merge the review markups into it.
#include <cstdio>
#include <cwctype>

#include "control/BannerTokenTexts.h"
#include "control/COrlixXView.h"
#include "control/MarkupEntityTour.h"
#include "control/MemberAnswers.h"
#include "control/CDocumentDrawingWnd.h"
#include "control/StampTokenSet.h"
#include "control/services/CControlParameters.h"
#include "control/services/ZODTriadManager.h"
#include "foundation/HexBytes.h"
#include "foundation/XMLTree.h"
#include "markup/model/CRedlineElement.h"
#include "markup/model/MarkupOwnership.h"
#include "markup/model/RedlineStampElement.h"
#include "markup/model/ZODRedlineDocument.h"
#include "platform/win/Win.h"
#include "ui/shell/CPanelContainerCtrl.h"
#include "ui/markup/CMrkEntityManager.h"
#include "ui/markup/MarkupQuery.h"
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

// A markup's XML as the host edits it is one element; a longer text is no markup.
constexpr int kLargestEntityXml = 1 << 20;

}  // namespace

CRedlineElement* COrlixXView::FindEntity(BSTR id) {
  GUID guid{};
  CDLOXElaborateDocument* document = documentOpen && triadManager ? triadManager->GetCurrentDocument() : nullptr;
  if (document == nullptr || !ReadEntityId(FromBstr(id), guid)) return nullptr;
  return document->GetMarkupHost().FindElementByGuid(&guid);
}

HRESULT COrlixXView::GetMarkupEntity(BSTR EntityID, BSTR* EntityData) {
  const CRedlineElement* markup = FindEntity(EntityID);
  if (markup == nullptr) return S_OK;
  CXMLTree written;
  markup->XmlWrite(written);
  if (written.GetChildCount() != 1) return S_OK;
  CXMLTree entity;
  entity.CopyFrom(*written.GetChild(0));
  DLString text;
  entity.WriteString(text);
  return Answer(text, EntityData);
}

// Only a markup of the edit markup may be replaced, while that markup may be edited and the
// document lets markups be edited; the XML must name the markup's own type, so that a markup
// never changes what it is under its id.
HRESULT COrlixXView::SetMarkupEntity(BSTR EntityID, BSTR EntityData) {
  CRedlineElement* markup = FindEntity(EntityID);
  ZODRedlineDocument* edit = markupManager && markupManager->IsMarkupEditLoaded() ? markupManager->GetEditMarkup() : nullptr;
  if (markup == nullptr || edit == nullptr || markup->GetRedlineDocument() != edit || !edit->IsEditable() ||
      !markup->IsEditable() || SysStringLen(EntityData) > kLargestEntityXml ||
      !HostPermits(kSCFRightAuthorAndReviewMarkups, &CKestrolinInfo::LocalRights::markupEdit))
    return S_OK;
  CXMLTree entity;
  DLString type(markup->GetTypeName());
  type.Trim(true, true);
  if (!entity.ReadString(FromBstr(EntityData)) || !entity.GetName().EqualsNoCase(type.GetData())) return S_OK;
  markup->XmlRead(entity);
  markup->InvalidateCache();
  edit->SetModified();
  if (entityManager && panelContainer) panelContainer->Refresh();
  RedrawMarkups();
  return S_OK;
}

// Only the database update strings of the token list are taken; the stamp's text follows them
// and the view is redrawn whatever the list held.
HRESULT COrlixXView::UpdateStampEntityTokenSet(BSTR Guid, BSTR Tokens) {
  CDLOXElaborateDocument* document = triadManager ? triadManager->GetCurrentDocument() : nullptr;
  if (document == nullptr) return S_OK;
  auto* stamp = dynamic_cast<CRedlineStampElement*>(document->FindMarkupElement(FromBstr(Guid)));
  if (stamp == nullptr) return S_OK;
  std::vector<StampToken> parsed, updates;
  ParseTokenXml(FromBstr(Tokens), parsed);
  for (const StampToken& token : parsed)
    if (IsTokenName(token.name, u"dbupdatestring")) updates.push_back(token);
  if (!updates.empty()) {
    MergeTokenValues(updates, stamp->GetTokens());
    stamp->GetElements().ApplyTokens(stamp->GetTokens(), false);
  }
  RedrawMarkups();
  return S_OK;
}

void COrlixXView::RedrawMarkups() {
  InvalidateRect(Window(), nullptr, TRUE);
  if (documentDrawingWnd) documentDrawingWnd->Redraw();
}

HRESULT COrlixXView::GetEditingMarkupText(LONG* Editing) { return AnswerFlag(editingMarkupText, Editing); }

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

// The first markup in reading order that the query accepts is visited (and so selected).
HRESULT COrlixXView::QueryExists(BSTR Query, LONG* pVal) {
  AnswerFlag(false, pVal);
  CDLOXElaborateDocument* document = triadManager ? triadManager->GetCurrentDocument() : nullptr;
  if (document == nullptr || !entityManager || !markupManager || !markupManager->IsMarkupEditLoaded()) return S_OK;
  ZODRedlineElementFilter filter;
  if (!TryCreateFilterFromQuery(FromBstr(Query), filter)) return S_OK;
  RedlineElementTour tour(document->GetMarkupHost().GetPositionOrderManager(), &filter);
  return AnswerFlag(entityManager->VisitFirstMarkup(&tour), pVal);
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

HRESULT COrlixXView::TakeOwnershipOfAllMarkups() { return static_cast<IOrlixClientXView_1*>(this)->TakeOwnershipOfMarkups(0); }

// The current user becomes the author of the edit markup's markups of the type (0: all).
HRESULT COrlixXView::TakeOwnershipOfMarkups(INT markupEntityType) {
  ZODRedlineDocument* edit = markupManager && markupManager->IsMarkupEditLoaded() ? markupManager->GetEditMarkup() : nullptr;
  if (edit == nullptr) return S_OK;
  if (OXU::TakeOwnershipOfMarkups(*edit, GetUserName(), markupEntityType)) RedrawMarkups();
  UpdateControlVisibility();
  return S_OK;
}

HRESULT COrlixXView::ConsolidateMarkups() {
  constexpr int kConsolidateCommand = 194;
  if (!IsCommandAvailable(kConsolidateCommand) || !markupManager || !parameters) return S_OK;
  markupManager->ConsolidateMarkups(parameters->GetValue(DLString(u"takeownershiponmarkupconsolidation")).flag);
  return S_OK;
}

}  // namespace OXU
