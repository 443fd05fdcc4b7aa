#include "displaylist/document/ZODTextSearchDocument.h"

#include <algorithm>
#include <optional>
#include <stdexcept>

#include <boost/regex/icu.hpp>

namespace OXU {

namespace {

using Match = boost::match_results<const UChar*>;

struct CompiledExpression {
  boost::u32regex pattern;
  std::optional<boost::u32regex> context;
  DLColor colour;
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
    const boost::regex_constants::syntax_option_type flags =
        matchCase ? boost::regex_constants::perl : boost::regex_constants::perl | boost::regex_constants::icase;
    const UChar* text = reinterpret_cast<const UChar*>(expression.GetData());
    return boost::make_u32regex(text, text + expression.GetLength(), flags);
  } catch (const std::exception& failure) {
    if (error != nullptr) *error = failure.what();
    return std::nullopt;  // an expression that does not compile finds nothing
  }
}

// The text one page is searched in: its own text, followed, when hits may run on, by the
// start of the next page's.
struct PageText {
  std::u16string text;
  int ownLength = 0;
};

class PageSearcher {
 public:
  PageSearcher(const TextSearchQuery& query, const std::vector<CompiledExpression>& expressions)
      : query_(query), expressions_(expressions) {}

  // Every hit of the page text that starts in the page's own text, in text order.
  void FindAll(const PageText& page, int pageIndex, std::vector<HitRecord>& results) const {
    std::vector<std::pair<Span, const CompiledExpression*>> hits;
    for (const CompiledExpression& expression : expressions_) {
      for (int from = 0; from < page.ownLength;) {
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
      for (int at = 0; at < std::min(before, page.ownLength);) {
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
    const int ownEnd = std::min(span.end, page.ownLength);
    results.push_back(HitRecord{pageIndex, span.start, ownEnd - 1, colour, 1});
    if (span.end > page.ownLength)
      results.push_back(HitRecord{pageIndex + 1, 0, span.end - page.ownLength - 1, colour, 0});
  }

 private:
  // The next acceptable hit of one expression starting at or after `from` in the page's own text.
  std::optional<Span> NextHit(const PageText& page, const CompiledExpression& expression, int from) const {
    const UChar* begin = reinterpret_cast<const UChar*>(page.text.data());
    const UChar* end = begin + page.text.size();
    while (from < page.ownLength) {
      Match match;
      if (!boost::u32regex_search(begin + from, end, match, expression.pattern, FlagsFrom(from), begin))
        return std::nullopt;
      const int start = static_cast<int>(match[0].first - begin);
      if (start >= page.ownLength) return std::nullopt;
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
    if (span.start >= page.ownLength) return false;
    if (span.end > page.ownLength && span.end - span.start > ZODTextSearchDocument::kMaxSpanLength) return false;
    if (query_.singleLine && std::find(page.text.begin() + span.start, page.text.begin() + span.end, u'\n') !=
                                 page.text.begin() + span.end)
      return false;
    return true;
  }

  // A hit with a context expression is kept only when the context follows it; the stretch up
  // to the context (and with context hits the context itself) joins the hit.
  bool ApplyContext(const PageText& page, const CompiledExpression& expression, Span& span) const {
    if (!expression.context) return true;
    const UChar* begin = reinterpret_cast<const UChar*>(page.text.data());
    Match match;
    if (!boost::u32regex_search(begin + span.end, begin + page.text.size(), match, *expression.context,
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
    CompiledExpression compiled{*pattern, std::nullopt, i < query.colours.size() ? query.colours[i] : DLColor()};
    if (i < query.contextExpressions.size()) compiled.context = Compile(query.contextExpressions[i], query.matchCase);
    expressions.push_back(std::move(compiled));
  }
  if (expressions.empty()) return false;
  PageSearcher searcher(query, expressions);
  const size_t before = results.size();

  auto pageText = [&](int page) {
    PageText result;
    const DLString* own = textIndex_.GetPageText(page);
    if (own) result.text.assign(own->GetData(), own->GetLength());
    result.ownLength = static_cast<int>(result.text.size());
    if (query.spanPieces) {
      if (const DLString* next = textIndex_.GetPageText(page + 1))
        result.text.append(next->GetData(), std::min(next->GetLength(), kMaxSpanLength));
    }
    return result;
  };

  if (text) {
    PageText own{std::u16string(text->GetData(), text->GetLength()), text->GetLength()};
    const int page = std::max(query.pageIndex, 0);
    if (query.findAll) {
      searcher.FindAll(own, page, results);
    } else if (auto hit = searcher.FindOne(own, std::max(query.startPosition, 0), own.ownLength, true)) {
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
    const int limit = !query.forward && startPage ? query.startPosition + 1 : searched.ownLength;
    if (auto hit = searcher.FindOne(searched, from, limit, query.forward)) {
      searcher.Report(searched, page, hit->first, hit->second, results);
      return true;
    }
  }
  return false;
}

}  // namespace OXU
