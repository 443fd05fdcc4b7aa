// What the find bar and its results dialog reach of the control: the searched document's
// controller and hits, the host's "allowfind" and the settings the search keeps between runs.
#pragma once

#include "ui/tasks/IFindBarOwner.h"

namespace OXU {

class COrlixXView;

class ControlFindBarOwner final : public IFindBarOwner {
 public:
  explicit ControlFindBarOwner(COrlixXView& control) : control_(control) {}
  ZODRedlineableController* GetSearchController() override;
  TextSearchResults* GetSearchResultStore() override;
  bool IsFindAllowed() const override;
  bool IsDocumentOpen() const override;
  bool SearchNeedsPageLoading() override;
  CPersistedSettings* GetSearchSettingsStore() override;
  void ShowSelectionInTextCompare() override;

 private:
  COrlixXView& control_;
};

}  // namespace OXU
