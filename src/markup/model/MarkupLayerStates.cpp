/*
 * Remembers each layer's mode, editable flag and preview flag, forces one output mode on all of
 * them and later puts the old values back. ScopedMarkupLayerMode ties these steps to a scope: its
 * constructor saves and sets, its destructor restores. Records carry no layer identity and match
 * layers by position, so the layer order must not change in between.
 */
#include "markup/model/MarkupLayerStates.h"

#include <algorithm>

#include "markup/model/IRedlineableDocument.h"
#include "markup/model/ZODRedlineDocument.h"

namespace OXU {

void MarkupLayerStates::Save(const IRedlineableDocument& layers) {
  records_.clear();
  for (const ZODRedlineDocument* layer : layers.GetRedlineDocuments())
    records_.push_back({layer->GetRedactionMode(), layer->IsEditable(), layer->IsRedactionPreview()});
}

void MarkupLayerStates::SetModes(const IRedlineableDocument& layers, int mode) {
  for (ZODRedlineDocument* layer : layers.GetRedlineDocuments()) {
    layer->SetRedactionMode(mode);
    layer->SetRedactionPreview(false);
  }
}

void MarkupLayerStates::Restore(const IRedlineableDocument& layers) {
  const std::vector<ZODRedlineDocument*>& documents = layers.GetRedlineDocuments();
  // Layers beyond the records, or records beyond the layers, are passed over, so neither vector is
  // read past its end.
  const size_t count = std::min(documents.size(), records_.size());
  for (size_t i = 0; i < count; ++i) {
    documents[i]->SetRedactionMode(records_[i].mode);
    documents[i]->SetEditable(records_[i].editable);
    documents[i]->SetRedactionPreview(records_[i].preview);
  }
  records_.clear();
}

bool IsActiveLayerBurnIn(const IRedlineableDocument& layers) {
  const ZODRedlineDocument* active = layers.GetActiveRedlineDocument();
  return active != nullptr && active->GetRedactionsApplied();
}

ScopedMarkupLayerMode::ScopedMarkupLayerMode(const IRedlineableDocument* layers, int mode) : layers_(layers) {
  if (layers_ == nullptr) return;
  // Saving comes first, since SetModes overwrites the mode and preview that the records must hold.
  states_.Save(*layers_);
  MarkupLayerStates::SetModes(*layers_, mode);
}

ScopedMarkupLayerMode::~ScopedMarkupLayerMode() {
  if (layers_ != nullptr) states_.Restore(*layers_);
}

}  // namespace OXU
