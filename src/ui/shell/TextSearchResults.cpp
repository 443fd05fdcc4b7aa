/*
 * Keeps two maps in step: the hits ordered by page and character index, and the runs of searched
 * pages with their hit counts. A page has to be added before its hits, because a hit is counted
 * only in a run that already holds its page, and GetHitAt finds positions from these counts. The
 * cursor is an iterator into the hits with a state beside it that tells whether it may be
 * followed.
 */
#include "ui/shell/TextSearchResults.h"

#include <iterator>

namespace OXU {

bool TextSearchResults::IsPageSearched(int32_t page) const {
  // Runs are keyed by first page and do not overlap, so only the last run starting at or before
  // the page can hold it.
  auto after = runs_.upper_bound(page);
  if (after == runs_.begin()) return false;
  const SearchedRun& run = std::prev(after)->second;
  return run.first <= page && page <= run.last;
}

void TextSearchResults::AddSearchedPage(int32_t page) {
  // With runs 2-3 and 5-6, page 4 extends the first run to 2-4, then finds 5 right after it and
  // leaves 2-6 with both counts. The 64-bit sums keep the comparisons from overflowing at the ends
  // of the page range.
  for (auto run = runs_.begin(); run != runs_.end(); ++run) {
    SearchedRun& current = run->second;
    if (current.first <= page && page <= current.last) return;
    if (static_cast<int64_t>(page) == static_cast<int64_t>(current.first) - 1) {
      SearchedRun grown = current;
      grown.first = page;
      if (run != runs_.begin()) {
        SearchedRun& before = std::prev(run)->second;
        if (static_cast<int64_t>(before.last) + 1 == page) {
          before.last = grown.last;
          before.hitCount += grown.hitCount;
          runs_.erase(run);
          return;
        }
      }
      // The map key is the run's first page, so a run that grows downwards has to be stored again
      // under its new key.
      runs_.erase(run);
      runs_.emplace(page, grown);
      return;
    }
    if (static_cast<int64_t>(page) == static_cast<int64_t>(current.last) + 1) {
      current.last = page;
      auto next = std::next(run);
      if (next != runs_.end() && static_cast<int64_t>(next->second.first) == static_cast<int64_t>(page) + 1) {
        current.last = next->second.last;
        current.hitCount += next->second.hitCount;
        runs_.erase(next);
      }
      return;
    }
  }
  runs_.emplace(page, SearchedRun{page, page, 0});
}

bool TextSearchResults::AddHit(std::unique_ptr<TextSearchHit>& hit) {
  if (!hit) return false;
  const Key key{hit->GetPage(), hit->GetCharIndex()};
  if (hits_.count(key) != 0) return false;
  // The hit is moved only after the duplicate test, so a refused one stays with the caller.
  // Inserting into a map leaves cursor_ valid.
  auto stored = hits_.emplace(key, std::move(hit)).first;
  for (auto& [first, run] : runs_) {
    if (run.first <= key.first && key.first <= run.last) {
      ++run.hitCount;
      break;
    }
  }
  if (hits_.size() == 1) {
    cursor_ = stored;
    cursorState_ = Cursor::OnHit;
  }
  return true;
}

const TextSearchHit* TextSearchResults::GetHitAt(int32_t n) const {
  if (hits_.empty()) return nullptr;
  if (n <= 0 || static_cast<size_t>(n) >= hits_.size()) return hits_.begin()->second.get();
  int64_t before = 0;
  for (const auto& [first, run] : runs_) {
    // With counts 2 and 3, n = 3 skips the first run and goes one step from the start of the
    // second. For n = 2 the first run is taken, and two steps lead past its end to the second
    // run's first hit.
    if (before + run.hitCount >= n) {
      auto hit = hits_.lower_bound(Key{run.first, -1});
      for (int64_t step = n - before; step > 0 && hit != hits_.end(); --step) ++hit;
      return hit != hits_.end() ? hit->second.get() : hits_.begin()->second.get();
    }
    before += run.hitCount;
  }
  return hits_.begin()->second.get();
}

int32_t TextSearchResults::GetCursorIndex() const {
  if (hits_.empty() || cursorState_ != Cursor::OnHit) return -1;
  return static_cast<int32_t>(std::distance(hits_.begin(), HitMap::const_iterator(cursor_)));
}

void TextSearchResults::SetCursor(const TextSearchHit* hit) {
  if (hit == nullptr) return;
  cursor_ = hits_.find(Key{hit->GetPage(), hit->GetCharIndex()});
  cursorState_ = cursor_ == hits_.end() ? Cursor::AtEnd : Cursor::OnHit;
}

const TextSearchHit* TextSearchResults::FindAdjacentHit(int32_t charIndex, int32_t page, bool forward) const {
  const Key place{page, charIndex};
  if (forward) {
    auto after = hits_.upper_bound(place);
    return after != hits_.end() ? after->second.get() : nullptr;
  }
  auto atOrAfter = hits_.lower_bound(place);
  return atOrAfter != hits_.begin() ? std::prev(atOrAfter)->second.get() : nullptr;
}

const TextSearchHit* TextSearchResults::GetHitNear(int32_t charIndex, int32_t page, bool forward) {
  if (hits_.empty()) return nullptr;
  const Key place{page, charIndex};
  // The state is tested first, as the iterator must not be followed when it stands at the end or
  // has no place.
  if (cursorState_ == Cursor::OnHit && cursor_->first == place) return cursor_->second.get();
  if (forward) {
    cursor_ = hits_.lower_bound(place);
    if (cursor_ == hits_.end()) {
      cursorState_ = Cursor::AtEnd;
      return hits_.begin()->second.get();
    }
  } else {
    auto after = hits_.upper_bound(place);
    cursor_ = after == hits_.begin() ? std::prev(hits_.end()) : std::prev(after);
  }
  cursorState_ = Cursor::OnHit;
  return cursor_->second.get();
}

void TextSearchResults::Clear() {
  hits_.clear();
  runs_.clear();
  cursorState_ = Cursor::None;
  cursor_ = HitMap::iterator{};
  searchText = DLString();
  searchPage = -1;
  searchFlag = 0;
}

}  // namespace OXU
