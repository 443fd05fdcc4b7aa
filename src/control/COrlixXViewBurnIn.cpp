// Burning the redactions into a publish's output without leaving them burnt into the open
// document: the markups show burnt in while the file is written, and afterwards the document's
// pages are read again unburnt, so that the user goes on with the document as it was.
#include "control/COrlixXView.h"
#include "control/MemberAnswers.h"
#include "control/services/CDLOXElaborateDocument.h"
#include "control/services/ZODTriadManager.h"
#include "ui/markup/ZODMarkupManager.h"
#include "view/ZODCompareController.h"

namespace OXU {

namespace {

constexpr int32_t kRedactionEntity = 16;

}  // namespace

// The markup manager's mark is set when a publish burns the markups in and cleared when a
// document is loaded into it.
HRESULT COrlixXView::get_RedactionsHaveNotBeenBurnIn(LONG* result) {
  return AnswerFlag(documentOpen && markupManager && !markupManager->IsBurnedIn(), result);
}

void COrlixXView::PrepareMarkupsForBurnIn() {
  CDLOXElaborateDocument* document = documentOpen && triadManager ? triadManager->GetDocument() : nullptr;
  if (document == nullptr || !markupManager || document->CountMarkups(kRedactionEntity, false, false) < 1) return;
  // Before anything burns: the pages as they are now are what the document goes back to.
  document->MarkBurnCheckpoint();
  markupManager->PrepareBurnIn(markupManager->IsMarkupEditLoaded());
}

void COrlixXView::FinishMarkupBurnIn(bool reachedOutput) {
  if (!markupManager || !markupManager->IsBurnInPrepared()) return;
  // The markups first: a page read again while they still show burnt in would burn again.
  markupManager->ResetMarkupsAfterBurnIn(reachedOutput);
  CDLOXElaborateDocument* document = documentOpen && triadManager ? triadManager->GetDocument() : nullptr;
  if (document == nullptr) return;
  document->ReturnToBurnCheckpoint();
  if (ZODCompareController* controller = OpenDocumentController()) controller->RedrawView(true);
  RedrawDocumentWindow();
  UpdateControlVisibility();
}

}  // namespace OXU
