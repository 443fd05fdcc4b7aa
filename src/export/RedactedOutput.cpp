#include "export/RedactedOutput.h"

#include <algorithm>

#include "displaylist/document/BurntWords.h"
#include "displaylist/document/ZODRedlineableDocument.h"
#include "foundation/WarningList.h"
#include "markup/model/CRedlineElement.h"
#include "markup/model/IRedlineableDocument.h"
#include "markup/model/ZODRedlineDocument.h"

namespace OXU {

namespace {

void Refuse(const DLString& message) { GetWarningList().AddWarning(kWarningRedactedOutputRefused, message); }

bool IsOver(const ZODRedlineDocument& layer, const ZODDocument& document) {
  const ZODDocument* base = layer.GetBaseDocument();
  return base == &document;
}

// The first markup of the pages whose texts hold a burnt word; reported by kind and page.
bool MarkupsKeepBurntWords(const IRedlineableDocument& markups, const ZODDocument& document,
                           const std::vector<int>& pages, const BurntWordSet& words) {
  const int pageCount = document.GetPageCount();
  std::vector<int> all;
  if (pages.empty())
    for (int page = 0; page < pageCount; ++page) all.push_back(page);
  for (const ZODRedlineDocument* layer : markups.GetRedlineDocuments()) {
    if (!IsOver(*layer, document)) continue;
    for (int page : pages.empty() ? all : pages) {
      const CRedlineElement* holding = nullptr;
      layer->CollectMarkupTexts(page, [&](const CRedlineElement& element, const DLString& text) {
        if (holding == nullptr && words.IsIn(text)) holding = &element;
      });
      if (holding == nullptr) continue;
      DLString message;
      message.Format(u"The %s markup on page %d holds text a redaction takes out: nothing was written.",
                     holding->GetTypeName().GetData(), page + 1);
      Refuse(message);
      return true;
    }
  }
  return false;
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

bool BurnRedactionsForOutput(ZODDocument& document, IRedlineableDocument* markups,
                             const std::vector<int>& pages, bool markupsTravel, BlockoutsToBurn which) {
  if (markups == nullptr) return true;
  for (ZODRedlineDocument* layer : markups->GetRedlineDocuments()) {
    // A layer over another document puts nothing on this one's pages.
    if (!IsOver(*layer, document) || layer->CountUnappliedRedactions() == 0) continue;
    if (which == BlockoutsToBurn::kApplied && !layer->GetRedactionsApplied()) continue;
    layer->SetRedactionsApplied(true);
    // Every page a blockout lies on is burned now, before any page is written: the burnt words
    // of the last page must already be out of the links and names the first one carries.
    for (int page = 0; page < document.GetPageCount(); ++page)
      if (layer->CountUnappliedRedactions(page) > 0) document.LoadPage(page);
    if (layer->CountUnappliedRedactions() > 0) {
      Refuse(DLString(u"A redaction cannot take out exactly what it covers: nothing was written."));
      return false;
    }
  }
  const BurntWordSet& words = document.GetBurntWords();
  if (!markupsTravel || words.IsEmpty()) return true;
  return !MarkupsKeepBurntWords(*markups, document, pages, words);
}

}  // namespace OXU
