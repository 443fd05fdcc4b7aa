// The members that execute a changemark named by its title, position or id, keep the host's
// collaboration mode and the focused review's option, and the notice of an executed changemark.
#include "control/COrlixXView.h"
#include "control/HexOrDecimal.h"
#include "control/MemberAnswers.h"
#include "control/services/ZODTriadManager.h"
#include "foundation/Guid.h"
#include "markup/model/CRedlineElement.h"
#include "view/ZODCompareController.h"

namespace OXU {

namespace {

enum ChangemarkIdMode : LONG { kByTitle = 0, kByPosition = 1, kById = 2, kCheckview = 3 };
constexpr LONG kFocusedReviewOption = 1;

}  // namespace

HRESULT COrlixXView::get_CollaborationMode(LONG* result) {
  if (result == nullptr) return E_POINTER;
  *result = triadManager && triadManager->GetApp().GetCollaborationMode() ? 1 : 0;
  return S_OK;
}

HRESULT COrlixXView::put_CollaborationMode(LONG value) {
  if (triadManager) triadManager->GetApp().SetCollaborationMode(value != 0);
  return S_OK;
}

// The checkview mode belongs to the checkview markups, which this viewer does not execute yet.
// The changemark panel is not part of this viewer yet either: the changemark is executed
// without showing it.
HRESULT COrlixXView::ExecuteChangemark(BSTR CMID, LONG IDMode) {
  if (IDMode == kCheckview) return E_NOTIMPL;
  SHORT count = 0;
  get_NumberChangemarks(&count);
  if (count <= 0) return S_OK;
  CRedlineableDisplayListApp& app = triadManager->GetApp();
  const DLString wanted = FromBstr(CMID);
  const int position = HexOrDecimal(wanted.GetData());
  for (int index = 0; index < count; ++index) {
    ChangemarkInfo info;
    const CRedlineElement* changemark = app.GetChangemarkElement(index);
    if (changemark == nullptr || !app.GetChangemarkInfo(index, info)) continue;
    const bool matches = (IDMode == kByTitle && info.title.EqualsNoCase(wanted)) ||
                         (IDMode == kByPosition && index == position) ||
                         (IDMode == kById && System::GuidToHexString(changemark->GetGuid()).EqualsNoCase(wanted));
    if (!matches) continue;
    if (IRedlineableController* controller = GetMarkupController()) controller->GotoChangemarkByIndex(index, false, false, true);
    break;
  }
  return S_OK;
}

HRESULT COrlixXView::GetFocusedReviewOption(LONG OptionID, BSTR* pVal) {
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
  if (const CRedlineElement* changemark = app.GetChangemarkElement(app.GetCurrentChangemark()))
    viewEvents.Fire_ChangemarkExecuted(System::GuidToHexString(changemark->GetGuid()).GetData());
}

}  // namespace OXU
