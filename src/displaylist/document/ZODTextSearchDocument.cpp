#include "displaylist/document/ZODTextSearchDocument.h"

#include <algorithm>
#include <optional>
#include <stdexcept>

#include "displaylist/document/RegexMatchStarts.h"

namespace OXU {

namespace {

using Match = boost::match_results<const UChar*>;

// Skipping to the places where a match can start pays while they lie far enough apart: an
// anchored try of the engine costs about as much as its own scan over this many characters.
constexpr long kCharactersPerTry = 32;
// Tries made before skipping is judged.
constexpr long kTriesBeforeJudging = 64;

struct CompiledExpression {
  boost::u32regex pattern;
  // Where its matches can start, when that is known and skipping to them pays.
  mutable std::optional<MatchStarts> starts;
  std::optional<boost::u32regex> context;
  DLColor colour;
  // The anchored tries so far, and the characters they covered.
  mutable long tries = 0;
  mutable long covered = 0;
};

// A search from inside the text: look-behinds and word boundaries see the characters before
// the start (the text's start is the search's base), and the start is no buffer start.
boost::match_flag_type FlagsFrom(int from) {
  return from > 0 ? boost::match_default | boost::match_prev_avail | boost::match_not_bob : boost::match_default;
}

// A stretch [start, end) of the searched text.
struct Span {
  int start = 0;
  int end = 0;
};

std::optional<boost::u32regex> Compile(const DLString& expression, bool matchCase, DLString* error = nullptr) {
  if (expression.GetLength() == 0) return std::nullopt;
  try {
    const UChar* text = reinterpret_cast<const UChar*>(expression.GetData());
    return boost::make_u32regex(text, text + expression.GetLength(), SearchSyntax(matchCase));
  } catch (const std::exception& failure) {
    if (error != nullptr) *error = failure.what();
    return std::nullopt;  // an expression that does not compile finds nothing
  }
}

std::u16string_view View(const DLString& text) {
  return std::u16string_view(text.GetData(), static_cast<size_t>(text.GetLength()));
}

bool IsSurrogatePair(const char16_t* text) {
  return text[0] >= 0xD800 && text[0] <= 0xDBFF && text[1] >= 0xDC00 && text[1] <= 0xDFFF;
}

// The first match that starts at `from` or after it, before `last`. With the expression's
// possible starts known, the text between them is skipped by a plain scan and the engine is
// run anchored at each start left, in text order: the first anchored match is the match an
// unanchored search from `from` finds, look-behinds, word boundaries and anchors seeing the
// same text before it. The engine steps whole characters, so the second half of a surrogate
// pair is no start.
bool SearchFrom(const UChar* begin, int from, int last, const UChar* end, const CompiledExpression& expression,
                Match& match) {
  if (!expression.starts) return boost::u32regex_search(begin + from, end, match, expression.pattern, FlagsFrom(from), begin);
  const char16_t* text = reinterpret_cast<const char16_t*>(begin);
  for (int at = from;; ++at) {
    const int previous = at;
    at = static_cast<int>(expression.starts->Find(text, static_cast<size_t>(at), static_cast<size_t>(last)));
    expression.covered += at - previous + 1;
    if (at >= last) return false;
    if (at > from && IsSurrogatePair(text + at - 1)) continue;
    if (boost::u32regex_search(begin + at, end, match, expression.pattern, FlagsFrom(at) | boost::match_continuous,
                               begin))
      return true;
    if (++expression.tries >= kTriesBeforeJudging && expression.covered < expression.tries * kCharactersPerTry) {
      // The starts are too common in this text: the engine scans on from here by itself.
      expression.starts.reset();
      const int next = at + (at + 1 < last && IsSurrogatePair(text + at) ? 2 : 1);
      return SearchFrom(begin, next, last, end, expression, match);
    }
  }
}

// The text one page is searched in: its own text, followed, when hits may run on, by the
// start of the next page's (then held in `joined`).
struct PageText {
  std::u16string_view own;
  std::u16string joined;

