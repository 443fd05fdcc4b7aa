// Text search over the document's text index: regular expressions (Perl syntax) run page by
// page, a hit may run on into the next page, and context expressions extend or veto hits.
#pragma once

#include <cstdint>
#include <vector>

#include "displaylist/document/ZODTextIndex.h"
#include "foundation/DLString.h"
#include "geometry/DLColor.h"

namespace OXU {

// One stretch of a hit: characters start..end (inclusive) of a page. A hit that runs over
// pages has further records with `first` clear.
struct HitRecord {
  int32_t page = 0;
  int32_t start = 0;
  int32_t end = 0;
  DLColor colour;
  uint8_t first = 0;
};

struct TextSearchQuery {
  std::vector<DLString> expressions;
  std::vector<DLString> contextExpressions;  // one per expression or fewer; missing ones are empty
  std::vector<DLColor> colours;              // one per expression or fewer
  bool contextHits = false;  // the context match becomes part of the hit
  bool matchCase = false;
  bool forward = true;
  bool singleLine = false;  // a hit may not hold a line feed
  bool spanPieces = false;  // a hit may run on into the next page (joined length below 121)
  bool findAll = false;     // every hit of the pages (all, or the page index and its neighbours)
  int pageIndex = -1;
  int startPosition = -1;  // -1: the start of the page going forward, its end going back
  int startPage = 0;
  int subExpression = 0;  // capture group reported as the hit
};

class ZODTextSearchDocument {
 public:
  // The longest stretch a hit that runs over a page break may cover.
  static constexpr int kMaxSpanLength = 120;

  ZODTextIndex& GetTextIndex() { return textIndex_; }
  int GetPageTextLength(int page) { return textIndex_.GetPageTextLength(page); }

  // Appends the hits to results; true when any was found. With a text, that text is searched
  // as the page `pageIndex` (0 when negative) instead of the document.
  // A search the engine gave up on (a runaway match) finds nothing and leaves its reason in
  // GetLastError.
  bool FindText(const TextSearchQuery& query, std::vector<HitRecord>& results, const DLString* text = nullptr);
  // Empty when the last FindText ran to its end.
  const DLString& GetLastError() const { return lastError_; }
  // Whether the expression compiles (an empty one does); the engine's reason in error if not.
  static bool CheckExpression(const DLString& expression, bool matchCase, DLString& error);

 private:
  bool Search(const TextSearchQuery& query, std::vector<HitRecord>& results, const DLString* text);

  // The index comes first: the text-compare code reads the search document as its index.
  ZODTextIndex textIndex_;
  DLString lastError_;
};

}  // namespace OXU
