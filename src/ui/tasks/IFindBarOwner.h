// What the find bar and its results dialog ask of the control that owns them, without knowing
// the control.
#pragma once

#include "foundation/DLString.h"

namespace OXU {

class CPersistedSettings;
class TextSearchResults;
class ZODRedlineableController;

class IFindBarOwner {
 public:
  virtual ~IFindBarOwner() = default;
  // The controller of the document searched now (the compare document's while the view shows it
  // alone); null without an open document.
  virtual ZODRedlineableController* GetSearchController() = 0;
  // The hits collected for that document; null without one.
  virtual TextSearchResults* GetSearchResultStore() = 0;
  // The host's "allowfind".
  virtual bool IsFindAllowed() const = 0;
  virtual bool IsDocumentOpen() const = 0;
  // Searching the document loads pages first: not all are loaded, and their text is not indexed.
  virtual bool SearchNeedsPageLoading() = 0;
  // Where the search history and the results window's placement are kept between runs.
  virtual CPersistedSettings* GetSearchSettingsStore() = 0;
  // The text compare panes, when shown, select what the view selects now.
  virtual void ShowSelectionInTextCompare() = 0;
};

}  // namespace OXU