  std::u16string_view Text() const { return joined.empty() ? own : std::u16string_view(joined); }
  int OwnLength() const { return static_cast<int>(own.size()); }
};

class PageSearcher {
 public:
  PageSearcher(const TextSearchQuery& query, const std::vector<CompiledExpression>& expressions)
      : query_(query), expressions_(expressions) {}

  // Every hit of the page text that starts in the page's own text, in text order.
  void FindAll(const PageText& page, int pageIndex, std::vector<HitRecord>& results) const {
    std::vector<std::pair<Span, const CompiledExpression*>> hits;
    for (const CompiledExpression& expression : expressions_) {
      for (int from = 0; from < page.OwnLength();) {
        std::optional<Span> hit = NextHit(page, expression, from);
        if (!hit) break;
        hits.emplace_back(*hit, &expression);
        from = std::max(hit->end, hit->start + 1);
      }
    }
    std::stable_sort(hits.begin(), hits.end(), [](const auto& a, const auto& b) { return a.first.start < b.first.start; });
    for (const auto& [span, expression] : hits) Report(page, pageIndex, span, expression->colour, results);
  }

  // The first hit at or after `from` (forward) or the last one that starts before `before`.
  std::optional<std::pair<Span, DLColor>> FindOne(const PageText& page, int from, int before, bool forward) const {
    std::optional<std::pair<Span, DLColor>> best;
    for (const CompiledExpression& expression : expressions_) {
      if (forward) {
        std::optional<Span> hit = NextHit(page, expression, from);
        if (hit && (!best || hit->start < best->first.start)) best.emplace(*hit, expression.colour);
        continue;
      }
      for (int at = 0; at < std::min(before, page.OwnLength());) {
        std::optional<Span> hit = NextHit(page, expression, at);
        if (!hit || hit->start >= before) break;
        if (!best || hit->start > best->first.start) best.emplace(*hit, expression.colour);
        at = std::max(hit->end, hit->start + 1);
      }
    }
    return best;
  }

  void Report(const PageText& page, int pageIndex, const Span& span, DLColor colour,
              std::vector<HitRecord>& results) const {
    const int ownEnd = std::min(span.end, page.OwnLength());
    results.push_back(HitRecord{pageIndex, span.start, ownEnd - 1, colour, 1});
    if (span.end > page.OwnLength())
      results.push_back(HitRecord{pageIndex + 1, 0, span.end - page.OwnLength() - 1, colour, 0});
  }

 private:
  // The next acceptable hit of one expression starting at or after `from` in the page's own text.
  std::optional<Span> NextHit(const PageText& page, const CompiledExpression& expression, int from) const {
    const UChar* begin = reinterpret_cast<const UChar*>(page.Text().data());
    const UChar* end = begin + page.Text().size();
    Match match;
    while (from < page.OwnLength()) {
      // A match starting beyond the page's own text belongs to the next page.
      if (!SearchFrom(begin, from, page.OwnLength(), end, expression, match)) return std::nullopt;
      const int start = static_cast<int>(match[0].first - begin);
      if (start >= page.OwnLength()) return std::nullopt;
      from = start + 1;
      // A group number beyond the expression's groups reports the whole match.
      const bool hasGroup = query_.subExpression > 0 && static_cast<size_t>(query_.subExpression) < match.size();
      const auto& group = match[hasGroup ? query_.subExpression : 0];
      if (!group.matched) continue;
      Span span{static_cast<int>(group.first - begin), static_cast<int>(group.second - begin)};
      if (span.end <= span.start || !Acceptable(page, span) || !ApplyContext(page, expression, span)) continue;
      return span;
    }
    return std::nullopt;
  }

  bool Acceptable(const PageText& page, const Span& span) const {
    if (span.start >= page.OwnLength()) return false;
    if (span.end > page.OwnLength() && span.end - span.start > ZODTextSearchDocument::kMaxSpanLength) return false;
    const std::u16string_view text = page.Text();
    if (query_.singleLine && text.substr(span.start, span.end - span.start).find(u'\n') != std::u16string_view::npos)
      return false;
    return true;
  }

