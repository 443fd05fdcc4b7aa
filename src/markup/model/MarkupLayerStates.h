// The display state of a document's markup layers (its attached markup documents) while the
// document is printed or exported: every layer is set to the output's display mode, and its
// own state is given back afterwards, in layer order.
#pragma once

#include <vector>

namespace OXU {

class IRedlineableDocument;

class MarkupLayerStates {
 public:
  // Records, for every layer in order, its display mode, its editable flag and whether its
  // blockouts show as proposals.
  void Save(const IRedlineableDocument& layers);
  // Every layer shows the mode. Output never shows blockouts as translucent proposals: what
  // a blockout covers must not show through in anything written.
  static void SetModes(const IRedlineableDocument& layers, int mode);
  // Gives every layer its recorded state back, in order, as far as records exist, and forgets
  // the record.
  void Restore(const IRedlineableDocument& layers);
  bool IsSaved() const { return !records_.empty(); }

 private:
  struct Record {
    int mode = 0;
    bool editable = true;
    bool preview = true;
  };
  std::vector<Record> records_;
};

// Whether the active layer has its redactions burnt in; false without an active layer.
bool IsActiveLayerBurnIn(const IRedlineableDocument& layers);

// Saves the layers' states and sets their mode for the life of the scope; they are restored on
// every way out of it, a thrown exception included.
class ScopedMarkupLayerMode {
 public:
  // A null document leaves nothing to do.
  ScopedMarkupLayerMode(const IRedlineableDocument* layers, int mode);
  ~ScopedMarkupLayerMode();
  ScopedMarkupLayerMode(const ScopedMarkupLayerMode&) = delete;
  ScopedMarkupLayerMode& operator=(const ScopedMarkupLayerMode&) = delete;

 private:
  const IRedlineableDocument* layers_;
  MarkupLayerStates states_;
};

}  // namespace OXU
