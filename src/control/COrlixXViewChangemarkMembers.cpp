// The members that execute a changemark named by its title, position or id, or a checkview,
// keep the host's collaboration mode and the focused review's option, and the notice of an
// executed changemark.
#include "control/COrlixXView.h"
#include "control/HexOrDecimal.h"
#include "control/MemberAnswers.h"
#include "control/services/ZODTriadManager.h"
#include "foundation/Guid.h"
#include "markup/model/CRedlineElement.h"
#include "markup/model/RedlineElementTypes.h"
#include "markup/model/ZODRedlineElementFilter.h"
#include "markup/model/ZODRedlineElementManager.h"
#include "ui/markup/CMrkEntityManager.h"
#include "ui/shell/CPanelContainerCtrl.h"
#include "view/ZODCompareController.h"

namespace OXU {

namespace {

// Takes the host to a changemark found by its title, position or id, or to a checkview.
// ExecuteChangemark walks the open document's list by index and stops at the first match, while
// mode 3 branches off to ShowCheckview before the list is touched. OnChangemarkExecuted tells the
// host the current changemark's id in the same hex form that the id mode compares with, so the
// host can pass back what it was told. The collaboration mode is kept by the triad manager's app,
// the focused review's option by the control itself.
enum ChangemarkIdMode : LONG { kByTitle = 0, kByPosition = 1, kById = 2, kCheckview = 3 };
constexpr LONG kFocusedReviewOption = 1;

}  // namespace

HRESULT COrlixXView::get_CollaborationMode(LONG* result) {
  if (result == nullptr) return E_POINTER;
  *result = triadManager && triadManager->GetApp().GetCollaborationMode() ? 1 : 0;
  return S_OK;
}

HRESULT COrlixXView::put_CollaborationMode(LONG value) {
  // Any value but 0 switches the mode on. Without a triad manager the value is dropped and the
  // answer is still S_OK.
  if (triadManager) triadManager->GetApp().SetCollaborationMode(value != 0);
  return S_OK;
}

HRESULT COrlixXView::ExecuteChangemark(BSTR CMID, LONG IDMode) {
  if (IDMode == kCheckview) {
    ShowCheckview(FromBstr(CMID));
    return S_OK;
  }
  // Runs before the count is read, so the panel is asked for even when there are no changemarks;
  // the jump in the loop needs that panel to exist.
  SetDisplayPanel(CPanelContainerCtrl::kChangemarks, 1);
  SHORT count = 0;
  get_NumberChangemarks(&count);
  // The count is above 0 only with a document open and a triad manager present, which is what
  // allows the unchecked use of triadManager next.
  if (count <= 0) return S_OK;
  CRedlineableDisplayListApp& app = triadManager->GetApp();
  const DLString wanted = FromBstr(CMID);
  // Read once for the whole loop and used by the position mode alone. Positions count from 0 here:
  // "2" matches the third changemark.
  const int position = HexOrDecimal(wanted.GetData());
  for (int index = 0; index < count; ++index) {
    ChangemarkInfo info;
    const CRedlineElement* changemark = app.GetChangemarkElement(index);
    // An entry that can't be read is passed over but keeps its index, so the positions after it
    // don't shift.
    if (changemark == nullptr || !app.GetChangemarkInfo(index, info)) continue;
    const bool matches = (IDMode == kByTitle && info.title.EqualsNoCase(wanted)) ||
                         (IDMode == kByPosition && index == position) ||
                         (IDMode == kById && System::GuidToHexString(changemark->GetGuid()).EqualsNoCase(wanted));
    if (!matches) continue;
    IRedlineableController* controller = GetMarkupController();
    if (controller != nullptr && panelContainer && panelContainer->GetPanel(CPanelContainerCtrl::kChangemarks) != nullptr)
      controller->GotoChangemarkByIndex(index, false, false, true);
    // The first match ends the search even if no controller or panel could take the jump; of two
    // changemarks with the same title, the one with the lower index wins.
    break;
  }
  return S_OK;
}

void COrlixXView::ShowCheckview(const DLString& id) {
  IRedlineableController* controller = GetMarkupController();
  CDLOXElaborateDocument* document = documentOpen && triadManager ? triadManager->GetCurrentDocument() : nullptr;
  if (controller == nullptr || document == nullptr) return;
  ZODRedlineElementFilter filter;
  filter.AddElementTypes({kRedlineCheckview});
  filter.DeletedCondition = ZODRedlineElementFilter::kStateFalse;
  RedlineElementTour tour(document->GetMarkupHost().GetPositionOrderManager(), &filter);
  const CRedlineElement* first = tour.First();
  // With no undeleted checkview nothing happens, even if the id names some other markup.
  if (first == nullptr) return;
  // A markup of another type keeps the view where it is: the controller moves only to checkviews.
  const CRedlineElement* named = entityManager ? entityManager->FindMarkup(id) : nullptr;
  // An id that finds no markup falls back to the first checkview in position order.
  controller->GotoCheckview((named != nullptr ? named : first)->GetGuid(), false, false, false, false);
}

HRESULT COrlixXView::GetFocusedReviewOption(LONG OptionID, BSTR* pVal) {
  // An option id other than 1 answers an empty string, and SetFocusedReviewOption ignores it.
  return Answer(OptionID == kFocusedReviewOption ? DLString(static_cast<int>(focusedReviewOption)) : DLString(), pVal);
}

HRESULT COrlixXView::SetFocusedReviewOption(LONG OptionID, BSTR newVal) {
  if (OptionID == kFocusedReviewOption) focusedReviewOption = HexOrDecimal(FromBstr(newVal).GetData());
  return S_OK;
}

void COrlixXView::OnChangemarkExecuted() {
  if (Window() != nullptr) InvalidateRect(Window(), nullptr, FALSE);
  if (!triadManager) return;
  const CRedlineableDisplayListApp& app = triadManager->GetApp();
  // With no current changemark to be found, the window is still repainted but the host gets no
  // event.
  if (const CRedlineElement* changemark = app.GetChangemarkElement(app.GetCurrentChangemark()))
    viewEvents.Fire_ChangemarkExecuted(System::GuidToHexString(changemark->GetGuid()).GetData());
}

}  // namespace OXU