  // A hit with a context expression is kept only when the context follows it; the stretch up
  // to the context (and with context hits the context itself) joins the hit.
  bool ApplyContext(const PageText& page, const CompiledExpression& expression, Span& span) const {
    if (!expression.context) return true;
    const UChar* begin = reinterpret_cast<const UChar*>(page.Text().data());
    Match match;
    if (!boost::u32regex_search(begin + span.end, begin + page.Text().size(), match, *expression.context,
                                FlagsFrom(span.end), begin))
      return false;
    const int contextStart = static_cast<int>(match[0].first - begin);
    const int contextEnd = static_cast<int>(match[0].second - begin);
    span.end = query_.contextHits ? contextEnd : std::max(span.end, contextStart);
    return true;
  }

  const TextSearchQuery& query_;
  const std::vector<CompiledExpression>& expressions_;
};

}  // namespace

bool ZODTextSearchDocument::CheckExpression(const DLString& expression, bool matchCase, DLString& error) {
  error.Empty();
  return expression.GetLength() == 0 || Compile(expression, matchCase, &error).has_value();
}

bool ZODTextSearchDocument::FindText(const TextSearchQuery& query, std::vector<HitRecord>& results,
                                     const DLString* text) {
  lastError_.Empty();
  const size_t before = results.size();
  try {
    return Search(query, results, text);
  } catch (const std::runtime_error& failure) {
    // The engine gives up on a match whose backtracking grows beyond its bounds.
    lastError_ = failure.what();
    results.resize(before);
    return false;
  }
}

bool ZODTextSearchDocument::Search(const TextSearchQuery& query, std::vector<HitRecord>& results,
                                   const DLString* text) {
  std::vector<CompiledExpression> expressions;
  for (size_t i = 0; i < query.expressions.size(); ++i) {
    std::optional<boost::u32regex> pattern = Compile(query.expressions[i], query.matchCase);
    if (!pattern) continue;
    CompiledExpression compiled{*pattern, ReadMatchStarts(View(query.expressions[i]), query.matchCase),
                                std::nullopt, i < query.colours.size() ? query.colours[i] : DLColor()};
    if (i < query.contextExpressions.size()) compiled.context = Compile(query.contextExpressions[i], query.matchCase);
    expressions.push_back(std::move(compiled));
  }
  if (expressions.empty()) return false;
  PageSearcher searcher(query, expressions);
  const size_t before = results.size();

  auto pageText = [&](int page) {
    PageText result;
    if (const DLString* own = textIndex_.GetPageText(page)) result.own = View(*own);
    if (query.spanPieces) {
      const DLString* next = textIndex_.GetPageText(page + 1);
      if (next != nullptr && next->GetLength() > 0) {
        result.joined = result.own;
        result.joined.append(next->GetData(), std::min(next->GetLength(), kMaxSpanLength));
      }
    }
    return result;
  };

  if (text) {
    PageText own{View(*text), {}};
    const int page = std::max(query.pageIndex, 0);
    if (query.findAll) {
      searcher.FindAll(own, page, results);
    } else if (auto hit = searcher.FindOne(own, std::max(query.startPosition, 0), own.OwnLength(), true)) {
      searcher.Report(own, page, hit->first, hit->second, results);
    }
    return results.size() > before;
  }

  const int pageCount = textIndex_.GetPageCount();
  if (query.findAll) {
    const int first = query.pageIndex < 0 ? 0 : std::max(query.pageIndex - 1, 0);
    const int last = query.pageIndex < 0 ? pageCount - 1 : std::min(query.pageIndex + 1, pageCount - 1);
    for (int page = first; page <= last; ++page) searcher.FindAll(pageText(page), page, results);
    return results.size() > before;
  }

  const int step = query.forward ? 1 : -1;
  for (int page = std::clamp(query.startPage, 0, std::max(pageCount - 1, 0)); page >= 0 && page < pageCount;
       page += step) {
    const PageText searched = pageText(page);
    const bool startPage = page == query.startPage && query.startPosition >= 0;
    const int from = query.forward && startPage ? query.startPosition : 0;
    const int limit = !query.forward && startPage ? query.startPosition + 1 : searched.OwnLength();
    if (auto hit = searcher.FindOne(searched, from, limit, query.forward)) {
      searcher.Report(searched, page, hit->first, hit->second, results);
      return true;
    }
  }
  return false;
}

}  // namespace OXU
