// The find bar's searches over the open document's text: one step from hit to hit in either
// direction, the marking of every hit, and the collection of one page's hits with their context
// for the results list. A text is searched literally (white space matching any run of white
// space) unless it is a regular expression; the hits of the document are found once per text
// and options, and later steps and the collection read them.
#pragma once

#include <cstdint>

#include "foundation/DLString.h"

namespace OXU {

class TextSearchResults;
class ZODDocument;
class ZODView;
class ZODRedlineableController;

struct FindOptions {
  bool matchCase = false;
  bool wholeWord = false;
  bool regularExpression = false;
  bool forward = true;
};

enum class FindStep : int32_t {
  kFound = 0,
  kNotFound = 1,
  kEndOfDocument = 2,  // hits exist, none further in the direction
  kFirstHit = 3,       // the first hit of a search for a new text or new options
  kInvalid = 4,        // the text does not compile as a search; the reason is in the error
};

// Where a step starts: the view's selection (or the current page), or over the document's end
// after the user agreed to continue at the beginning (or, going up, at the end).
enum class FindFrom { kSelection, kDocumentEdge };

class FindBarSearch {
 public:
  // Characters of context on either side of a collected hit.
  static constexpr int kContextLength = 12;

  FindBarSearch(ZODRedlineableController& controller, TextSearchResults& store)
      : controller_(controller), store_(store) {}

  // Selects the next hit and brings it into view. A new text or new options clear the store
  // first. A text that does not compile answers kInvalid with the engine's reason.
  FindStep Step(const DLString& text, const FindOptions& options, FindFrom from, DLString& error);
  // Finds every hit of the text unless the store holds that search already; false with the
  // engine's reason for a text that does not compile.
  bool Prepare(const DLString& text, const FindOptions& options, DLString& error);
  // The store holds every hit of this search already: a step reads them without searching.
  bool HoldsSearch(const DLString& text, const FindOptions& options) const { return IsStoredSearch(text, options); }
  // Forgets the search: the store's and the document's hits, the highlights and the selection.
  void Clear();
  // Highlights every hit of the store's search, or none; the view is drawn again.
  void MarkAll(bool on);
  // Adds the hits of the page to the store, each with its context, and marks the page searched.
  void CollectPage(int32_t page);
  // The store's search has covered every page of the document.
  bool IsCollectionComplete() const;
  // Pages searched out of the document's pages, in whole percent.
  int32_t CollectedPercent() const;

  // The options as the store keeps them with its search text.
  static uint8_t OptionFlags(const FindOptions& options);

 private:
  bool IsStoredSearch(const DLString& text, const FindOptions& options) const;
  bool FindAll(const DLString& text, const FindOptions& options, DLString& error);
  static void SetAllHighlights(ZODDocument& document, ZODView& view);

  ZODRedlineableController& controller_;
  TextSearchResults& store_;
};

}  // namespace OXU
