// The markup manager's part in burning the markups into an output: the open markup documents
// show their redactions burnt in for the write, and as they did before once it ended.
#include <algorithm>

#include "markup/model/ZODRedlineDocument.h"
#include "ui/markup/ZODMarkupManager.h"

namespace OXU {

bool ZODMarkupManager::Holds(const ZODRedlineDocument* document) const {
  return document != nullptr && (document == editMarkup_.get() ||
                                 std::any_of(reviewDocuments_.begin(), reviewDocuments_.end(),
                                             [document](const auto& held) { return held.get() == document; }));
}

void ZODMarkupManager::PrepareBurnIn(bool withEditMarkup) {
  std::vector<ZODRedlineDocument*> documents;
  for (const auto& review : reviewDocuments_) documents.push_back(review.get());
  if (withEditMarkup && editMarkup_ != nullptr) documents.push_back(editMarkup_.get());
  if (!burnIn_.prepared) burnIn_.burnedInBefore = burnIn_.burnedIn;
  burnIn_.prepared = true;
  burnIn_.burnedIn = true;
  for (ZODRedlineDocument* document : documents) {
    // A document that shows its redactions burnt in already stays as it is, afterwards too.
    if (document->GetRedactionsApplied()) continue;
    burnIn_.shown.push_back({document, document->IsEditable(), document->GetRedactionMode()});
    document->SetRedactionsApplied(true);
    document->SetEditable(false);
    document->SetRedactionMode(ZODRedlineDocument::kRedactionsAppliedMode);
  }
}

void ZODMarkupManager::ResetMarkupsAfterBurnIn(bool reachedOutput) {
  if (!burnIn_.prepared) return;
  for (const BurnInState::Shown& shown : burnIn_.shown) {
    if (!Holds(shown.document)) continue;
    shown.document->ResetBurnInDisplay();
    shown.document->SetEditable(shown.editable);
    shown.document->SetRedactionMode(shown.mode);
  }
  if (!reachedOutput) burnIn_.burnedIn = burnIn_.burnedInBefore;
  burnIn_.prepared = false;
  burnIn_.shown.clear();
}

}  // namespace OXU
