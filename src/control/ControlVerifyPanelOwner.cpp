// What the verify panel reaches of the control: the open document's blockouts and the tour
// over them through the entity manager, the reasons and the host's descriptions of them, the
// pages that are pure images and the view's drawing of the text.
#include <vector>

#include "control/COrlixXView.h"
#include "control/ControlPanelOwner.h"
#include "control/automation/COxAnswers.h"
#include "control/services/CControlParameters.h"
#include "control/services/ZODTriadManager.h"
#include "markup/model/CRedlineElement.h"
#include "markup/model/RedlineElementTypes.h"
#include "markup/model/ZODRedlineDocument.h"
#include "ui/markup/CMrkEntityManager.h"
#include "ui/markup/ZODMarkupManager.h"
#include "ui/shell/CVerifyPanel.h"
#include "view/ZODCompareView.h"

namespace OXU {
namespace {

// Takes the triad's current document, and gives null while nothing is open even if the triad
// manager exists. One null test therefore covers both cases for the methods below.
CDLOXElaborateDocument* OpenDocument(COrlixXView& control) {
  return control.documentOpen && control.triadManager ? control.triadManager->GetCurrentDocument() : nullptr;
}

}  // namespace

bool ControlPanelOwner::HasVerifyDocument() { return OpenDocument(control_) != nullptr; }

// The manager is reached through the open document's markup host, so ask for it anew after the
// document changes instead of keeping the pointer.
ZODRedlineElementManager* ControlPanelOwner::GetPositionOrderedMarkups() {
  CDLOXElaborateDocument* document = OpenDocument(control_);
  return document != nullptr ? document->GetMarkupHost().GetPositionOrderManager() : nullptr;
}

void ControlPanelOwner::CollectRedactionReasons(std::set<DLString>& reasons) {
  // Cleared before the tests, so that a call without a document or entity manager leaves an empty
  // set and not the reasons of an earlier call.
  reasons.clear();
  if (control_.entityManager && HasVerifyDocument()) control_.entityManager->CollectRedactionReasons(reasons);
}

// The position lives in the tour object, which the entity manager moves; this method just picks
// the call for the step. False without a document or manager means that the tour was not touched.
bool ControlPanelOwner::VisitMarkup(RedlineElementTour* tour, TourStep step) {
  CMrkEntityManager* markups = control_.entityManager.get();
  if (markups == nullptr || !HasVerifyDocument()) return false;
  switch (step) {
    case TourStep::kFirst: return markups->VisitFirstMarkup(tour);
    case TourStep::kLast: return markups->VisitLastMarkup(tour);
    case TourStep::kNext: return markups->VisitNextMarkup(tour, false);
    case TourStep::kPrevious: return markups->VisitPreviousMarkup(tour, false);
  }
  // Reached only by a value outside the four named steps.
  return false;
}

// With no edit markup the answer is false and the entity manager is not asked about the tour.
bool ControlPanelOwner::IsTourMarkupDeleted(RedlineElementTour* tour) {
  return control_.entityManager && control_.markupManager && control_.markupManager->GetEditMarkup() != nullptr &&
         control_.entityManager->IsTourCurrentDeleted(tour);
}

int ControlPanelOwner::GetCurrentMouseTool() {
  // Stays 0 if the getter fails without writing, since its result is not tested.
  SHORT tool = 0;
  control_.get_MouseTool(&tool);
  return tool;
}

DLString ControlPanelOwner::GetNewRedactionReason() {
  return control_.parameters ? control_.parameters->GetRedactionOptions().GetLastUsedReason() : DLString();
}

std::vector<DLString> ControlPanelOwner::GetSelectedRedactionReasons() {
  std::vector<DLString> reasons;
  if (control_.markupManager) control_.markupManager->GetSelectedRedactionReasons(reasons);
  return reasons;
}

// Asks the host through an event. A handler cannot return text directly, so it gets answer objects
// to fill, and these are read once the event has come back.
bool ControlPanelOwner::GetReasonDescriptions(const DLString& reason, DLString& shortDescription,
                                              DLString& longDescription) {
  const com::ComPtr<IOxStringAnswer> shortAnswer = NewStringAnswer();
  const com::ComPtr<IOxStringAnswer> longAnswer = NewStringAnswer();
  const com::ComPtr<IOxBoolAnswer> found = NewBoolAnswer();
  const com::ComPtr<IOxBoolAnswer> handled = NewBoolAnswer();
  // If one object could not be made, the host is not asked and both descriptions keep the values
  // the caller passed in.
  if (!shortAnswer || !longAnswer || !found || !handled) return false;
  control_.Events().Fire_RequestRedactionReasonDescriptions(reason.GetData(), shortAnswer.Get(), longAnswer.Get(),
                                                             found.Get(), handled.Get());
  shortDescription = ReadAnswer(shortAnswer.Get());
  longDescription = ReadAnswer(longAnswer.Get());
  return true;
}

int ControlPanelOwner::GetPageCount() {
  CDLOXElaborateDocument* document = OpenDocument(control_);
  return document != nullptr ? document->GetPageCount() : 0;
}

// No document gives false, so a caller that waits for the pages does not take an empty control for
// a finished load.
bool ControlPanelOwner::AreAllPagesLoaded() {
  CDLOXElaborateDocument* document = OpenDocument(control_);
  return document != nullptr && document->AreAllPagesLoaded();
}

// Works through the pages in the calling thread. SendMessageW returns only after the window has
// handled the message, so the panel can take in one page before the next is read. The message
// carries the page index, counted from 0; a page for which EnsurePageText answers false sends
// nothing.
void ControlPanelOwner::ScanImagePages(HWND window) {
  CDLOXElaborateDocument* document = OpenDocument(control_);
  if (document == nullptr) return;
  for (int page = 0; page < document->GetPageCount(); ++page)
    if (document->EnsurePageText(page)) SendMessageW(window, CVerifyPanel::kMessagePageScanned, page, 0);
}

bool ControlPanelOwner::IsImagePage(int page) {
  CDLOXElaborateDocument* document = OpenDocument(control_);
  return document != nullptr && document->IsImagePage(page);
}

// Without a view the text counts as drawn, and SetTextDrawn then does nothing.
bool ControlPanelOwner::IsTextDrawn() {
  const ZODCompareView* view = control_.triadManager ? control_.triadManager->GetView() : nullptr;
  return view == nullptr || view->IsTextVisible();
}

void ControlPanelOwner::SetTextDrawn(bool drawn) {
  if (ZODCompareView* view = control_.triadManager ? control_.triadManager->GetView() : nullptr)
    view->SetTextVisible(drawn);
}

}  // namespace OXU
