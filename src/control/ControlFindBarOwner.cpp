/*
 * Gives the find bar the open document's controller and hits, and the control's search settings.
 * Pointers are null when their source is missing, and finding is refused when there are no
 * parameters to allow it.
 */
#include "control/ControlFindBarOwner.h"

#include "compare/CTextCompareContainerCtrl.h"
#include "control/COrlixXView.h"
#include "control/services/CControlParameters.h"
#include "control/services/ZODTriadManager.h"
#include "view/ZODCompareController.h"

namespace OXU {

ZODRedlineableController* ControlFindBarOwner::GetSearchController() {
  return control_.documentOpen ? control_.OpenDocumentController() : nullptr;
}

TextSearchResults* ControlFindBarOwner::GetSearchResultStore() {
  CDLOXElaborateDocument* document =
      control_.documentOpen && control_.triadManager ? control_.triadManager->GetCurrentDocument() : nullptr;
  // The store belongs to the document, so the pointer must be fetched again once another document
  // is open.
  return document != nullptr ? &document->GetSearchResultStore() : nullptr;
}

bool ControlFindBarOwner::IsFindAllowed() const {
  return control_.parameters && control_.parameters->GetValue(u"allowfind").flag;
}

bool ControlFindBarOwner::IsDocumentOpen() const { return control_.documentOpen; }

bool ControlFindBarOwner::SearchNeedsPageLoading() {
  CDLOXElaborateDocument* document =
      control_.documentOpen && control_.triadManager ? control_.triadManager->GetCurrentDocument() : nullptr;
  // A document with all its pages loaded answers false without the control being asked; otherwise
  // the control decides whether a text search needs the rest.
  return document != nullptr && !document->AreAllPagesLoaded() && control_.NeedsPageLoadForTextSearch();
}

CPersistedSettings* ControlFindBarOwner::GetSearchSettingsStore() {
  return control_.parameters ? &control_.parameters->GetPersistedSettings() : nullptr;
}

void ControlFindBarOwner::ShowSelectionInTextCompare() {
  if (control_.textCompareShown && control_.textCompare) control_.textCompare->ShowDocumentSelection();
}

}  // namespace OXU
