/*
 * Holds the text of a document's pages by page number, fetching a page from the source on first
 * need, and answers questions about positions in it: words, lines, hit context and document-wide
 * offsets. Most queries go through GetPageText, which leads to EnsurePageText and may load one
 * page and drop another. A bit per page tells held text from absent text, so an empty page can
 * still be held. Beside the full texts, short stretches kept with search hits let GetText answer
 * without loading the page.
 */
#include "displaylist/document/ZODTextIndex.h"

#include <algorithm>
#include <utility>

#include "displaylist/document/PackageIndex.h"
#include "platform/crt16/crt16.h"

namespace OXU {

namespace {

enum class RunKind { kWord, kSpace, kOther };

// Punctuation and symbols form their own runs, so "it's" is three runs: a word, an other, a word.
RunKind KindOf(char16_t c) {
  if (iswalnum(c)) return RunKind::kWord;
  if (iswspace(c)) return RunKind::kSpace;
  return RunKind::kOther;
}

bool IsLineEnd(char16_t c) { return c == u'\n' || c == u'\r'; }

}  // namespace

// All stretches share one character buffer and record their offset in it. Find searches by
// bisection, so stretches must be added in ascending order of page, then start.
void PageStretches::Add(int page, int start, std::u16string_view text) {
  stretches_.push_back(Stretch{page, start, static_cast<int32_t>(text.size()), static_cast<uint32_t>(chars_.size())});
  chars_.append(text);
}

void PageStretches::Clear() {
  stretches_.clear();
  chars_.clear();
}

// The start must match a stretch exactly, while the end may fall short of it: a stretch of 12
// characters from 40 serves 40..45 but not 42..45. The view returned points into the shared buffer
// and lasts only until the next Add or Clear.
bool PageStretches::Find(int page, int start, int end, std::u16string_view& text) const {
  auto it = std::lower_bound(stretches_.begin(), stretches_.end(), std::pair(page, start),
                             [](const Stretch& stretch, std::pair<int, int> at) {
                               return std::pair(stretch.page, stretch.start) < at;
                             });
  // Several stretches may begin at the same place with different lengths; the first one long
  // enough serves.
  for (; it != stretches_.end() && it->page == page && it->start == start; ++it) {
    if (end - start <= it->length) {
      text = std::u16string_view(chars_).substr(it->at, static_cast<size_t>(std::max(end - start, 0)));
      return true;
    }
  }
  return false;
}

// The count only grows here; a smaller or too large one is ignored. The bits are rounded up to
// whole words, so 33 pages take two.
void ZODTextIndex::SetPageCount(int n) {
  if (n <= pageCount_ || n > kMaxPackagePages) return;
  pageCount_ = n;
  bits_.resize((static_cast<size_t>(n) + 31) / 32, 0);
  texts_.resize(static_cast<size_t>(n));
}

void ZODTextIndex::SetPageText(int page, DLString text) {
  ReadDeferred();
  if (page < 0) return;
  SetPageCount(page + 1);
  // SetPageCount refuses a count over the limit, so the page may still have no slot.
  if (page >= pageCount_) return;
  texts_[page] = std::move(text);
  bits_[page / 32] |= 1u << (page % 32);
  // Text set here leaves the queue of provided pages, so it is not dropped to make room for
  // others.
  provided_.erase(std::remove(provided_.begin(), provided_.end(), page), provided_.end());
}

// Pages from `at` on move up by `count`: two pages inserted at 1 turn page 1 into page 3, and the
// new pages hold no text. An `at` equal to the page count does nothing.
void ZODTextIndex::InsertPages(int at, int count) {
  ReadDeferred();
  if (at < 0 || count <= 0 || at >= pageCount_ || pageCount_ + count > kMaxPackagePages) return;
  std::vector<DLString> texts(texts_.begin(), texts_.end());
  std::vector<bool> held;
  for (int page = 0; page < pageCount_; ++page) held.push_back(IsHeld(page));
  texts.insert(texts.begin() + at, static_cast<size_t>(count), DLString());
  held.insert(held.begin() + at, static_cast<size_t>(count), false);
  const int total = pageCount_ + count;
  // Clear also empties the provided queue and the kept stretches, whose page numbers no longer
  // fit; texts set again below therefore count as set, not provided.
  Clear();
  SetPageCount(total);
  for (int page = 0; page < total; ++page) {
    if (held[page]) SetPageText(page, texts[page]);
  }
}

bool ZODTextIndex::IsHeld(int page) const {
  ReadDeferred();
  // Page 37 is bit 5 of word 1.
  return page >= 0 && page < pageCount_ && (bits_[page / 32] >> (page % 32) & 1u);
}

bool ZODTextIndex::HasPageText(int page) const { return IsHeld(page); }

const DLString* ZODTextIndex::HeldPageText(int page) const { return IsHeld(page) ? &texts_[page] : nullptr; }

void ZODTextIndex::Clear() {
  deferredFile_.Empty();
  pageCount_ = 0;
  bits_.clear();
  texts_.clear();
  provided_.clear();
  kept_.clear();
}

void ZODTextIndex::ForgetPageText(int page) {
  if (!IsHeld(page)) return;
  texts_[page] = DLString();
  bits_[page / 32] &= ~(1u << (page % 32));
  provided_.erase(std::remove(provided_.begin(), provided_.end(), page), provided_.end());
  // A stretch holds the page's text as it was found, which a burn may since have changed.
  kept_.clear();
}

// The entry at index i belongs to page firstPage + i.
void ZODTextIndex::KeepStretches(int firstPage, std::vector<PageStretches> pages) {
  ReadDeferred();
  keptFirstPage_ = firstPage;
  kept_ = std::move(pages);
}

bool ZODTextIndex::EnsurePageText(int page) {
  ReadDeferred();
  if (page < 0 || page >= pageCount_) return false;
  if (IsHeld(page)) return true;
  DLString text;
  if (!source_ || !source_->ProvidePageText(page, text)) return false;
  // This must precede the push below, since SetPageText takes the page out of the queue.
  SetPageText(page, std::move(text));
  if (providedPagesHeld_ == SIZE_MAX) return true;
  // The oldest loaded page goes first, however recently it was used: with a limit of 2, loading
  // pages 4, 5 and 6 drops 4. A pointer to that page's characters must not be used afterwards.
  provided_.push_back(page);
  // At least two stay: a search holds a page and the next one at once.
  if (provided_.size() > std::max<size_t>(providedPagesHeld_, 2)) {
    const int oldest = provided_.front();
    provided_.pop_front();
    texts_[oldest] = DLString();
    bits_[oldest / 32] &= ~(1u << (oldest % 32));
  }
  return true;
}

const DLString* ZODTextIndex::GetPageText(int page) { return EnsurePageText(page) ? &texts_[page] : nullptr; }

int ZODTextIndex::GetPageTextLength(int page) {
  const DLString* text = GetPageText(page);
  return text ? text->GetLength() : 0;
}

// Appends the characters from start up to but not including end. Kept stretches are tried only
// while the page's text is not held; otherwise the full text is loaded and the range clipped to
// it.
void ZODTextIndex::GetText(int page, int start, int end, DLString& out) {
  // A stretch of the page is kept with the page's own hits or with the page before's.
  std::u16string_view stretch;
  for (const int keptWith : {page, page - 1}) {
    const size_t at = static_cast<size_t>(keptWith - keptFirstPage_);
    if (!IsHeld(page) && keptWith >= keptFirstPage_ && at < kept_.size() && kept_[at].Find(page, start, end, stretch)) {
      out.Append(stretch.data(), static_cast<int>(stretch.size()));
      return;
    }
  }
  const DLString* text = GetPageText(page);
  if (!text) return;
  start = std::max(start, 0);
  end = std::min(end, text->GetLength());
  if (start < end) out.Append(text->GetData() + start, end - start);
}

const char16_t* ZODTextIndex::GetCharPointer(int page, int offset) {
  const DLString* text = GetPageText(page);
  if (!text || offset < 0 || offset >= text->GetLength()) return nullptr;
  return text->GetData() + offset;
}

// Page texts follow one another without a separator, and a page whose text cannot be had counts as
// length 0. With pages of 10 and 5 characters, offset 3 of page 2 is 18. Every earlier page is
// loaded for its length.
int ZODTextIndex::PageToGlobalOffset(int page, int offset) {
  ReadDeferred();
  int global = 0;
  for (int p = 0; p < page && p < pageCount_; ++p) global += GetPageTextLength(p);
  return global + offset;
}

void ZODTextIndex::SplitRangeByPage(int globalStart, int globalEnd, std::vector<int>& pages,
                                    std::vector<int>& starts, std::vector<int>& ends) {
  ReadDeferred();
  int pageStart = 0;
  for (int p = 0; p < pageCount_ && pageStart < globalEnd; ++p) {
    const int length = GetPageTextLength(p);
    const int first = std::max(globalStart, pageStart);
    const int last = std::min(globalEnd, pageStart + length);
    if (first < last) {
      pages.push_back(p);
      starts.push_back(first - pageStart);
      ends.push_back(last - pageStart);
    }
    pageStart += length;
  }
}

// The bounds are inclusive and cover whatever run holds the position, spaces and punctuation too.
bool ZODTextIndex::GetWordBounds(int position, int page, int& first, int& last) {
  const DLString* text = GetPageText(page);
  if (!text || position < 0 || position >= text->GetLength()) return false;
  first = FindRunBoundary(position, page, false);
  last = FindRunBoundary(position, page, true) - 1;
  return true;
}

bool ZODTextIndex::GetLineBounds(int position, int page, int& first, int& last) {
  const DLString* text = GetPageText(page);
  if (!text || position < 0 || position >= text->GetLength()) return false;
  const char16_t* p = text->GetData();
  first = position;
  while (first > 0 && !IsLineEnd(p[first - 1])) --first;
  // The last character is the line end itself when there is one: in "ab\ncd", position 0 gives
  // 0..2 and position 4 gives 3..4.
  last = position;
  while (last + 1 < text->GetLength() && !IsLineEnd(p[last])) ++last;
  return true;
}

bool ZODTextIndex::IsWordRange(int first, int last, int page) {
  int wordFirst = 0, wordLast = 0;
  // The kind is checked last because a run of spaces passes the bounds too, and because
  // GetWordBounds has by then loaded the text that is read here.
  return GetWordBounds(first, page, wordFirst, wordLast) && wordFirst == first && wordLast == last &&
         KindOf(texts_[page].GetAt(first)) == RunKind::kWord;
}

bool ZODTextIndex::IsLineRange(int first, int last, int page) {
  int lineFirst = 0, lineLast = 0;
  return GetLineBounds(first, page, lineFirst, lineLast) && lineFirst == first && lineLast == last;
}

// Forward gives the position just past the run, backward its first character.
int ZODTextIndex::FindRunBoundary(int position, int page, bool forward) {
  const DLString* text = GetPageText(page);
  if (!text) return position;
  const int length = text->GetLength();
  // The inner max keeps the clamp's upper bound from falling below 0 on an empty page.
  position = std::clamp(position, 0, std::max(length - 1, 0));
  if (length == 0) return 0;
  const char16_t* p = text->GetData();
  const RunKind kind = KindOf(p[position]);
  if (forward) {
    while (position < length && KindOf(p[position]) == kind) ++position;
    return position;
  }
  while (position > 0 && KindOf(p[position - 1]) == kind) --position;
  return position;
}

// In "one two three four" with the hit 8..12 and one word each side, before is "two " and after is
// " four".
bool ZODTextIndex::GetHitContext(int page, int first, int last, int wordsBefore, int wordsAfter, DLString& before,
                                 DLString& hit, DLString& after) {
  const DLString* text = GetPageText(page);
  if (!text || first < 0 || last < first || last >= text->GetLength()) return false;
  const char16_t* p = text->GetData();
  int start = first;
  for (int counted = 0; start > 0 && counted < wordsBefore;) {
    --start;
    // Going back, a word counts once its first character is reached, going forward once its last
    // is, so context words are not cut short.
    if (KindOf(p[start]) == RunKind::kWord && (start == 0 || KindOf(p[start - 1]) != RunKind::kWord)) ++counted;
  }
  int end = last + 1;
  for (int counted = 0; end < text->GetLength() && counted < wordsAfter; ++end) {
    if (KindOf(p[end]) == RunKind::kWord && (end + 1 == text->GetLength() || KindOf(p[end + 1]) != RunKind::kWord))
      ++counted;
  }
  before.Append(p + start, first - start);
  hit.Append(p + first, last + 1 - first);
  after.Append(p + last + 1, end - last - 1);
  return true;
}

}  // namespace OXU
