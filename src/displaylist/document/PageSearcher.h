// One page's text searched by compiled expressions: every hit of the page, or the first (last)
// one from a place. The text is UTF-16, or the bytes of a text that is ASCII throughout: the
// engine reads those as UTF-8, the same characters at the same offsets, so such a page is
// searched without being decoded.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <boost/regex/icu.hpp>

#include "displaylist/document/AsciiMatcher.h"
#include "displaylist/document/RegexMatchStarts.h"
#include "displaylist/document/ZODTextSearchDocument.h"

namespace OXU {

struct CompiledExpression {
  boost::u32regex pattern;
  // Where its matches can start, when that is known and skipping to them pays.
  mutable std::optional<MatchStarts> starts;
  std::optional<boost::u32regex> context;
  DLColor colour;
  // The anchored tries so far, and the characters they covered.
  mutable long tries = 0;
  mutable long covered = 0;
  // A character every match holds at a fixed offset: on ASCII pages the engine is tried only
  // where it lies that far ahead, while those places lie far enough apart.
  mutable std::optional<FixedChar> fixed;
  // The expression as an automaton for the anchored tries, when it has one and the hit is the
  // whole match; its lists make it one thread's, as the skipping state does.
  std::optional<AsciiMatcher> ascii;
};

// A stretch [start, end) of the searched text.
struct HitSpan {
  int start = 0;
  int end = 0;
};

// The text one page is searched in: its own text, followed, when hits may run on, by the
// start of the next page's (then held in `joined`).
template <typename Unit>
struct PageText {
  std::basic_string_view<Unit> own;
  std::basic_string<Unit> joined;

  std::basic_string_view<Unit> Text() const { return joined.empty() ? own : std::basic_string_view<Unit>(joined); }
  int OwnLength() const { return static_cast<int>(own.size()); }
};

// Reads the expressions' skipping state as it goes: a searcher and its expressions serve one
// thread.
template <typename Unit>
class PageSearcher {
 public:
  PageSearcher(const TextSearchQuery& query, const std::vector<CompiledExpression>& expressions)
      : query_(query), expressions_(expressions) {}

  // Every hit of the page text that starts in the page's own text, in text order.
  void FindAll(const PageText<Unit>& page, int pageIndex, std::vector<HitRecord>& results) const;
  // The first hit at or after `from` (forward) or the last one that starts before `before`.
  std::optional<std::pair<HitSpan, DLColor>> FindOne(const PageText<Unit>& page, int from, int before,
                                                     bool forward) const;
  // The hit's records: one on the page, and one on the next page when it runs on.
  void Report(const PageText<Unit>& page, int pageIndex, const HitSpan& span, DLColor colour,
              std::vector<HitRecord>& results) const;

 private:
  std::optional<HitSpan> NextHit(const PageText<Unit>& page, const CompiledExpression& expression, int from) const;
  bool Acceptable(const PageText<Unit>& page, const HitSpan& span) const;
  bool ApplyContext(const PageText<Unit>& page, const CompiledExpression& expression, HitSpan& span) const;

  const TextSearchQuery& query_;
  const std::vector<CompiledExpression>& expressions_;
};

extern template class PageSearcher<char>;
extern template class PageSearcher<char16_t>;

}  // namespace OXU
