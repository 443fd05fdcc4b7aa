#include "export/RedactedOutput.h"

#include <algorithm>

#include "displaylist/document/ZODRedlineableDocument.h"
#include "foundation/WarningList.h"
#include "markup/model/IRedlineableDocument.h"
#include "markup/model/ZODRedlineDocument.h"

namespace OXU {

namespace {

bool IsOver(const ZODRedlineDocument& layer, const ZODDocument& document) {
  const ZODDocument* base = layer.GetBaseDocument();
  return base == &document;
}

// Whether the layer's blockouts go into this output.
bool Burns(const ZODRedlineDocument& layer, const ZODDocument& document, BlockoutsToBurn which) {
  // A layer over another document puts nothing on this one's pages.
  if (!IsOver(layer, document) || layer.CountUnappliedRedactions() == 0) return false;
  return which == BlockoutsToBurn::kShown || layer.GetRedactionsApplied();
}

}  // namespace

OutputBurnScope::OutputBurnScope(ZODDocument& document, IRedlineableDocument* markups)
    : document_(document.HasBurnCheckpoint() ? nullptr : &document), markups_(markups) {
  if (document_ == nullptr) return;
  document_->MarkBurnCheckpoint();
  if (markups_ == nullptr) return;
  for (ZODRedlineDocument* layer : markups_->GetRedlineDocuments())
    if (IsOver(*layer, document) && !layer->GetRedactionsApplied())
      shown_.push_back({layer, layer->IsEditable(), layer->GetRedactionMode()});
}

OutputBurnScope::~OutputBurnScope() {
  if (document_ == nullptr || !document_->HasBurnCheckpoint()) return;
  // The markups first: a page read again while its layer still shows burnt in would burn again.
  if (markups_ != nullptr) {
    const std::vector<ZODRedlineDocument*>& attached = markups_->GetRedlineDocuments();
    for (ZODRedlineDocument* layer : attached)
      if (IsOver(*layer, *document_)) layer->RestoreBurntTexts();
    for (const Shown& shown : shown_) {
      if (std::find(attached.begin(), attached.end(), shown.layer) == attached.end() ||
          !shown.layer->GetRedactionsApplied())
        continue;
      shown.layer->ResetBurnInDisplay();
      shown.layer->SetEditable(shown.editable);
      shown.layer->SetRedactionMode(shown.mode);
    }
  }
  document_->ReturnToBurnCheckpoint();
}

void BurnRedactionsAsPagesLoad(ZODDocument& document, IRedlineableDocument* markups, BlockoutsToBurn which) {
  if (markups == nullptr) return;
  for (ZODRedlineDocument* layer : markups->GetRedlineDocuments())
    if (Burns(*layer, document, which)) layer->SetRedactionsApplied(true);
}

bool FinishRedactionBurn(ZODDocument& document, IRedlineableDocument* markups) {
  if (markups == nullptr) return true;
  for (ZODRedlineDocument* layer : markups->GetRedlineDocuments()) {
    if (IsOver(*layer, document) && layer->GetRedactionsApplied() && layer->CountUnappliedRedactions() > 0) {
      GetWarningList().AddWarning(kWarningRedactedOutputRefused,
                                  DLString(u"A redaction cannot take out exactly what it covers: nothing was written."));
      return false;
    }
  }
  // Every markup's texts travel with some output (drawn, in notes pages, in a report, saved):
  // each loses what the pages lost.
  for (ZODRedlineDocument* layer : markups->GetRedlineDocuments())
    if (IsOver(*layer, document)) layer->BurnMarkupTexts(document.GetBurntWords());
  return true;
}

bool BurnRedactionsForOutput(ZODDocument& document, IRedlineableDocument* markups, BlockoutsToBurn which) {
  if (markups == nullptr) return true;
  BurnRedactionsAsPagesLoad(document, markups, which);
  // Every page a blockout lies on is burned now, before any page is written: the burnt words
  // of the last page must already be out of the links, names and markups the first one carries.
  for (ZODRedlineDocument* layer : markups->GetRedlineDocuments()) {
    if (!IsOver(*layer, document) || !layer->GetRedactionsApplied()) continue;
    for (int page = 0; page < document.GetPageCount(); ++page)
      if (layer->CountUnappliedRedactions(page) > 0) document.LoadPage(page);
  }
  return FinishRedactionBurn(document, markups);
}

}  // namespace OXU
