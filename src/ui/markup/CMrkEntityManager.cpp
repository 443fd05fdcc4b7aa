/*
 * Finds markups by id or through a tour and brings them before the user. View, controller and host
 * are fetched through owner_ for each request, since they may be null. A visit unmarks the markup
 * the tour stands on, moves the tour and hands the markup it reaches to ShowMarkup, which scrolls
 * there and then selects it or, when it is not selectable, highlights it as a redaction. The
 * position of the walk is kept in the caller's tour, not here.
 */
#include "ui/markup/CMrkEntityManager.h"

#include <memory>

#include "markup/model/CRedlineElement.h"
#include "markup/model/IRedlineableDocument.h"
#include "markup/model/RedlineElementTypes.h"
#include "markup/model/ZODRedlineElementFilter.h"
#include "markup/model/ZODRedlineElementManager.h"
#include "markup/model/ZODRedlinePage.h"
#include "view/IRedlineableController.h"
#include "view/ZODView.h"

namespace OXU {

namespace {

// The mouse tool that selects markups.
constexpr int kSelectMarkupTool = 10;

// Zero-based: callers add 1 before comparing with the owner's page number, so index 4 is page 5. A
// markup without a page counts as on the first one.
int PageOf(const CRedlineElement& markup) {
  return markup.GetPage() != nullptr ? markup.GetPage()->GetPageIndex() : 0;
}

// Null both without a tour and for a tour that stands on no markup, so callers need a single
// check.
CRedlineElement* TourCurrent(RedlineElementTour* tour) {
  return tour != nullptr ? tour->GetPosition().element : nullptr;
}

}  // namespace

CMrkEntityManager::CMrkEntityManager(HWND parentWindow, IContainerOwner* containerOwner, IMarkupManagerOwner* owner)
    : COX2DControlContainer(parentWindow, containerOwner), owner_(owner) {}

CRedlineElement* CMrkEntityManager::FindMarkup(const DLString& id) const { return owner_->FindMarkupById(id); }

void CMrkEntityManager::RedrawView() {
  if (ZODView* view = owner_->GetMarkupView()) {
    view->Invalidate();
    view->RequestRedraw();
  }
}

bool CMrkEntityManager::SelectMarkupsById(const std::vector<DLString>& ids) {
  bool any = false;
  for (const DLString& id : ids) {
    CRedlineElement* markup = FindMarkup(id);
    if (markup == nullptr || markup->IsDeleted()) continue;
    // Put once, before the first markup that is found joins the selection. When no id names a live
    // markup, the user's current tool stays as it was.
    if (!any) owner_->PutMouseTool(kSelectMarkupTool);
    markup->Select();
    any = true;
  }
  if (!any) return false;
  if (IRedlineableController* controller = owner_->GetMarkupController()) controller->NotifyMarkupsChanged();
  RedrawView();
  // Without a view the result is false although the markups have been selected.
  return owner_->GetMarkupView() != nullptr;
}

bool CMrkEntityManager::DeselectMarkupById(const DLString& id) {
  CRedlineElement* markup = FindMarkup(id);
  if (markup == nullptr || markup->IsDeleted()) return false;
  markup->Deselect();
  RedrawView();
  return owner_->GetMarkupView() != nullptr;
}

bool CMrkEntityManager::SelectMarkup(CRedlineElement* markup, bool clearSelectionFirst) {
  if (markup == nullptr || markup->IsDeleted()) return false;
  owner_->PutMouseTool(kSelectMarkupTool);
  IRedlineableController* controller = owner_->GetMarkupController();
  // Cleared before Select, or the new markup would lose its selection too. Without a controller
  // nothing is cleared and the markup joins those already selected.
  if (controller != nullptr && clearSelectionFirst) controller->ClearSelection(false);
  markup->Select();
  if (controller != nullptr) controller->NotifyMarkupsChanged();
  RedrawView();
  return owner_->GetMarkupView() != nullptr;
}

// The type check lets LeaveCurrentMarkup call this for a markup of another type without effect.
bool CMrkEntityManager::MarkRedaction(CRedlineElement* markup, bool on) {
  if (markup == nullptr || markup->IsDeleted() || markup->GetTypeId() != kRedlineBlockout) return false;
  markup->SetTransientHighlight(on);
  RedrawView();
  return owner_->GetMarkupView() != nullptr;
}

bool CMrkEntityManager::IsMarkupInView(CRedlineElement* markup) {
  ZODView* view = owner_->GetMarkupView();
  // The page is compared first, because the bounds mean something only on the markup's own page.
  if (markup == nullptr || view == nullptr || PageOf(*markup) + 1 != owner_->GetCurrentPageNumber()) return false;
  DLRect bounds;
  markup->ComputeBounds(bounds);
  return view->IsRectVisible(bounds);
}

bool CMrkEntityManager::GoToMarkup(CRedlineElement* markup) {
  if (markup == nullptr || markup->IsDeleted()) return false;
  if (IsMarkupInView(markup)) return true;
  DLRect bounds;
  markup->ComputeBounds(bounds);
  // The page is changed before the view scrolls, as the bounds belong to that page. The page
  // change takes place even if there is then no view and the call returns false.
  const int page = PageOf(*markup) + 1;
  if (page != owner_->GetCurrentPageNumber()) owner_->PutCurrentPageNumber(page);
  ZODView* view = owner_->GetMarkupView();
  if (view == nullptr) return false;
  view->EnsureRectVisible(bounds);
  RedrawView();
  return true;
}

bool CMrkEntityManager::ShowMarkup(CRedlineElement* markup) {
  if (markup == nullptr || !GoToMarkup(markup)) return false;
  // A markup that is neither selectable nor a redaction gives false here, though the view has
  // already moved to it.
  return markup->IsSelectable() ? SelectMarkup(markup, true) : MarkRedaction(markup, true);
}

void CMrkEntityManager::LeaveCurrentMarkup(RedlineElementTour* tour) {
  CRedlineElement* current = TourCurrent(tour);
  if (current == nullptr || current->IsDeleted()) return;
  if (current->IsSelected()) {
    if (IRedlineableController* controller = owner_->GetMarkupController()) controller->ClearSelection(true);
    // Also covers the case without a controller, where ClearSelection was not called.
    current->Deselect();
  }
  MarkRedaction(current, false);
}

bool CMrkEntityManager::VisitFirstMarkup(RedlineElementTour* tour) {
  if (owner_->GetMarkupHost() == nullptr || tour == nullptr) return false;
  // Must come before First(), which moves the tour away from the markup to be unmarked.
  LeaveCurrentMarkup(tour);
  return ShowMarkup(tour->First());
}

bool CMrkEntityManager::VisitLastMarkup(RedlineElementTour* tour) {
  if (owner_->GetMarkupHost() == nullptr || tour == nullptr) return false;
  LeaveCurrentMarkup(tour);
  return ShowMarkup(tour->Last());
}

// With returnToCurrent, a live current markup that was scrolled out of view is shown again and the
// tour does not move; the next call, with it in view, steps on. A deleted current markup is not
// returned to: the tour steps on from its place. A tour without a position starts at its first or
// last markup. When the step reaches nothing, ShowMarkup gets null and returns false, and the
// markup left stays unmarked.
bool CMrkEntityManager::VisitStep(RedlineElementTour* tour, bool returnToCurrent, bool forwards) {
  if (owner_->GetMarkupHost() == nullptr || tour == nullptr) return false;
  CRedlineElement* current = TourCurrent(tour);
  CRedlineElement* reached = nullptr;
  if (current != nullptr) {
    const bool live = !current->IsDeleted();
    if (live) LeaveCurrentMarkup(tour);
    if (live && returnToCurrent && !IsTourCurrentInView(tour)) return ShowMarkup(current);
    reached = forwards ? tour->Next() : tour->Prev();
  } else {
    reached = forwards ? tour->First() : tour->Last();
  }
  return ShowMarkup(reached);
}

bool CMrkEntityManager::VisitNextMarkup(RedlineElementTour* tour, bool returnToCurrent) {
  return VisitStep(tour, returnToCurrent, true);
}

bool CMrkEntityManager::VisitPreviousMarkup(RedlineElementTour* tour, bool returnToCurrent) {
  return VisitStep(tour, returnToCurrent, false);
}

bool CMrkEntityManager::IsTourCurrentInView(RedlineElementTour* tour) {
  if (owner_->GetMarkupView() == nullptr || owner_->GetMarkupHost() == nullptr) return false;
  return IsMarkupInView(TourCurrent(tour));
}

bool CMrkEntityManager::IsTourCurrentDeleted(RedlineElementTour* tour) {
  if (owner_->GetMarkupView() == nullptr || owner_->GetMarkupHost() == nullptr) return false;
  CRedlineElement* current = TourCurrent(tour);
  return current != nullptr && current->IsDeleted();
}

std::set<int32_t> CMrkEntityManager::CategoryElementTypes(const DLString& category) {
  struct Category {
    const char16_t* name;
    std::set<int32_t> types;
  };
  // Built at the first call and kept; callers get a copy of the set.
  static const Category kCategories[] = {
      {u"Geometric",
       {kRedlineLine, kRedlinePolyline, kRedlineNonEditPolyline, kRedlineArc, kRedlineEllipse, kRedlinePolygon,
        kRedlineNonEditPolygon, kRedlineGeometryGroup, kRedlineCloud, kRedlineSquigle, kRedlineNonEditSquigle,
        kRedlineArrowLine, kRedlineByzantineArrowLine}},
      {u"Text", {kRedlineText}},
      {u"Image", {kRedlineRaster}},
      {u"Changemarks", {kRedlineChangemark}},
      {u"Redaction", {kRedlineBlockout}},
      {u"Stamp", {kRedlineStamp}},
  };
  for (const Category& entry : kCategories) {
    if (category.EqualsNoCase(entry.name)) return entry.types;
  }
  return {};
}

void CollectRedactionReasons(IRedlineableDocument* host, std::set<DLString>& reasons) {
  reasons.clear();
  if (host == nullptr) return;
  ZODRedlineElementFilter filter;
  filter.ElementTypes = {kRedlineBlockout};
  filter.DeletedCondition = ZODRedlineElementFilter::kStateFalse;
  // The filter is passed by address, so it is declared before the tour and outlives it.
  RedlineElementTour tour(host->GetCreationOrderManager(), &filter);
  for (CRedlineElement* markup = tour.First(); markup != nullptr; markup = tour.Next())
    reasons.insert(markup->GetComment());
}

void CMrkEntityManager::CollectRedactionReasons(std::set<DLString>& reasons) const {
  reasons.clear();
  // The qualified name is needed: inside the class the member hides the function of the same name.
  // The set is cleared above because that function is not reached without a view.
  if (owner_->GetMarkupView() != nullptr) OXU::CollectRedactionReasons(owner_->GetMarkupHost(), reasons);
}

}  // namespace OXU
