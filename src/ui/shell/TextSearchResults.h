// The text-search hits of one open document: which pages have been searched (kept as runs of
// consecutive pages with the number of hits found in each run), the hits in document order and
// a cursor on the current hit. Hits are ordered and told apart by where they start (the page
// from 0 and the character index of their first run). The find bar fills it page by page and
// steps through it; the results list addresses hits by their position, which the run counts
// find without stepping over the hits of earlier runs.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <utility>

#include "ui/shell/TextSearchHit.h"
#include "foundation/DLString.h"

namespace OXU {

class TextSearchResults {
 public:
  using Key = std::pair<int32_t, int32_t>;  // page, character index

  // A run of consecutive searched pages (both ends included) and the hits found in it.
  struct SearchedRun {
    int32_t first;
    int32_t last;
    int32_t hitCount;
  };

  TextSearchResults() = default;
  TextSearchResults(const TextSearchResults&) = delete;
  TextSearchResults& operator=(const TextSearchResults&) = delete;

  bool IsPageSearched(int32_t page) const;
  // Joins the page to the run it touches; two runs it bridges become one with both counts.
  void AddSearchedPage(int32_t page);
  // Takes the hit unless its place is stored already; false then (or for none), and the
  // caller keeps the hit. The first hit stored becomes the current one.
  bool AddHit(std::unique_ptr<TextSearchHit>& hit);
  // The n-th hit from 0 in document order; the first hit for n <= 0 or past the last hit;
  // null without hits.
  const TextSearchHit* GetHitAt(int32_t n) const;
  int32_t GetHitCount() const { return static_cast<int32_t>(hits_.size()); }
  // The current hit's position in document order; -1 when there is none.
  int32_t GetCursorIndex() const;
  // Makes the stored hit at the hit's place current, or none when there is no such hit.
  void SetCursor(const TextSearchHit* hit);
  // The nearest hit strictly after (before) the place; null for none. The cursor stays.
  const TextSearchHit* FindAdjacentHit(int32_t charIndex, int32_t page, bool forward) const;
  // The hit at the place or the next one in the direction, wrapping round at either end; it
  // becomes current. Null without hits.
  const TextSearchHit* GetHitNear(int32_t charIndex, int32_t page, bool forward);
  void Clear();

  const std::map<int32_t, SearchedRun>& GetSearchedRuns() const { return runs_; }

  // What the find bar keeps with its search: the text, the page it searches next, its state.
  DLString searchText;
  int32_t searchPage = -1;
  uint8_t searchFlag = 0;

 private:
  using HitMap = std::map<Key, std::unique_ptr<TextSearchHit>>;
  enum class Cursor { None, AtEnd, OnHit };

  HitMap hits_;
  std::map<int32_t, SearchedRun> runs_;  // by first page
  Cursor cursorState_ = Cursor::None;
  HitMap::iterator cursor_{};
};

}  // namespace OXU
