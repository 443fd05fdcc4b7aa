// Text search over the document's text index: regular expressions (Perl syntax) run page by
// page, a hit may run on into the next page, and context expressions extend or veto hits.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>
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

// The hits a find all found on one page, with the text they were found in: the page's own text
// (its bytes when it is ASCII throughout, else UTF-16), followed by the start of the next
// page's when hits may run on. A hit's records on the next page follow its first.
struct PageHits {
  int page = 0;
  std::span<const HitRecord> records;
  bool ascii = false;
  std::string_view bytes;    // when ascii
  std::u16string_view wide;  // otherwise
  int ownLength = 0;         // of the page's own text

  // The stretch of the text a record covers.
  template <typename Unit>
  std::basic_string_view<Unit> TextOf(const HitRecord& record) const {
    const std::basic_string_view<Unit> text = Text<Unit>();
    const size_t at = static_cast<size_t>(record.start + (record.page == page ? 0 : ownLength));
    return text.substr(at, static_cast<size_t>(record.end - record.start + 1));
  }

 private:
  template <typename Unit>
  std::basic_string_view<Unit> Text() const {
    if constexpr (sizeof(Unit) == 1) return bytes;
    else return wide;
  }
};

// Where a find all hands its hits as it finds them, so that they need not be held: called once
// for each page with hits, in page order, from any thread but never twice at once. The texts
// are valid during the call only.
class IHitSink {
 public:
  virtual void TakeHits(const PageHits& hits) = 0;

 protected:
  ~IHitSink() = default;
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
  // Every hit of the pages a find all covers (query.findAll), handed to the sink page by page
  // instead of being gathered; true when any was found. A search the engine gave up on ends
  // there, with its reason in GetLastError: the pages before it were handed over.
  bool FindAll(const TextSearchQuery& query, IHitSink& sink);
  // Empty when the last FindText or FindAll ran to its end.
  const DLString& GetLastError() const { return lastError_; }
  // Whether the expression compiles (an empty one does); the engine's reason in error if not.
  static bool CheckExpression(const DLString& expression, bool matchCase, DLString& error);

 private:
  bool Search(const TextSearchQuery& query, std::vector<HitRecord>& results, const DLString* text);
  bool SearchAll(const TextSearchQuery& query, IHitSink& sink);
  // The pages a find all covers: all, or the query's page and its neighbours.
  void FindAllRange(const TextSearchQuery& query, int& first, int& last);

  // The index comes first: the text-compare code reads the search document as its index.
  ZODTextIndex textIndex_;
  DLString lastError_;
};

}  // namespace OXU
